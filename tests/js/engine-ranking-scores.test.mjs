// How one vocabulary entry or domain fault is scored against the typed
// context, and how it becomes hypotheses.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { isHorecaContext } from '../../src/engine/ranking/classification.js';
import { mapHorecaEntry, scoreHorecaEntry, TREE_EXCLUSION } from '../../src/engine/ranking/domain-scoring.js';
import { getDiagnosisSpecificity } from '../../src/engine/ranking/specificity.js';
import { mapHypothesis, probabilityLabel, scoreEntry } from '../../src/engine/ranking/vocabulary-scoring.js';

describe('context', () => {
  test('food-service context', () => {
    const cases = [
      [{}, false],
      [{ tipo_impianto: 'horeca' }, true],
      [{ tipo_impianto: 'altro' }, false],
      [{ machine_tags: ['Forno combinato'] }, true],
      [{ machine_tags: ['cappa', 'estrazione'] }, false],
      [{ component_tags: ['Elettrovalvola'] }, true],
      [{ component_tags: ['forno'] }, false],
      [{ costruttore: 'BWT' }, true],
      [{ costruttore: 'Cimbali' }, true],
      [{ costruttore: 'Electrolux' }, true],
      [{ costruttore: 'Halton' }, false],
      [{ costruttore: ' - ' }, false],
    ];
    for (const [filters, expected] of cases) assert.equal(isHorecaContext(filters), expected, JSON.stringify(filters));
  });

  test('specificity', () => {
    const cases = [
      [{ costruttore: 'Caleffi' }, null, 2, 'low'],
      [{ costruttore: 'Caleffi', componente: 'riduttore' }, null, 4, 'medium'],
      [{ machine_code: 'KIT-OVN-01', costruttore: 'Rational' }, null, 3, 'medium'],
      [{ fault_code: 'E01' }, null, 5, 'strong'],
      [{ fault_code: 'E01' }, { fault_id: 'STD-HORECA-004' }, 9, 'strong'],
      [{ machine_id: 'm1', machine_code: 'KIT', component_tags: ['acqua'], modello: 'PT-M', costruttore: ' ' }, null, 4, 'medium'],
      [{ component_tags: [] , tipo_impianto: 'cottura', sintomo: 'allarme' }, null, 0, 'low'],
    ];
    for (const [filters, mapMatch, score, level] of cases) {
      assert.deepEqual(getDiagnosisSpecificity(filters, mapMatch), { score, level }, JSON.stringify(filters));
    }
  });
});

const BLOCK = { id: 'blocco_01', label: 'Cottura' };

function probeEntry(overrides = {}) {
  return {
    id: 'H01_COT_901',
    dominio: 'cottura',
    costruttori_applicabili: ['Rational', 'Unox'],
    elemento: { nome: 'Sonda camera — forno combinato', sinonimi: ['termocoppia camera'] },
    sintomi_osservabili: [{ descrizione: 'Display segnala errore sonda' }, { descrizione: '' }, { descrizione: 'Terzo' }],
    fault_codes: ['E01_SONDA'],
    note_campo: "Capita spesso all'avvio",
    ipotesi_guasto: [{ causa: 'Sonda interrotta', probabilita: 'alta', verifica: [{ azione: 'Misura', strumento: 'Multimetro' }] }],
    ...overrides,
  };
}

describe('vocabulary entries', () => {
  test('entry score for each typed detail', () => {
    const cases = [
      [{}, 5],
      [{ costruttore: 'RATIONAL' }, 23],
      [{ costruttore: 'Winterhalter' }, -5],
      [{ modello: 'sonda camera' }, 19],
      [{ modello: 'iCombi' }, 1],
      [{ componente: 'Sonda' }, 21],
      [{ componente: 'termocoppia' }, 21],
      [{ componente: 'multimetro' }, 21],
      [{ componente: 'pompa' }, 1],
      [{ machine_brands: ['Unox'] }, 11],
      [{ machine_brands: ['Unox'], costruttore: 'Unox' }, 23],
      [{ machine_brands: ['Hobart'] }, 5],
      [{ component_tags: ['forno', 'gas'] }, 13],
      [{ fault_code: 'e01-sonda' }, 29],
      [{ fault_code: 'E01' }, 29],
      [{ fault_code: 'X01_SONDA' }, 23],
      [{ fault_code: 'E01S-9' }, 15],
      [{ fault_code: 'interrotta' }, 11],
      [{ fault_code: 'ZZ99' }, 2],
      [{ sintomo: 'allarme' }, 13],
      [{ sintomo: 'caldo' }, 5],
      [{ sintomo: 'constructor' }, 5],
      [{ quando: 'avvio' }, 9],
      [{ precedenti: 'sconosciuto' }, 5],
    ];
    for (const [filters, expected] of cases) {
      assert.equal(scoreEntry(probeEntry(), BLOCK, filters), expected, JSON.stringify(filters));
    }
  });

  test('block weights, generic brand sets and object-form codes', () => {
    const generic = probeEntry({ costruttori_applicabili: ['Generic'] });
    assert.equal(scoreEntry(generic, BLOCK, { costruttore: 'Winterhalter' }), 7);
    assert.equal(scoreEntry(probeEntry(), { id: 'blocco_04' }, {}), 4);
    assert.equal(scoreEntry(probeEntry(), { id: 'blocco_99' }, {}), 2);
    const objectCodes = probeEntry({
      costruttori_applicabili: ['Unox'],
      fault_codes: [{ codice: 'AL41', costruttore: 'Lainox', modello: 'Naboo', famiglia: 'Sapiens' }],
    });
    assert.equal(scoreEntry(objectCodes, BLOCK, { costruttore: 'Lainox', modello: 'Sapiens' }), 37);
    assert.equal(scoreEntry(objectCodes, BLOCK, { fault_code: 'AL 41' }), 29);
  });

  test('hypothesis made from an entry', () => {
    const entry = probeEntry({
      ricambi: ['Sonda PT1000', { descrizione: 'Cavo', codice: 'C-1', lead_time_gg: 3, criticita: 'alta' }, { codice: 'X' },
        'a', 'b', 'c', 'd'],
    });
    const h = mapHypothesis(entry, { probabilita: 0.2, verifica: [{ ordine: 2, descrizione: 'Misura' }] }, BLOCK, 10);
    assert.equal(h.causa, 'Sonda camera — forno combinato');
    assert.equal(h.probabilita, 'media');
    assert.equal(h._score, 13);
    assert.deepEqual(h.condizioni, ['Display segnala errore sonda']);
    assert.deepEqual(h.verifica, [{ step: 2, azione: 'Misura', strumento: '', valore_atteso: '', valore_anomalo: '' }]);
    assert.equal(h.esclusione, '');
    assert.deepEqual([h._source, h._vocabId, h._blockLabel, h._dominio], ['H01_COT_901', 'H01_COT_901', 'Cottura', 'cottura']);
    assert.deepEqual(h._brands, ['Rational', 'Unox']);
    assert.deepEqual(h._models, ['Sonda camera']);
    assert.deepEqual(h._ricambi.map((p) => p.descrizione), ['Sonda PT1000', 'Cavo', 'a', 'b', 'c']);
    assert.deepEqual(h._ricambi[0], { descrizione: 'Sonda PT1000', codice: '', lead_time_gg: null, criticita: '' });
    assert.deepEqual(h._ricambi[1], { descrizione: 'Cavo', codice: 'C-1', lead_time_gg: 3, criticita: 'alta' });
    assert.equal(mapHypothesis({}, {}, BLOCK, 0).causa, 'Ipotesi da verificare');
  });

  test('probability labels', () => {
    const cases = [[0.34, 'alta'], [0.33, 'media'], [0.18, 'media'], [0.1, 'bassa'], ['Alta', 'alta'], ['MEDIA', 'media'],
      ['bassa', 'bassa'], [undefined, 'bassa']];
    for (const [value, expected] of cases) assert.equal(probabilityLabel(value), expected, String(value));
  });
});

function probeFault(overrides = {}) {
  return {
    fault_id: 'HORECA-WTR-901',
    domain: 'WATER_STEAM_SYSTEM',
    standard_symptom: 'Boiler Fill Timeout',
    severity: 'FAULT_STOP',
    description: 'Il generatore non raggiunge il livello',
    common_causes: ['Elettrovalvola chiusa', 'Filtro intasato', 'Elettrodo sporco', 'Quarta causa'],
    manufacturers_mapping: { RATIONAL: { code: 'Service 11', name: 'Livello' } },
    troubleshooting_tree: [
      { node_id: 'A', type: 'ACTION', text: 'Apri il rubinetto', options: [{ label: 'Sì', next_node_id: 'B' }, { label: 'No', next_node_id: 'C' }] },
      { node_id: 'B', type: 'RESOLUTION', text: 'Risolto', options: [] },
      { node_id: 'C', type: 'WARNING', text: 'Chiama il centro', options: [] },
    ],
    ...overrides,
  };
}

describe('domain faults', () => {
  test('fault score for each typed detail', () => {
    const cases = [
      [{}, null, 4],
      [{ machine_tags: ['Forno'] }, null, 16],
      [{ machine_tags: ['vapore', 'acqua'] }, null, 4],
      [{ costruttore: 'Rational' }, null, 22],
      [{ costruttore: 'Unox' }, null, 0],
      [{ fault_code: 'service-11' }, null, 32],
      [{ fault_code: 'SERVICE1' }, null, 32],
      [{ fault_code: 'Service 12' }, null, 14],
      [{ fault_code: 'livello' }, null, 10],
      [{ fault_code: 'ZZ' }, null, 0],
      [{ componente: 'Boiler' }, null, 18],
      [{ componente: 'timeout' }, null, 18],
      [{ componente: 'pompa' }, null, 1],
      [{ component_tags: ['elettrodo'] }, null, 14],
      [{ sintomo: 'allarme' }, null, 10],
      [{ sintomo: 'blocco' }, null, 8],
      [{ sintomo: 'sicurezza' }, null, 4],
      [{}, { standard_symptom: 'Boiler Fill Timeout' }, 14],
      [{}, { standard_symptom: 'Other', standard_symptom_it: 'boiler fill' }, 14],
      [{}, { standard_symptom: '', standard_symptom_it: '' }, 4],
    ];
    for (const [filters, mapMatch, expected] of cases) {
      assert.equal(scoreHorecaEntry(probeFault(), filters, mapMatch), expected, JSON.stringify([filters, mapMatch]));
    }
  });

  test('severity decides the stop and safety points', () => {
    const cases = [
      ['blocco', 'WARNING', 4], ['blocco', 'WARNING_THEN_STOP', 4], ['sicurezza', 'E_STOP', 10], ['allarme', 'WARNING', 10],
    ];
    for (const [sintomo, severity, expected] of cases) {
      assert.equal(scoreHorecaEntry(probeFault({ severity }), { sintomo }), expected, `${sintomo} ${severity}`);
    }
  });

  test('hypotheses of a fault: three causes, the lead one with the whole tree', () => {
    const list = mapHorecaEntry(probeFault(), 20);
    assert.deepEqual(list.map((h) => [h.causa, h.probabilita, h._score]), [
      ['Elettrovalvola chiusa', 'alta', 20], ['Filtro intasato', 'media', 19], ['Elettrodo sporco', 'media', 18],
    ]);
    assert.deepEqual(list.map((h) => h.verifica.map((s) => s.azione)), [
      ['Apri il rubinetto', 'Risolto', 'Chiama il centro'], ['Apri il rubinetto', 'Risolto'], ['Apri il rubinetto', 'Risolto'],
    ]);
    assert.deepEqual(list.map((h) => h._hasTree), [true, false, false]);
    assert.equal(list[0]._tree.length, 3);
    assert.equal(list[1]._tree, undefined);
    const [lead] = list;
    assert.deepEqual(lead.condizioni, ['Boiler Fill Timeout', 'Il generatore non raggiunge il livello']);
    assert.equal(lead.esclusione, TREE_EXCLUSION);
    assert.deepEqual([lead._source, lead._blockLabel, lead._elemento], ['HORECA-WTR-901', 'HoReCa', 'elettrovalvola carico acqua']);
    assert.deepEqual([lead._brands, lead._models], [['RATIONAL'], []]);
  });

  test('faults with missing parts', () => {
    const cases = [
      [{ common_causes: undefined }, 'Il generatore non raggiunge il livello'],
      [{ common_causes: undefined, description: '' }, 'Boiler Fill Timeout'],
      [{ common_causes: undefined, description: '', standard_symptom: '' }, 'Anomalia HoReCa'],
    ];
    for (const [overrides, causa] of cases) {
      assert.deepEqual(mapHorecaEntry(probeFault(overrides), 9).map((h) => h.causa), [causa]);
    }
    const electric = mapHorecaEntry(probeFault({ domain: 'COOKING_ELECTRIC_SYSTEM', troubleshooting_tree: [] }), 9)[0];
    assert.equal(electric._elemento, 'COOKING_ELECTRIC_SYSTEM');
    assert.equal(electric.esclusione, '');
    assert.equal(electric._hasTree, false);
    assert.equal(electric.verifica.length, 1);
    assert.equal(mapHorecaEntry(probeFault({ domain: '' }), 9)[0]._elemento, 'HoReCa');
    const oneNode = mapHorecaEntry(probeFault({ troubleshooting_tree: [{ node_id: 'A', type: 'ACTION', text: 'Solo' }] }), 9)[0];
    assert.equal(oneNode._hasTree, false);
  });
});

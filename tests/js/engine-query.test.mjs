// A whole ranking pass over a small knowledge base: which sources are
// consulted, order, duplicates, limits, the canonical head, the fallback,
// the history switch, and the faults a lesson links to.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  buildLessonHypotheses, findLessonMapFault, mergeLessonHypotheses,
} from '../../src/engine/results/lesson-links.js';
import { queryVocabolario } from '../../src/engine/ranking/query.js';
import { DOMAIN_DATASETS, FAULT_CODE_FILES, VOCAB_BLOCKS } from '../../src/knowledge/files.js';

const checks = (azione) => [{ step: 1, azione, strumento: 'Multimetro', valore_atteso: '5 V', valore_anomalo: '0 V' }];

function fault(id, fields = {}) {
  return {
    fault_id: id,
    domain: 'WATER_STEAM_SYSTEM',
    standard_symptom: `Symptom ${id}`,
    severity: 'FAULT_STOP',
    common_causes: [`${id} causa uno`, `${id} causa due`, `${id} causa tre`],
    manufacturers_mapping: {},
    troubleshooting_tree: [{ node_id: 'A', type: 'ACTION', text: 'Misura la tensione', options: [] }],
    ...fields,
  };
}

function knowledgeBase({ faults = [fault('F1'), fault('F2', { severity: 'WARNING' })] } = {}) {
  const files = {
    [VOCAB_BLOCKS[0].path]: [
      {
        id: 'H01_COT_001', costruttori_applicabili: ['Rational'], elemento: { nome: 'Sonda camera' },
        sintomi_osservabili: [{ descrizione: 'Errore sonda a display' }],
        ipotesi_guasto: [
          { causa: 'Sonda interrotta', probabilita: 'media', verifica: checks('Misura la sonda') },
          { causa: 'Connettore ossidato', probabilita: 'alta', verifica: checks('Guarda il connettore') },
          { causa: 'Sonda  interrotta', probabilita: 'alta', verifica: [] },
        ],
      },
      { id: 'H01_COT_002', costruttori_applicabili: ['Unox'], elemento: { nome: 'Scarico' }, note_campo: 'Allarme livello',
        ipotesi_guasto: [{ causa: 'Scarico bloccato', probabilita: 'alta', verifica: checks('Controlla') }] },
      { id: 'H01_COT_003', costruttori_applicabili: ['Unox'], elemento: { nome: 'Vuota' }, note_campo: 'errore', ipotesi_guasto: [] },
    ],
    [VOCAB_BLOCKS[4].path]: [
      { id: 'H05_IMP_001', costruttori_applicabili: ['Caleffi'], elemento: { nome: 'Riduttore' }, tag: ['errore'],
        ipotesi_guasto: [{ causa: 'Sonda interrotta', probabilita: 'bassa', verifica: checks('Leggi') }] },
    ],
    [DOMAIN_DATASETS[0].path]: faults,
    [FAULT_CODE_FILES[0]]: [
      { costruttore: 'Rational', famiglia: 'iCombi', codice: 'Service 11', descrizione_costruttore: 'Livello' },
    ],
  };
  return (path) => files[path] ?? null;
}

const run = (filters, mapMatch = null, options = {}) => queryVocabolario(filters, mapMatch, {
  readCached: knowledgeBase(options), lang: 'it', interventions: [], historyEnabled: true, ...options,
});
const summary = (list) => list.map((h) => `${h.causa} ${h._score} ${h._state}`);

describe('a ranking pass', () => {
  test('food-service contexts read the domain datasets, others the vocabulary', async () => {
    const pinned = { fault_code: 'Service 11', costruttore: 'Rational' };
    const rationalFaults = ['F1', 'F2'].map((id) => fault(id, { manufacturers_mapping: { RATIONAL: { code: 'Service 11' } } }));
    const cases = [
      [{ sintomo: 'allarme' }, null, ['H01_COT_001', 'H01_COT_002', 'H05_IMP_001']],
      [{ sintomo: 'allarme' }, { standard_symptom: 'Nothing' }, ['F1', 'F2']],
      // A type reads its own datasets and its own block (the faults here
      // are water and steam faults, which ovens and coffee machines have).
      [{ tipo_impianto: 'cottura', sintomo: 'allarme' }, null, ['F1', 'F2', 'H01_COT_001', 'H01_COT_002']],
      // Nothing of a dishwasher here, and a coffee machine's share of the
      // water faults is not enough alone: the built-in list (no source).
      [{ tipo_impianto: 'lavaggio', sintomo: 'allarme' }, null, [undefined]],
      [{ tipo_impianto: 'bevande', sintomo: 'allarme' }, null, [undefined]],
      // A code and a manufacturer that name the fault need no type.
      [{ tipo_impianto: 'lavaggio', sintomo: 'allarme', ...pinned }, null, ['F1', 'F2', 'fault_code'], { faults: rationalFaults }],
    ];
    for (const [filters, mapMatch, sources, options] of cases) {
      const found = new Set((await run(filters, mapMatch, options)).map((h) => h._source));
      assert.deepEqual([...found].sort(), sources, JSON.stringify(filters));
    }
  });

  test('vocabulary pass: scores, one copy of a cause, ties kept in file order', async () => {
    assert.deepEqual(summary(await run({ sintomo: 'allarme' })), [
      'Connettore ossidato 19 debole',
      'Scarico bloccato 19 debole',
      'Sonda interrotta 16 debole',
      'Sonda interrotta 13 debole',
    ]);
    const withBrand = await run({ sintomo: 'allarme', costruttore: 'Caleffi' });
    assert.deepEqual(summary(withBrand), [
      'Sonda interrotta 37 valida',
      'Connettore ossidato -21 esclusa',
      'Scarico bloccato -21 esclusa',
      'Sonda interrotta -24 esclusa',
    ]);
    assert.ok(withBrand.every((h) => h._certainty === 'ranked' && h._uid));
  });

  test('a valid hypothesis outranks a weak one with a higher score', async () => {
    const list = await run({ componente: 'Symptom F1' }, { standard_symptom: 'Symptom F2' });
    assert.deepEqual(summary(list), [
      'F2 causa uno 17 valida', 'F2 causa due 16 valida', 'F2 causa tre 15 valida',
      'F1 causa uno 18 debole', 'F1 causa due 17 debole', 'F1 causa tre 16 debole',
    ]);
  });

  test('twelve hypotheses, eight with a map fault, one more for the canonical match', async () => {
    const faults = Array.from({ length: 6 }, (_, i) => fault(`F${i}`, { manufacturers_mapping: { RATIONAL: { code: 'Service 11' } } }));
    const allarme = { tipo_impianto: 'cottura', sintomo: 'allarme' };
    assert.equal((await run(allarme, null, { faults })).length, 12);
    const mapMatch = { standard_symptom: 'zzz' };
    assert.equal((await run(allarme, mapMatch, { faults })).length, 8);

    const coded = { ...allarme, fault_code: 'Service 11', costruttore: 'Rational' };
    const list = await run(coded, mapMatch, { faults });
    assert.equal(list.length, 9);
    assert.deepEqual([list[0].causa, list[0]._certainty, list[0]._state], ['Service 11 — Livello', 'canonical', 'valida']);
    assert.equal(new Set(list.map((h) => h._uid)).size, 9);

    // With fewer faults the catalogue hit is among the kept ones and the
    // canonical match takes its place.
    const short = await run(coded, mapMatch, { faults: faults.slice(0, 2) });
    assert.equal(short.length, 7);
    assert.deepEqual(short.filter((h) => h.causa === 'Service 11 — Livello').map((h) => h._certainty), ['canonical']);
  });

  test('a catalogue hit without a canonical match ranks with the others', async () => {
    const list = await run({ fault_code: 'Service 11' });
    assert.equal(list[0].causa, 'Service 11 — Livello');
    assert.equal(list[0]._certainty, 'ranked');
    assert.deepEqual(list[0]._applicability, ['Aggancio diretto al fault code o al fault attivo']);
  });

  test('nothing qualifies: the built-in list for the type and symptom, each with its own identity', async () => {
    const cases = [
      [{ tipo_impianto: 'cottura' }, 'Mancata accensione gas — centralina fiamma, scintilla o valvola gas in blocco'],
      [{ sintomo: 'sicurezza' }, 'Gas chiuso per interblocco cappa — ventilazione non attiva'],
    ];
    for (const [filters, first] of cases) {
      const list = await run(filters, null, { readCached: () => null });
      assert.equal(list[0].causa, first);
      assert.equal(list[0]._state, undefined);
      assert.equal(new Set(list.map((h) => h._uid)).size, list.length);
    }
  });

  test('the history switch decides whether past causes count', async () => {
    const interventions = [
      { tipo_impianto: 'cottura', causa: 'F2 causa due' },
      { tipo_impianto: 'cottura', causa: 'Altro' },
    ];
    const filters = { tipo_impianto: 'cottura', sintomo: 'allarme' };
    const on = await run(filters, null, { interventions });
    assert.deepEqual(summary(on).slice(0, 2), ['F2 causa due 33 valida', 'Connettore ossidato 25 debole']);
    const off = await run(filters, null, { interventions, historyEnabled: false });
    assert.ok(off.every((h) => !h._historyHit && h._state === 'debole'));
  });
});

describe('faults a lesson links to', () => {
  const datasets = [[fault('F1'), fault('F2')], [fault('F2', { common_causes: ['Copia'] }), fault('F3', { common_causes: ['Sola'] })]];

  test('in lesson order, lead cause canonical, scores from 620 down', () => {
    const linked = buildLessonHypotheses(['F2', 'F1', 'F2', 'F9', 'F3'], datasets);
    assert.deepEqual(linked.map((h) => [h.causa, h._score, h._certainty, h._state]), [
      ['F2 causa uno', 620, 'canonical', 'valida'],
      ['F2 causa due', 618, 'ranked', undefined],
      ['F2 causa tre', 616, 'ranked', undefined],
      ['F1 causa uno', 610, 'canonical', 'valida'],
      ['F1 causa due', 608, 'ranked', undefined],
      ['F1 causa tre', 606, 'ranked', undefined],
      ['Sola', 590, 'canonical', 'valida'],
    ]);
    assert.equal(new Set(linked.map((h) => h._uid)).size, linked.length);
    assert.equal(linked[6]._uid, 'f3||sola|elettrovalvola carico acqua-6');

    const merged = mergeLessonHypotheses(linked, [{ _source: 'F1' }, { _source: 'H01_COT_001' }, { _source: 'F3' }]);
    assert.deepEqual(merged.slice(7).map((h) => h._source), ['H01_COT_001']);
  });

  test('the first linked fault stands in for the map fault', () => {
    const mapFault = findLessonMapFault(['F2', 'F1'], datasets, 'it');
    assert.deepEqual([mapFault.fault_id, mapFault.common_causes[0], mapFault.severity_it], ['F2', 'F2 causa uno', 'Fermo macchina']);
    assert.equal(findLessonMapFault(['F9'], datasets, 'it'), null);
    assert.equal(findLessonMapFault([], datasets, 'it'), null);
  });
});

// The closing form apart from the page: the record it saves, what the
// results hand over to it, and the size a photo is stored at.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  machineClosingValues, missingSpareParts, sparePartLabel, suggestedSolution,
} from '../../src/interventions/closing/prefill.js';
import { buildInterventoRecord } from '../../src/interventions/store/record.js';
import { fitWithinBox, formatPhotoSizeMb } from '../../src/interventions/photos/compress.js';

const NOW = new Date('2026-03-14T09:26:53.589Z');

const MACHINE = {
  id: 'm-oven-01', asset_code: 'OVEN-01', name: 'Forno combinato', sito: 'Milano', area: 'Cucina calda', cliente: 'Hotel Lago',
};
const COMPONENT = { id: 'c-probe', label: 'Sonda al cuore', component_type: 'sonda', posizione: 'camera' };
const MAP_MATCH = {
  fault_id: 'STD-HORECA-001', domain: 'horeca_cooking_gas', standard_symptom: 'NO_IGNITION',
  standard_symptom_it: 'Mancata accensione', severity: 'FAULT_STOP', severity_it: 'Fermo macchina',
};
const SNAPSHOT = {
  started_at: '2026-03-14T09:20:00.000Z', diagnosed_at: '2026-03-14T09:25:05.000Z',
  elapsed_ms: 305000, elapsed_seconds: 305, elapsed_label: '5m 5s', reason: 'causa_confermata',
};

function fullRecord() {
  return buildInterventoRecord({
    now: NOW,
    triageData: {
      tipo_impianto: 'cottura', sintomo: 'allarme', quando: 'avvio', precedenti: 'primo', livello_isa95: 'L0',
      safety_precheck: { loto: true },
    },
    machine: MACHINE,
    component: COMPONENT,
    mapMatch: MAP_MATCH,
    hypothesis: { causa: 'Sonda interrotta', _vocabId: 'VOC-COT-012' },
    closing: { causa: '  Sonda interrotta \n', soluzione: ' Sostituita ', note: ' ok ', cliente: 'Bar Roma', impianto: '' },
    intake: {},
    draft: { ricambi: ['Sonda PT100', 'Sonda PT100'], foto: ['photo_1_a'], durata: '2h' },
    timerSnapshot: SNAPSHOT,
    safetyPrecheck: { loto: true, epi: true, utilities: true, area: true, extra: true },
  });
}

describe('the saved intervention record', () => {
  test('has every field in the record order, optional ones included when set', () => {
    const record = fullRecord();
    assert.deepEqual(Object.keys(record), [
      'id', 'data', 'tipo_impianto', 'sintomo', 'quando', 'precedenti', 'machine_id', 'machine_code',
      'machine_name', 'machine_site', 'machine_area', 'cliente', 'impianto', 'livello_isa95', 'component_id',
      'component_position', 'componente', 'costruttore', 'modello', 'fault_code', 'canonical_fault_id',
      'canonical_domain', 'canonical_symptom', 'canonical_severity', 'causa', 'soluzione', 'ricambi', 'durata',
      'diagnostic_tdr', 'diagnostic_tdr_ms', 'safety_precheck', 'safety_precheck_complete', 'note', 'foto',
      'vocabolario_ref',
    ]);
    assert.equal(record.id, NOW.getTime());
    assert.equal(record.data, '2026-03-14T09:26:53.589Z');
    assert.deepEqual(
      [record.machine_code, record.machine_name, record.machine_site, record.machine_area, record.impianto],
      ['OVEN-01', 'Forno combinato', 'Milano', 'Cucina calda', null],
    );
    assert.deepEqual(
      [record.canonical_fault_id, record.canonical_symptom, record.canonical_severity],
      ['STD-HORECA-001', 'Mancata accensione', 'Fermo macchina'],
    );
    assert.deepEqual([record.causa, record.soluzione, record.note], ['Sonda interrotta', 'Sostituita', 'ok']);
    assert.deepEqual(record.ricambi, ['Sonda PT100', 'Sonda PT100']);
    assert.deepEqual(record.diagnostic_tdr, SNAPSHOT);
    assert.equal(record.diagnostic_tdr_ms, 305000);
    assert.deepEqual(record.safety_precheck, { loto: true, epi: true, utilities: true, area: true });
    assert.equal(record.safety_precheck_complete, true);
    assert.deepEqual(record.vocabolario_ref, ['VOC-COT-012']);
  });

  test('the record keeps its own copies of the draft and the timer snapshot', () => {
    const draft = { ricambi: ['A'], foto: ['photo_1_a'] };
    const snapshot = { ...SNAPSHOT };
    const record = buildInterventoRecord({ now: NOW, closing: { causa: 'x' }, draft, timerSnapshot: snapshot });
    draft.ricambi.push('B');
    draft.foto.push('photo_2_b');
    snapshot.elapsed_ms = 1;
    assert.deepEqual([record.ricambi, record.foto, record.diagnostic_tdr_ms], [['A'], ['photo_1_a'], 305000]);
  });

  test('a bare save: defaults, nulls, and no optional fields', () => {
    const record = buildInterventoRecord({ now: NOW, closing: { causa: 'Filtro intasato' } });
    for (const name of ['tipo_impianto', 'sintomo', 'quando', 'precedenti', 'livello_isa95']) {
      assert.equal(Object.hasOwn(record, name), false, name);
    }
    assert.equal(record.durata, '1h');
    assert.equal(record.diagnostic_tdr, null);
    assert.equal(record.diagnostic_tdr_ms, null);
    assert.deepEqual(record.safety_precheck, { loto: false, epi: false, utilities: false, area: false });
    assert.equal(record.safety_precheck_complete, false);
    assert.deepEqual([record.ricambi, record.foto, record.vocabolario_ref], [[], [], []]);
    for (const name of ['machine_id', 'machine_code', 'cliente', 'componente', 'costruttore', 'canonical_fault_id']) {
      assert.equal(record[name], null, name);
    }
  });

  test('a timer that shows no time stores no milliseconds; a level of null is kept when set', () => {
    const record = buildInterventoRecord({
      now: NOW,
      closing: { causa: 'x' },
      triageData: { livello_isa95: null },
      timerSnapshot: { ...SNAPSHOT, elapsed_ms: 0 },
    });
    assert.equal(record.diagnostic_tdr_ms, null);
    assert.equal(record.diagnostic_tdr.elapsed_ms, 0);
    assert.equal(Object.hasOwn(record, 'livello_isa95'), true);
    assert.equal(record.livello_isa95, null);
  });

  test('the first source with text wins: closing form, then catalogue, then intake', () => {
    // [field, closing, machine/component, intake, expected]
    const cases = [
      ['machine_code', { machine: ' FRY-02 ' }, { machine: MACHINE }, { machine: 'oven' }, 'FRY-02'],
      ['machine_code', { machine: '   ' }, { machine: MACHINE }, { machine: 'oven' }, 'OVEN-01'],
      ['machine_code', {}, {}, { machine: ' oven ' }, 'oven'],
      ['componente', {}, { component: COMPONENT }, { componente: 'Bruciatore' }, 'Bruciatore'],
      ['componente', {}, { component: COMPONENT }, { componente: '' }, 'Sonda al cuore'],
      ['componente', {}, { component: { component_type: 'sonda' } }, {}, 'sonda'],
      ['costruttore', { costruttore: 'Rational' }, {}, { costruttore: 'Unox' }, 'Rational'],
      ['costruttore', { costruttore: '' }, {}, { costruttore: 'Unox' }, 'Unox'],
      ['modello', {}, {}, { modello: 'iCombi Pro' }, 'iCombi Pro'],
      ['fault_code', { faultcode: 'E 34' }, {}, { faultCode: 'E01' }, 'E 34'],
      ['fault_code', {}, {}, { faultCode: 'Service 11' }, 'Service 11'],
    ];
    for (const [field, closing, catalogue, intake, expected] of cases) {
      const record = buildInterventoRecord({ now: NOW, closing: { causa: 'x', ...closing }, intake, ...catalogue });
      assert.equal(record[field], expected, `${field} from ${JSON.stringify({ closing, intake })}`);
    }
  });

  test('symptom and severity fall back to the untranslated map values', () => {
    const record = buildInterventoRecord({
      now: NOW, closing: { causa: 'x' }, mapMatch: { fault_id: 'STD-1', standard_symptom: 'LEAK', severity: 'WARNING' },
    });
    assert.deepEqual([record.canonical_symptom, record.canonical_severity], ['LEAK', 'WARNING']);
  });
});

describe('what the results hand over to the closing form', () => {
  test('spare parts read "descrizione (codice)" and join the list once each', () => {
    assert.equal(sparePartLabel({ descrizione: 'Sonda PT100', codice: 'RAT-8720' }), 'Sonda PT100 (RAT-8720)');
    assert.equal(sparePartLabel({ descrizione: 'Guarnizione porta', codice: '' }), 'Guarnizione porta');
    assert.equal(sparePartLabel({ codice: 'X-1' }), '');
    const suggested = [
      { descrizione: 'Sonda PT100', codice: 'RAT-8720' },
      { descrizione: 'Guarnizione porta' },
      { descrizione: 'Sonda PT100', codice: 'RAT-8720' },
      { descrizione: 'Elettrovalvola', codice: 'EV-2' },
    ];
    assert.deepEqual(
      missingSpareParts(['Guarnizione porta', 'Sonda PT100'], suggested),
      ['Sonda PT100 (RAT-8720)', 'Elettrovalvola (EV-2)'],
    );
    assert.deepEqual(missingSpareParts(['Sonda PT100 (RAT-8720)', 'Elettrovalvola (EV-2)', 'Guarnizione porta'], suggested), []);
  });

  test('the solution starts from one action: the map fault\'s, else the hypothesis\'s first', () => {
    const hypothesis = { verifica: [{ azione: '' }, { azione: 'Misura la sonda' }, { azione: 'Verifica il cablaggio' }] };
    assert.equal(suggestedSolution(hypothesis, { azione_immediata: 'Riarma il termostato' }), 'Riarma il termostato');
    assert.equal(suggestedSolution(hypothesis, { azione_immediata: '' }), 'Misura la sonda');
    assert.equal(suggestedSolution({}, null), '');
  });

  test('the selected machine gives code, customer (else site) and "area · name"', () => {
    assert.deepEqual(machineClosingValues(MACHINE), {
      'chiusura-machine': 'OVEN-01', 'chiusura-cliente': 'Hotel Lago', 'chiusura-impianto': 'Cucina calda · Forno combinato',
    });
    assert.deepEqual(machineClosingValues({ asset_code: 'K-1', sito: 'Torino', name: 'Friggitrice' }), {
      'chiusura-machine': 'K-1', 'chiusura-cliente': 'Torino', 'chiusura-impianto': 'Friggitrice',
    });
    assert.deepEqual(machineClosingValues(null), {});
  });
});

describe('photo size', () => {
  test('photos shrink into a 1920 × 1080 landscape box and are never enlarged', () => {
    const cases = [
      [4000, 3000, 1440, 1080],
      [3000, 4000, 810, 1080],
      [1920, 1080, 1920, 1080],
      [1000, 800, 1000, 800],
      [3840, 1000, 1920, 500],
      [1921, 1080, 1920, 1079],
      [333, 2000, 180, 1080],
    ];
    for (const [w, h, width, height] of cases) {
      assert.deepEqual(fitWithinBox(w, h), { width, height }, `${w} × ${h}`);
    }
  });

  test('the size in a refusal is megabytes with one decimal', () => {
    assert.equal(formatPhotoSizeMb(12 * 1024 * 1024), '12.0');
    assert.equal(formatPhotoSizeMb(10 * 1024 * 1024 + 200000), '10.2');
  });
});

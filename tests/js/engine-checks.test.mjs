// Verification steps: vocabulary checks written with either generation of
// field names, and troubleshooting trees laid out in stored order.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { flattenTreeToChecks, normalizeChecks } from '../../src/engine/results/checks.js';

const step = (n, azione, strumento = '', valoreAtteso = '', valoreAnomalo = '') => ({
  step: n, azione, strumento, valore_atteso: valoreAtteso, valore_anomalo: valoreAnomalo,
});

describe('vocabulary checks', () => {
  test('older field names give the same steps as the current ones', () => {
    const current = [
      { step: 1, azione: 'Misura la sonda', strumento: 'Multimetro', valore_atteso: '108 Ω a 20°C', valore_anomalo: 'OL' },
      { step: 2, azione: 'Controlla il connettore', strumento: 'Visivo', valore_atteso: 'Pulito' },
    ];
    const older = [
      { ordine: 1, descrizione: 'Misura la sonda', strumento: 'Multimetro', esito_atteso: '108 Ω a 20°C', valore_anomalo: 'OL' },
      { ordine: 2, descrizione: 'Controlla il connettore', strumento: 'Visivo', esito_atteso: 'Pulito' },
    ];
    const expected = [
      step(1, 'Misura la sonda', 'Multimetro', '108 Ω a 20°C', 'OL'),
      step(2, 'Controlla il connettore', 'Visivo', 'Pulito', ''),
    ];
    assert.deepEqual(normalizeChecks(current), expected);
    assert.deepEqual(normalizeChecks(older), expected);
  });

  test('numbers: step before ordine, position when neither is a number; file order kept', () => {
    const list = [
      { step: 5, ordine: 9, azione: 'a' },
      { azione: 'b' },
      { ordine: 2, azione: 'c' },
      { step: null, ordine: '', azione: 'd' },
      { step: '7', azione: 'e' },
      { step: 'primo', azione: 'f' },
    ];
    assert.deepEqual(normalizeChecks(list).map((s) => [s.step, s.azione]),
      [[5, 'a'], [2, 'b'], [2, 'c'], [4, 'd'], [7, 'e'], [6, 'f']]);
  });

  test('the current name wins unless it is empty', () => {
    const [s] = normalizeChecks([{ azione: 'Nuova', descrizione: 'Vecchia', valore_atteso: '', esito_atteso: '230V' }]);
    assert.equal(s.azione, 'Nuova');
    assert.equal(s.valore_atteso, '230V');
  });

  test('odd elements and lists', () => {
    const cases = [
      [null, []], [undefined, []], ['Controlla', []], [{ step: 1, azione: 'x' }, []], [[], []],
      [[null, 'Apri il vano'], [step(1, ''), step(2, 'Apri il vano')]],
      [[{ step: 1, azione: 'Leggi', valore_atteso: 230 }], [step(1, 'Leggi', '', '230')]],
    ];
    for (const [input, expected] of cases) assert.deepEqual(normalizeChecks(input), expected, JSON.stringify(input));
  });
});

describe('troubleshooting tree as steps', () => {
  const FIELD = 'Ispezione / strumenti di campo';

  test('stored order, not branch order; each node kind gives its own step', () => {
    const tree = [
      { node_id: 'A', type: 'ACTION', text: 'Misura la pressione acqua',
        options: [{ label: 'Sotto 1 bar', next_node_id: 'RA' }, { label: 'Regolare', next_node_id: 'B' }] },
      { node_id: 'RA', type: 'RESOLUTION', text: 'Apri il rubinetto generale',
        options: [{ label: 'Ignorata', next_node_id: 'A' }] },
      { node_id: 'B', type: 'WARNING', text: 'Togli tensione prima di aprire', options: [] },
      { node_id: 'C', type: 'ACTION', text: 'Controlla il filtro' },
      { node_id: 'D', type: 'ACTION', text: 'Scegli', options: [{ label: '' }, { label: 'Filtro pulito' }, {}] },
    ];
    assert.deepEqual(flattenTreeToChecks(tree), [
      step(1, 'Misura la pressione acqua', FIELD, 'Sotto 1 bar / Regolare'),
      step(2, 'Apri il rubinetto generale', '', 'Causa identificata e risolta'),
      step(3, 'Togli tensione prima di aprire', FIELD, 'Procedi al passo successivo'),
      step(4, 'Controlla il filtro', FIELD, 'Procedi al passo successivo'),
      step(5, 'Scegli', FIELD, 'Filtro pulito'),
    ]);
  });

  test('a single node gives a single step', () => {
    assert.deepEqual(flattenTreeToChecks([{ node_id: 'R', type: 'RESOLUTION', text: 'Sostituisci la pompa' }]),
      [step(1, 'Sostituisci la pompa', '', 'Causa identificata e risolta')]);
  });

  test('no tree: the one visual check, a fresh copy each time', () => {
    const fallback = step(1, 'Controlla visivamente lo stato della macchina, il carico acqua e gli eventuali allarmi a display.',
      'Visivo', 'Condizione coerente col funzionamento', 'Anomalia visibile o allarme attivo');
    for (const tree of [[], null, undefined, {}, 'ACTION', [null]]) {
      const steps = flattenTreeToChecks(tree);
      assert.deepEqual(steps, [fallback], JSON.stringify(tree));
      steps[0].azione = 'annotata';
    }
  });
});

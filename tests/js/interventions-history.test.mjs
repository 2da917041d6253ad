// The history's counters, search and average time to diagnosis, over plain
// record lists and a fixed "now".
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { computeStats } from '../../src/interventions/history/stats.js';
import { filterInterventi } from '../../src/interventions/history/search.js';
import { summarizeTdr } from '../../src/interventions/closing/tdr-summary.js';

// Local time, as the counters read it.
const NOW = new Date(2026, 2, 14, 10, 30);
const at = (...parts) => new Date(...parts).toISOString();

describe('counters', () => {
  test('"this month" is the current month of the current year, in local time', () => {
    const list = [
      { data: at(2026, 2, 14, 9, 0), durata: '1h' },
      { data: at(2026, 2, 1, 0, 0), durata: '1h' },
      { data: at(2026, 2, 31, 23, 59), durata: '1h' },
      { data: at(2025, 2, 14, 9, 0), durata: '1h' },
      { data: at(2026, 1, 28, 23, 59), durata: '1h' },
      { data: at(2026, 3, 1, 0, 0), durata: '1h' },
      { data: 'not a date', durata: '1h' },
      { durata: '1h' },
    ];
    const stats = computeStats(list, NOW);
    assert.equal(stats.totale, 8);
    assert.equal(stats.mese, 3);
  });

  test('average hours with one decimal; unknown or missing classes count one hour', () => {
    const cases = [
      [[], '—'],
      [[{ durata: '<30min' }], '0.5h'],
      [[{ durata: '<30min' }, { durata: '1h' }, { durata: '2h' }], '1.2h'],
      [[{ durata: '>4h' }, { durata: '2h' }], '3.5h'],
      [[{ durata: '3h' }, {}, { durata: 'constructor' }], '1.0h'],
      [[{ durata: '1h' }, { durata: '1h' }, { durata: '2h' }], '1.3h'],
    ];
    for (const [list, expected] of cases) {
      assert.equal(computeStats(list, NOW).ore, expected, JSON.stringify(list));
    }
  });
});

describe('search', () => {
  const RECORDS = [
    { id: 1, costruttore: 'Rational', modello: 'iCombi Pro', cliente: 'Hotel Lago', causa: 'Sonda interrotta' },
    { id: 2, costruttore: 'Winterhalter', impianto: 'Lavaggio piatti', canonical_fault_id: 'STD-HORECA-004' },
    { id: 3, machine_code: 'OVEN-01', machine_name: 'Forno combinato', tipo_impianto: 'cottura', note: 'rational' },
    { id: 4, componente: 'Pompa scarico', fault_code: 'E 34', canonical_symptom: 'Scarico lento', soluzione: 'rational' },
  ];
  const ids = (list) => list.map((record) => record.id);

  test('any of the searched fields, without regard to case', () => {
    const cases = [
      ['rational', [1]],
      ['RATIONAL', [1]],
      ['icombi', [1]],
      ['lago', [1]],
      ['sonda', [1]],
      ['lavaggio', [2]],
      ['horeca-004', [2]],
      ['oven', [3]],
      ['forno', [3]],
      ['cottura', [3]],
      ['pompa', [4]],
      ['e 34', [4]],
      ['lento', [4]],
      ['', [1, 2, 3, 4]],
      ['nothing like it', []],
    ];
    for (const [query, expected] of cases) assert.deepEqual(ids(filterInterventi(RECORDS, query)), expected, query);
  });

  test('the query is not trimmed: a trailing space is part of what is looked for', () => {
    assert.deepEqual(ids(filterInterventi(RECORDS, 'rational ')), []);
    assert.deepEqual(ids(filterInterventi(RECORDS, 'e 3')), [4]);
  });

  test('records with odd field values are searched as text, never crash', () => {
    const odd = [null, { id: 5, cliente: 42 }, { id: 6, causa: { a: 1 } }];
    assert.deepEqual(ids(filterInterventi(odd, '42')).filter(Boolean), [5]);
  });
});

describe('average time to diagnosis of the filtered list', () => {
  const rec = (sintomo, ms, extra = {}) => ({ sintomo, diagnostic_tdr_ms: ms, ...extra });

  test('averages per fault type, most cases first, then the quicker', () => {
    const groups = summarizeTdr([
      rec('blocco', 60000),
      rec('allarme', 120000),
      rec('blocco', 180000),
      rec('allarme', 60000),
      rec('acqua', 0),
      rec('caldo', 30000),
      { canonical_symptom: 'Mancata accensione', diagnostic_tdr: { elapsed_ms: 45000 } },
    ]);
    assert.deepEqual(groups.map(({ label, count, averageMs }) => [label, count, averageMs]), [
      ['Allarme / errore', 2, 90000],
      ['Non parte / si ferma', 2, 120000],
      ['Caldo / odore / perdite', 1, 30000],
      ['Mancata accensione', 1, 45000],
    ]);
  });

  test('nothing with a time gives no rows; at most six rows', () => {
    assert.deepEqual(summarizeTdr([rec('blocco', 0), rec('allarme', null)]), []);
    const many = ['a', 'b', 'c', 'd', 'e', 'f', 'g'].map((s, i) => rec(s, (i + 1) * 1000));
    assert.deepEqual(summarizeTdr(many).map((g) => g.label), ['a', 'b', 'c', 'd', 'e', 'f']);
  });
});

// A ranking pass keeps what it can from one pass to the next (search texts,
// check lists, normal forms, what the stored history teaches). The list it
// returns must be exactly the one a pass over freshly read files and a plain
// copy of the history gives.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { setHistorySource } from '../../src/engine/hooks.js';
import { recogniseMapFault } from '../../src/engine/ranking/fault-codes.js';
import { queryVocabolario } from '../../src/engine/ranking/query.js';
import { interventionsState } from '../../src/interventions/state.js';
import { getInterventiSnapshot, saveInterventi, STORAGE_KEYS } from '../../src/interventions/store/store.js';
import { shippedReader } from './kb-fixture.mjs';

const FILTER_SETS = [
  {},
  { sintomo: 'acqua' },
  { tipo_impianto: 'cottura', sintomo: 'allarme' },
  { tipo_impianto: 'lavaggio', sintomo: 'acqua', componente: 'pompa di scarico' },
  { tipo_impianto: 'freddo', sintomo: 'blocco', machine_code: 'KIT-003' },
  { sintomo: 'acqua', costruttore: 'Caleffi', componente: 'riduttore' },
  { fault_code: 'Error 6' },
  { fault_code: 'Service 11', costruttore: 'Rational', modello: 'iCombi', tipo_impianto: 'cottura', sintomo: 'allarme' },
  { fault_code: 'P1', costruttore: 'Dixell', tipo_impianto: 'freddo', componente: 'sonda', machine_code: 'KIT-001' },
  { tipo_impianto: 'horeca', sintomo: 'sicurezza', componente: 'cappa' },
];

const HISTORY = [
  { machine_code: 'KIT-003', tipo_impianto: 'freddo', causa: 'Relè di avviamento del compressore guasto' },
  { machine_code: 'KIT-003', tipo_impianto: 'freddo', causa: 'Condensatore alettato intasato' },
  { machine_code: 'KIT-001', tipo_impianto: 'cottura', causa: 'Elettrovalvola carico acqua bloccata' },
  { machine_code: 'KIT-002', tipo_impianto: 'cottura', causa: 'Elettrovalvola gas difettosa' },
  { machine_code: 'KIT-009', tipo_impianto: 'lavaggio', causa: 'Pompa di scarico guasta' },
];

const outline = (list) => list.map((h) => [
  h._source, h.causa, h._score, h._state ?? null, h._historyHit ?? false, h._applicability ?? [], h._strongExclusions ?? [],
]);

function memoryStorage() {
  const items = new Map();
  return { getItem: (k) => (items.has(k) ? items.get(k) : null), setItem: (k, v) => items.set(k, String(v)) };
}

describe('a pass that reuses what earlier passes worked out', () => {
  let savedStorage;
  before(() => {
    savedStorage = globalThis.localStorage;
    globalThis.localStorage = memoryStorage();
    saveInterventi(HISTORY);
    // As the page's wiring does: the pass reads the stored history.
    setHistorySource(getInterventiSnapshot);
  });
  after(() => {
    globalThis.localStorage = savedStorage;
    interventionsState.historySnapshot = null;
    setHistorySource(() => []);
  });

  for (const lang of ['it', 'en']) {
    test(`ranks exactly as a pass from scratch (${lang})`, async () => {
      const cached = shippedReader(lang);
      const pass = async (filters, readCached, options) => queryVocabolario(
        filters, recogniseMapFault(filters, { readCached, lang }), { readCached, lang, historyEnabled: true, ...options },
      );
      for (const filters of FILTER_SETS) {
        // Warm every cache, then compare with fresh files and a plain history.
        await pass(filters, cached, {});
        const reused = await pass(filters, cached, {});
        const fresh = await pass(filters, shippedReader(lang), { interventions: HISTORY.map((i) => ({ ...i })) });
        assert.deepEqual(outline(reused), outline(fresh), JSON.stringify(filters));
      }
    });
  }

  test('the history it reads is taken again after every save', async () => {
    const first = getInterventiSnapshot();
    assert.equal(getInterventiSnapshot(), first, 'one reading until something is saved');
    assert.ok(Object.isFrozen(first));
    const filters = { tipo_impianto: 'lavaggio', sintomo: 'acqua' };
    const before = await queryVocabolario(filters, null, { readCached: shippedReader('it'), lang: 'it', historyEnabled: true });
    const hits = (list) => list.filter((h) => h._historyHit).map((h) => h.causa);
    const fresh = before.find((h) => !h._historyHit && !h._isObvious);

    saveInterventi([...HISTORY, { tipo_impianto: 'lavaggio', causa: fresh.causa }]);
    assert.notEqual(getInterventiSnapshot(), first);
    assert.equal(JSON.parse(globalThis.localStorage.getItem(STORAGE_KEYS.interventi)).length, HISTORY.length + 1);
    const afterSave = await queryVocabolario(filters, null, { readCached: shippedReader('it'), lang: 'it', historyEnabled: true });
    assert.ok(hits(afterSave).includes(fresh.causa), 'the new cause now counts');
    assert.ok(!hits(before).includes(fresh.causa));
  });
});

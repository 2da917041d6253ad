// The intervention list in Web Storage: damaged or missing values read as an
// empty history, the next save repairs them, and a refused write reaches the
// screen that saves.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import { createPhotoId } from '../../src/interventions/photos/store.js';
import { getInterventi, saveInterventi, STORAGE_KEYS } from '../../src/interventions/store/store.js';

function fakeStorage(initial = {}, { failWrites = null, failReads = false } = {}) {
  const values = new Map(Object.entries(initial));
  return {
    values,
    getItem(key) {
      if (failReads) throw new DOMException('The operation is insecure.', 'SecurityError');
      return values.has(key) ? values.get(key) : null;
    },
    setItem(key, value) {
      if (failWrites) throw failWrites;
      values.set(key, String(value));
    },
  };
}

function useStorage(storage) {
  Object.defineProperty(globalThis, 'localStorage', { value: storage, configurable: true, writable: true });
  return storage;
}

afterEach(() => {
  delete globalThis.localStorage;
});

const KEY = STORAGE_KEYS.interventi;

const RECORD = {
  id: 1767225600000,
  data: '2026-01-01T00:00:00.000Z',
  machine_id: null,
  machine_code: 'FRN-01',
  causa: 'Sonda camera interrotta',
  soluzione: '',
  ricambi: ['Sonda camera'],
  durata: '1h',
  foto: [],
};

describe('reading the intervention list', () => {
  test('values that are not a list read as an empty history', () => {
    const cases = [
      ['no key', undefined],
      ['empty text', ''],
      ['broken JSON', '[{"id": 1,'],
      ['JSON null', 'null'],
      ['an object', '{"id": 1}'],
      ['a number', '42'],
    ];
    for (const [label, stored] of cases) {
      useStorage(fakeStorage(stored === undefined ? {} : { [KEY]: stored }));
      assert.deepEqual(getInterventi(), [], label);
    }
  });

  test('storage that refuses to be read, or is absent, gives an empty history', () => {
    useStorage(fakeStorage({ [KEY]: JSON.stringify([RECORD]) }, { failReads: true }));
    assert.deepEqual(getInterventi(), []);
    delete globalThis.localStorage;
    assert.deepEqual(getInterventi(), []);
  });

  test('a stored list comes back as written, newest first, optional fields left out', () => {
    const older = { ...RECORD, id: 1, tipo_impianto: 'cottura', livello_isa95: null };
    useStorage(fakeStorage({ [KEY]: JSON.stringify([RECORD, older]) }));
    const list = getInterventi();
    assert.deepEqual(list, [RECORD, older]);
    assert.ok(!('tipo_impianto' in list[0]) && !('livello_isa95' in list[0]));
    assert.equal(list[1].livello_isa95, null);
  });

  // Left by an import that did not check its file: readers (the history,
  // the search, the ranking) turn values into text, which would recurse
  // without end over such a value.
  test('a value nested without end comes back with its plain members only; the rest of the record stays', async () => {
    // Written as text: turning such a value into JSON would itself recurse.
    const deep = `${'['.repeat(10000)}"x"${']'.repeat(10000)}`;
    const damaged = `{"id":2,"causa":["Pressostato",${deep}],"note":{"text":"ok","more":{"deep":${deep}}}}`;
    useStorage(fakeStorage({ [KEY]: `[${JSON.stringify(RECORD)},${damaged}]` }));
    const [intact, repaired] = getInterventi();
    assert.deepEqual(intact, RECORD);
    assert.deepEqual(repaired, { id: 2, causa: ['Pressostato'], note: { text: 'ok' } });
    assert.doesNotThrow(() => saveInterventi([intact, repaired]));
    const { filterInterventi } = await import('../../src/interventions/history/search.js');
    assert.equal(filterInterventi([intact, repaired], 'pressostato').length, 1);
  });
});

describe('saving the intervention list', () => {
  test('first start and damaged value: one save leaves a valid one-element list', () => {
    for (const initial of [{}, { [KEY]: '{"oops' }]) {
      const storage = useStorage(fakeStorage(initial));
      const list = getInterventi();
      list.unshift(RECORD);
      saveInterventi(list);
      assert.equal(storage.values.get(KEY), JSON.stringify([RECORD]), 'written whole and without indentation');
      assert.deepEqual(getInterventi(), [RECORD]);
    }
  });

  test('a refused write reaches the caller and leaves the old value', () => {
    const full = new DOMException('Quota exceeded', 'QuotaExceededError');
    const storage = useStorage(fakeStorage({ [KEY]: JSON.stringify([RECORD]) }, { failWrites: full }));
    assert.throws(() => saveInterventi([{ ...RECORD, id: 2 }, RECORD]), (err) => err === full);
    assert.equal(storage.values.get(KEY), JSON.stringify([RECORD]));
  });
});

test('photo ids: prefix, the time in milliseconds and up to six digits or lower-case letters', () => {
  const before = Date.now();
  const ids = Array.from({ length: 50 }, createPhotoId);
  const after = Date.now();
  for (const id of ids) {
    const match = /^photo_(\d+)_([0-9a-z]{1,6})$/.exec(id);
    assert.ok(match, id);
    const ms = Number(match[1]);
    assert.ok(ms >= before && ms <= after, id);
  }
  assert.ok(new Set(ids).size > 1, 'the random part varies');
});

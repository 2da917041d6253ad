// Saving puts the new record's text in front of the stored list instead of
// writing every older record out again: the stored text must read back as
// the whole list, newest first, whatever the readers share meanwhile.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import {
  getAnonymousCases, queueReadyLocalCases, upsertAnonymousCaseRecord,
} from '../../src/interventions/anonymous-case/case-store.js';
import { prependToListText } from '../../src/interventions/store/list-text.js';
import { interventionsState } from '../../src/interventions/state.js';
import {
  getInterventi, getInterventiSnapshot, saveInterventi, STORAGE_KEYS,
} from '../../src/interventions/store/store.js';
import { useDevice } from './anonymous-case-fixture.mjs';

afterEach(() => {
  interventionsState.historySnapshot = null;
  interventionsState.casesTextWritten = null;
});

const record = (id, extra = {}) => ({ id, causa: `Causa ${id} «è»`, ricambi: ['Sonda'], diagnostic_tdr: { elapsed_ms: id }, ...extra });

describe('a record in front of a stored list', () => {
  test('reads back as the record followed by the list', () => {
    const older = [record(2), record(1)];
    const cases = [
      ['as JSON writes it', JSON.stringify(older), JSON.stringify([record(3), ...older])],
      ['empty', '[]', JSON.stringify([record(3)])],
      ['empty with spaces', '[ \n ]', JSON.stringify([record(3)])],
      ['indented', JSON.stringify(older, null, 2), null],
    ];
    for (const [label, text, exact] of cases) {
      const next = prependToListText(text, record(3));
      assert.deepEqual(JSON.parse(next), [record(3), ...JSON.parse(text)], label);
      if (exact) assert.equal(next, exact, label);
    }
  });

  test('gives up on text it cannot vouch for and on values that are no record', () => {
    for (const [text, value] of [[' []', record(1)], ['{"id":1}', record(1)], [null, record(1)], ['[]', 'x'], ['[]', null]]) {
      assert.equal(prependToListText(text, value), null, JSON.stringify([text, value]));
    }
  });
});

describe('saving interventions through the shared copy', () => {
  test('a save in front keeps the stored text exact and the copy in step without parsing again', () => {
    const device = useDevice({ [STORAGE_KEYS.interventi]: [record(2), record(1)] });
    let expected = [record(2), record(1)];
    for (const id of [3, 4, 5]) {
      const before = getInterventiSnapshot();
      saveInterventi([record(id), ...before]);
      expected = [record(id), ...expected];
      assert.equal(device.storage.values.get(STORAGE_KEYS.interventi), JSON.stringify(expected));
      const after = getInterventiSnapshot();
      assert.deepEqual(after, getInterventi());
      assert.ok(Object.isFrozen(after));
      assert.equal(after[1], before[0], 'the older records are the ones already read');
    }
  });

  test('a list written behind its back is read again; other saves write the list whole', () => {
    const device = useDevice({ [STORAGE_KEYS.interventi]: [record(1)] });
    const first = getInterventiSnapshot();
    device.storage.values.set(STORAGE_KEYS.interventi, JSON.stringify([record(9)]));
    assert.deepEqual(getInterventiSnapshot(), [record(9)]);
    // Not the copy with one in front: edited, reordered, taken from an older copy.
    for (const list of [[record(7)], [record(8), record(1), record(1)], [record(6), ...first]]) {
      saveInterventi(list);
      assert.equal(device.storage.values.get(STORAGE_KEYS.interventi), JSON.stringify(list));
      assert.deepEqual(getInterventiSnapshot(), list);
    }
  });

  test('a damaged stored value is replaced, not extended', () => {
    const device = useDevice({ [STORAGE_KEYS.interventi]: '{"oops' });
    saveInterventi([record(1), ...getInterventiSnapshot()]);
    assert.equal(device.storage.values.get(STORAGE_KEYS.interventi), JSON.stringify([record(1)]));
  });
});

describe('queueing the cases of new interventions', () => {
  const caseOf = (id, state = 'ready_local') => ({ id: `case_${id}`, source_intervento_id: id, state, tags: ['cottura'] });

  test('each new case goes to the front; the queue reads back whole, also after other writers', () => {
    const device = useDevice({ [STORAGE_KEYS.anonymousCases]: [caseOf(1)] });
    let expected = [caseOf(1)];
    for (const id of [2, 3, 4]) {
      upsertAnonymousCaseRecord(caseOf(id));
      expected = [caseOf(id), ...expected];
      assert.equal(device.storage.values.get(STORAGE_KEYS.anonymousCases), JSON.stringify(expected));
    }
    // Switching sharing on rewrites the queue; the next case keeps that.
    queueReadyLocalCases();
    upsertAnonymousCaseRecord(caseOf(5));
    assert.deepEqual(getAnonymousCases().map((c) => [c.id, c.state]), [
      ['case_5', 'ready_local'], ...[4, 3, 2, 1].map((id) => [`case_${id}`, 'queued_for_sync']),
    ]);
    // A damaged value left by someone else is replaced, as on a first save.
    device.storage.values.set(STORAGE_KEYS.anonymousCases, '[{"id":');
    upsertAnonymousCaseRecord(caseOf(6));
    assert.equal(device.storage.values.get(STORAGE_KEYS.anonymousCases), JSON.stringify([caseOf(6)]));
  });

  test('a case built again for a stored intervention still replaces it in place', () => {
    const device = useDevice({ [STORAGE_KEYS.anonymousCases]: [] });
    for (const id of [11, 12, 13]) upsertAnonymousCaseRecord(caseOf(id));
    upsertAnonymousCaseRecord({ ...caseOf(12), state: 'blocked_quality' });
    upsertAnonymousCaseRecord({ id: 'case_x', source_intervento_id: 'a "quoted" id', state: 'ready_local' });
    upsertAnonymousCaseRecord({ id: 'case_y', source_intervento_id: 'a "quoted" id', state: 'blocked_privacy' });
    assert.deepEqual(JSON.parse(device.storage.values.get(STORAGE_KEYS.anonymousCases)).map((c) => [c.id, c.state]), [
      ['case_y', 'blocked_privacy'], ['case_13', 'ready_local'], ['case_12', 'blocked_quality'], ['case_11', 'ready_local'],
    ]);
  });
});

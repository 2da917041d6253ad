// The case queue and the sharing settings in Web Storage.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  getAnonymousCases, queueReadyLocalCases, upsertAnonymousCaseRecord,
} from '../../src/interventions/anonymous-case/case-store.js';
import {
  getAnonymousCaseSettings, isAnonymousSharingEnabled, patchAnonymousCaseSettings,
} from '../../src/interventions/anonymous-case/settings.js';
import { STORAGE_KEYS } from '../../src/interventions/store/store.js';
import { useDevice } from './anonymous-case-fixture.mjs';

const CASES = STORAGE_KEYS.anonymousCases;
const SETTINGS = STORAGE_KEYS.settings;

const UNREADABLE = [['no key', undefined], ['broken JSON', '[{"id":'], ['JSON null', 'null'], ['a number', '7']];

describe('case queue', () => {
  test('an unreadable queue is empty, and so is a record in place of a list', () => {
    for (const [label, stored] of [...UNREADABLE, ['a record', '{"id":"a"}']]) {
      useDevice(stored === undefined ? {} : { [CASES]: stored });
      assert.deepEqual(getAnonymousCases(), [], label);
    }
  });

  test('a new intervention’s case goes to the front; building it again replaces it in place', () => {
    const older = { id: 'c-old', source_intervento_id: 1, state: 'ready_local' };
    const shared = {
      id: 'c-2', source_intervento_id: 2, state: 'shared', synced_at: '2026-01-02T00:00:00.000Z', sync_result: 'ok',
    };
    const device = useDevice({ [CASES]: [shared, older] });

    upsertAnonymousCaseRecord({ id: 'c-3', source_intervento_id: 3, state: 'queued_for_sync' });
    assert.deepEqual(device.read(CASES).map((c) => c.id), ['c-3', 'c-2', 'c-old']);

    upsertAnonymousCaseRecord({ id: 'c-2b', source_intervento_id: 2, state: 'blocked_quality', reasons: [] });
    assert.deepEqual(device.read(CASES), [
      { id: 'c-3', source_intervento_id: 3, state: 'queued_for_sync' },
      {
        id: 'c-2b', source_intervento_id: 2, state: 'blocked_quality', synced_at: '2026-01-02T00:00:00.000Z',
        sync_result: 'ok', reasons: [],
      },
      older,
    ]);
  });

  test('a damaged queue is replaced by a valid one on the first case', () => {
    const device = useDevice({ [CASES]: '{"oops' });
    upsertAnonymousCaseRecord({ id: 'c-1', source_intervento_id: 1, state: 'ready_local' });
    assert.deepEqual(device.read(CASES), [{ id: 'c-1', source_intervento_id: 1, state: 'ready_local' }]);
  });

  test('switching on releases the waiting cases and leaves the others', () => {
    const states = ['ready_local', 'blocked_quality', 'ready_local', 'blocked_privacy', 'shared', 'queued_for_sync'];
    const device = useDevice({ [CASES]: states.map((state, i) => ({ id: `c-${i}`, state })) });
    assert.equal(queueReadyLocalCases(), 2);
    assert.deepEqual(device.read(CASES).map((c) => c.state), [
      'queued_for_sync', 'blocked_quality', 'queued_for_sync', 'blocked_privacy', 'shared', 'queued_for_sync',
    ]);
  });
});

describe('sharing settings', () => {
  test('an unreadable record is empty, and so is a list in its place', () => {
    for (const [label, stored] of [...UNREADABLE, ['a list', '[true]']]) {
      useDevice(stored === undefined ? {} : { [SETTINGS]: stored });
      assert.deepEqual(getAnonymousCaseSettings(), {}, label);
    }
  });

  test('a patch overlays the given fields and returns the whole record', () => {
    const device = useDevice({ [SETTINGS]: { anonymous_case_sharing_enabled: true, anonymous_case_last_error: 'http_500' } });
    const result = patchAnonymousCaseSettings({ anonymous_case_last_error: '' });
    assert.deepEqual(result, { anonymous_case_sharing_enabled: true, anonymous_case_last_error: '' });
    assert.deepEqual(device.read(SETTINGS), result);
  });

  test('sharing is on only for exactly true', () => {
    for (const value of [true, 'true', 1, null, undefined, false]) {
      useDevice({ [SETTINGS]: { anonymous_case_sharing_enabled: value } });
      assert.equal(isAnonymousSharingEnabled(), value === true, String(value));
    }
  });
});

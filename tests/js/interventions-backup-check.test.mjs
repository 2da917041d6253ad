// What an import may write, decided before anything is written: hostile
// or damaged files are refused as a whole, with the record at fault.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { isBackupRefusal, nestingExceeds, planImport } from '../../src/interventions/store/backup-check.js';

const JPEG_URL = 'data:image/jpeg;base64,/9j/4AAQ';
const record = (id, extra = {}) => ({
  id, data: '2026-03-14T10:00:00.000Z', causa: 'Termostato guasto', ricambi: [], foto: [], note: '', ...extra,
});

function deeplyNested(depth) {
  let value = 'fondo';
  for (let i = 0; i < depth; i += 1) value = [value];
  return value;
}

function refusal(backup, stored = []) {
  try {
    planImport(backup, stored);
  } catch (err) {
    assert.ok(isBackupRefusal(err), err.message);
    return [err.reason, err.position, err.field];
  }
  return null;
}

describe('a backup file refused before anything is written', () => {
  const stored = [record(1000, { foto: ['photo_1000_aaaaaa'] })];
  const cases = [
    ['a cause nested 10,000 deep', { interventi: [record(1, { causa: deeplyNested(10000) })] }, ['field', 1, 'causa']],
    ['notes nested in an object', { interventi: [record(2), record(3, { note: { a: { b: 1 } } })] }, ['field', 2, 'note']],
    ['spare parts that are not texts', { interventi: [record(4, { ricambi: [['x']] })] }, ['field', 1, 'ricambi']],
    ['a timer snapshot with a nested value', { interventi: [record(5, { diagnostic_tdr: { elapsed_ms: [1] } })] },
      ['field', 1, 'diagnostic_tdr']],
    ['a cause that is a number', { interventi: [record(6, { causa: 42 })] }, ['field', 1, 'causa']],
    ['a text of a million characters', { interventi: [record(7, { note: 'x'.repeat(1e6) })] }, ['field', 1, 'note']],
    ['an unknown field holding a list', { interventi: [record(8, { extra: [1, 2] })] }, ['field', 1, 'extra']],
    ['an entry that is not a record', { interventi: [record(9), 'testo'] }, ['notRecord', 2, '']],
    ['an id that is no number', { interventi: [record('abc')] }, ['id', 1, '']],
    ['a fractional id', { interventi: [record(1.5)] }, ['id', 1, '']],
    ['no id', { interventi: [{ data: '2026-03-14T10:00:00.000Z', causa: 'x' }] }, ['id', 1, '']],
    ['a photo a stored record owns, listed without its data',
      { interventi: [record(10, { foto: ['photo_1000_aaaaaa'] })] }, ['foreignPhoto', 1, '']],
    ['a photo a stored record owns, carried with other data',
      { interventi: [record(11, { foto: ['photo_1000_aaaaaa'], foto_data: [{ id: 'photo_1000_aaaaaa', data: JPEG_URL }] })] },
      ['foreignPhoto', 1, '']],
    ['one photo claimed by two new records',
      { interventi: [record(12, { foto: ['photo_x'] }), record(13, { foto: ['photo_x'] })] }, ['foreignPhoto', 2, '']],
    ['a photo that is not an image',
      { interventi: [record(14, { foto: ['photo_y'], foto_data: [{ id: 'photo_y', data: 'data:text/html;base64,PGI+' }] })] },
      ['photo', 1, '']],
    ['photo data that is not a list', { interventi: [record(15, { foto_data: { id: 'p' } })] }, ['field', 1, 'foto_data']],
    ['a newer version', { version: 2, interventi: [] }, ['newer', 0, '']],
    ['a version that is no number', { version: '1', interventi: [] }, ['notBackup', 0, '']],
    ['a case queue that is not a list', { interventi: [], anonymous_cases: {} }, ['case', 0, '']],
    ['a case nested too deep', { interventi: [], anonymous_cases: [{ id: 'c1', payload: deeplyNested(50) }] }, ['case', 1, '']],
  ];
  for (const [name, backup, expected] of cases) {
    test(name, () => assert.deepEqual(refusal(backup, stored), expected));
  }
});

describe('what an accepted backup writes', () => {
  test('ids written as digits are the stored ids: such a record is already stored, not a new one', () => {
    const plan = planImport({ version: 1, interventi: [record('1000'), record('2000')] }, [record(1000)]);
    assert.deepEqual(plan.records.map((r) => r.id), [2000]);
    assert.equal(plan.alreadyStored, 1);
  });

  test('a record the file repeats counts once; the first one is kept', () => {
    const plan = planImport({ interventi: [record(5, { causa: 'prima' }), record(5, { causa: 'seconda' })] }, []);
    assert.deepEqual(plan.records.map((r) => [r.id, r.causa]), [[5, 'prima']]);
  });

  test('photos: only those of new records, only those the record lists, decoded', () => {
    const plan = planImport({
      interventi: [
        record(1000, { foto: ['photo_1000_aaaaaa'], foto_data: [{ id: 'photo_1000_aaaaaa', data: JPEG_URL }] }),
        record(20, {
          foto: ['photo_20_a', 'photo_20_missing'],
          foto_data: [{ id: 'photo_20_a', data: JPEG_URL }, { id: 'photo_not_listed', data: JPEG_URL }],
        }),
      ],
    }, [record(1000, { foto: ['photo_1000_aaaaaa'] })]);
    assert.deepEqual(plan.photos.map((p) => [p.id, p.blob.type]), [['photo_20_a', 'image/jpeg']]);
    assert.deepEqual(plan.records.map((r) => [r.id, r.foto, Object.hasOwn(r, 'foto_data')]),
      [[20, ['photo_20_a', 'photo_20_missing'], false]]);
  });

  test('a record as exported today, every field filled, is accepted unchanged', () => {
    const full = record(30, {
      tipo_impianto: 'freddo', sintomo: 'caldo', machine_id: null, machine_code: 'FR-01', cliente: '<b>Bar</b>',
      livello_isa95: 'L0', durata: '2h', diagnostic_tdr: { started_at: 1, elapsed_ms: 5000, elapsed_label: '5 s', reason: null },
      diagnostic_tdr_ms: 5000, safety_precheck: { loto: true, epi: true, utilities: false, area: true },
      safety_precheck_complete: false, vocabolario_ref: ['v-12'], anonymous_case_id: 'case-30',
      anonymous_case_state: 'ready_local',
    });
    const plan = planImport({ version: 1, interventi: [full], anonymous_cases: [{ id: 'case-30', state: 'ready_local' }] }, []);
    assert.deepEqual(plan.records, [full]);
    assert.deepEqual(plan.cases, [{ id: 'case-30', state: 'ready_local' }]);
  });

  test('a file without a case queue leaves the queue alone', () => {
    assert.equal(planImport({ interventi: [] }, []).cases, null);
  });
});

test('measuring how deep a value nests never recurses', () => {
  assert.equal(nestingExceeds(deeplyNested(200000), 3), true);
  assert.equal(nestingExceeds({ a: { b: 1 } }, 2), false);
  assert.equal(nestingExceeds({ a: { b: {} } }, 2), true);
  assert.equal(nestingExceeds('text', 0), false);
});

// The backup file apart from the page: its shape, reading it back, and the
// merge rules of an import.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  backupFileName, blobToDataUrl, buildBackup, dataUrlToBlob, mergeAnonymousCases, mergeInterventi, parseBackupText,
  serializeBackup,
} from '../../src/interventions/store/backup-file.js';

const NOW = new Date('2026-03-14T23:30:00.000Z');
const JPEG_URL = 'data:image/jpeg;base64,/9j/4AAQ';

describe('writing a backup', () => {
  test('keys in file order, every record field kept, foto_data last with the photos found', () => {
    const interventi = [
      { id: 2, data: '2026-03-14T10:00:00.000Z', causa: 'B', foto: ['photo_2_a', 'photo_2_gone', 'photo_2_b'] },
      { id: 1, data: '2026-03-13T10:00:00.000Z', causa: 'A', foto: [], foto_data: [{ id: 'stale', data: 'x' }], note: '' },
    ];
    const anonymousCases = [{ id: 'case-1', state: 'ready_local' }];
    const photoData = new Map([['photo_2_a', JPEG_URL], ['photo_2_b', 'data:image/png;base64,iVBO']]);
    const backup = buildBackup({ interventi, anonymousCases, photoData, now: NOW });
    assert.deepEqual(Object.keys(backup), ['version', 'date', 'interventi', 'anonymous_cases']);
    assert.equal(backup.version, 1);
    assert.equal(backup.date, '2026-03-14T23:30:00.000Z');
    assert.deepEqual(backup.anonymous_cases, anonymousCases);
    assert.deepEqual(Object.keys(backup.interventi[0]), ['id', 'data', 'causa', 'foto', 'foto_data']);
    assert.deepEqual(backup.interventi[0].foto_data, [
      { id: 'photo_2_a', data: JPEG_URL },
      { id: 'photo_2_b', data: 'data:image/png;base64,iVBO' },
    ]);
    assert.deepEqual(Object.keys(backup.interventi[1]), ['id', 'data', 'causa', 'foto', 'note', 'foto_data']);
    assert.deepEqual(backup.interventi[1].foto_data, []);
    // The stored records themselves are not touched.
    assert.equal(Object.hasOwn(interventi[0], 'foto_data'), false);
  });

  test('two-space JSON and a file name with the UTC date', () => {
    const text = serializeBackup(buildBackup({ now: NOW }));
    assert.equal(text, '{\n  "version": 1,\n  "date": "2026-03-14T23:30:00.000Z",\n  "interventi": [],\n  "anonymous_cases": []\n}');
    assert.equal(backupFileName(NOW), 'kalvira_backup_2026-03-14.json');
    assert.equal(backupFileName(new Date('2026-01-01T00:00:00.000Z')), 'kalvira_backup_2026-01-01.json');
  });

  test('an image becomes a data URL and back, byte for byte', async () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 31) % 256);
    const url = await blobToDataUrl(new Blob([bytes], { type: 'image/jpeg' }));
    assert.match(url, /^data:image\/jpeg;base64,[A-Za-z0-9+/]+=*$/);
    const back = dataUrlToBlob(url);
    assert.equal(back.type, 'image/jpeg');
    assert.deepEqual(new Uint8Array(await back.arrayBuffer()), bytes);
    assert.equal(await blobToDataUrl(new Blob([bytes.subarray(0, 3)])), 'data:image/jpeg;base64,AB8+');
  });
});

describe('reading a backup', () => {
  test('not JSON fails; JSON without an interventi list is not a backup', () => {
    const cases = [
      ['{"interventi": [', { error: 'failed' }],
      ['', { error: 'failed' }],
      ['{"interventi": {}}', { error: 'invalid' }],
      ['{"version": 1}', { error: 'invalid' }],
      ['[]', { error: 'invalid' }],
      ['null', { error: 'invalid' }],
      ['"interventi"', { error: 'invalid' }],
    ];
    for (const [text, expected] of cases) assert.deepEqual(parseBackupText(text), expected, text);
    assert.deepEqual(parseBackupText('{"interventi": []}'), { backup: { interventi: [] } });
  });

  test('a photo must be an image data URL in Base64', () => {
    const bad = [
      'https://example.invalid/a.jpg', 'data:text/html;base64,PGI+', 'data:image/svg+xml,<svg onload=alert(1)>',
      'data:image/jpeg;base64,@@@@', undefined, 7,
    ];
    for (const data of bad) assert.throws(() => dataUrlToBlob(data), /./, String(data));
    assert.equal(dataUrlToBlob(JPEG_URL).type, 'image/jpeg');
  });
});

describe('merging an import', () => {
  const rec = (id, data) => ({ id, data });

  test('new ids go in, known ids stay as stored; the list is sorted newest first', () => {
    const stored = [rec(3, '2026-03-03T00:00:00.000Z'), rec(1, '2026-03-01T00:00:00.000Z')];
    const incoming = [
      { ...rec(1, '2026-03-09T00:00:00.000Z'), causa: 'from the file' },
      rec(2, '2026-03-02T00:00:00.000Z'),
      rec(4, '2026-03-04T00:00:00.000Z'),
    ];
    const { list, added } = mergeInterventi(stored, incoming);
    assert.equal(added, 2);
    assert.deepEqual(list.map((r) => r.id), [4, 3, 2, 1]);
    assert.equal(list.find((r) => r.id === 1).causa, undefined);
  });

  test('the same file twice adds nothing the second time', () => {
    const file = [rec(1, '2026-03-01T00:00:00.000Z'), rec(2, '2026-03-02T00:00:00.000Z')];
    const first = mergeInterventi([], file);
    const second = mergeInterventi(first.list, file);
    assert.equal(second.added, 0);
    assert.deepEqual(second.list, first.list);
  });

  test('records without a valid date go after the dated ones, in their order', () => {
    const incoming = [
      rec('a', 'yesterday'),
      rec('b', '2026-03-01T00:00:00.000Z'),
      rec('c', null),
      rec('d', '2026-03-05T12:00:00.000Z'),
      { id: 'e' },
      rec('f', ''),
      rec('g', Date.UTC(2026, 2, 3)),
    ];
    const { list } = mergeInterventi([rec('s', '2026-02-01T00:00:00.000Z')], incoming);
    assert.deepEqual(list.map((r) => r.id), ['d', 'g', 'b', 's', 'a', 'c', 'e', 'f']);
  });

  test('anonymous cases: new ones first, then the stored ones, unsorted', () => {
    const stored = [{ id: 'k2' }, { id: 'k1' }];
    const incoming = [{ id: 'k1', state: 'shared' }, { id: 'k9' }, null, { id: 'k3' }];
    assert.deepEqual(mergeAnonymousCases(stored, incoming), [{ id: 'k9' }, { id: 'k3' }, { id: 'k2' }, { id: 'k1' }]);
  });
});

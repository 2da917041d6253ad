// Sending queued cases, what a failed attempt leaves behind, the switch and
// the status line.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { describeSharingStatus } from '../../src/interventions/anonymous-case/status-line.js';
import { describeAnonymousSyncError } from '../../src/interventions/anonymous-case/messages.js';
import { getAnonymousCaseSyncConfig, syncAnonymousCases } from '../../src/interventions/anonymous-case/sync.js';
import { runAnonymousCaseSync, toggleAnonymousSharing } from '../../src/interventions/sharing.js';
import { STORAGE_KEYS } from '../../src/interventions/store/store.js';
import { useDevice } from './anonymous-case-fixture.mjs';

const CASES = STORAGE_KEYS.anonymousCases;
const SETTINGS = STORAGE_KEYS.settings;
const ENDPOINT = 'https://ingest.example.test/api/anonymous_cases_ingest.php';
const NOW = new Date('2026-03-05T14:07:00.000Z');

function storedCase(id, state) {
  return { id, source_intervento_id: id.length, state, reasons: [], anonymous_case: { case_id: id, domain: 'kalvira' } };
}

const QUEUE = [
  storedCase('q-1', 'queued_for_sync'),
  storedCase('b-1', 'blocked_quality'),
  storedCase('q-2', 'queued_for_sync'),
  storedCase('s-1', 'shared'),
];

// A device with sharing on, the queue above and an ingest address.
function sharingDevice({ settings = {}, cases = QUEUE, online = true } = {}) {
  return useDevice({
    [SETTINGS]: { anonymous_case_sharing_enabled: true, anonymous_case_sync_endpoint: ENDPOINT, ...settings },
    [CASES]: cases,
  }, { online });
}

// Answers every request with `status` and `body` and keeps what was sent.
function fakeIngest(status, body) {
  const calls = [];
  const fetchImpl = async (url, init) => {
    calls.push({ url, init });
    if (status === 'unreachable') throw new TypeError('Failed to fetch');
    return new Response(typeof body === 'string' ? body : JSON.stringify(body), { status });
  };
  return { calls, fetchImpl };
}

// Lets the reply of a fake ingest be read and stored.
async function until(done) {
  for (let turn = 0; turn < 50 && !done(); turn += 1) await new Promise(setImmediate);
}

const sync = (fetchImpl) => syncAnonymousCases({ fetchImpl, now: () => NOW });
const states = (device) => device.read(CASES).map((c) => `${c.id}:${c.state}`);

describe('one sync attempt', () => {
  test('posts the queued cases, in stored order, with the key when there is one', async () => {
    sharingDevice({ settings: { anonymous_case_ingest_key: 'k-123' } });
    const ingest = fakeIngest(200, { accepted_ids: [] });
    await sync(ingest.fetchImpl);
    assert.equal(ingest.calls.length, 1);
    const [{ url, init }] = ingest.calls;
    assert.equal(url, ENDPOINT);
    assert.equal(init.method, 'POST');
    assert.deepEqual(init.headers, { 'Content-Type': 'application/json', 'X-Ingest-Key': 'k-123' });
    assert.equal(init.body, JSON.stringify({
      source_app: 'kalvira',
      sent_at: '2026-03-05T14:07:00.000Z',
      cases: [QUEUE[0].anonymous_case, QUEUE[2].anonymous_case],
    }));

    sharingDevice();
    const keyless = fakeIngest(200, { accepted_ids: [] });
    await sync(keyless.fetchImpl);
    assert.deepEqual(keyless.calls[0].init.headers, { 'Content-Type': 'application/json' });
  });

  test('accepted ids become shared; the rest stay as they were', async () => {
    const rows = [
      [['q-1', 'q-2'], 2, ['q-1:shared', 'b-1:blocked_quality', 'q-2:shared', 's-1:shared']],
      [['q-2', 'q-2', 'unknown'], 2, ['q-1:queued_for_sync', 'b-1:blocked_quality', 'q-2:shared', 's-1:shared']],
      [['b-1'], 1, ['q-1:queued_for_sync', 'b-1:blocked_quality', 'q-2:queued_for_sync', 's-1:shared']],
    ];
    for (const [accepted, result, expected] of rows) {
      const device = sharingDevice({ settings: { anonymous_case_last_error: 'http_500' } });
      assert.equal(await sync(fakeIngest(200, { accepted_ids: accepted }).fetchImpl), result);
      assert.deepEqual(states(device), expected, accepted.join());
      const shared = device.read(CASES).find((c) => c.id === accepted[0] && c.state === 'shared');
      if (shared) assert.deepEqual([shared.synced_at, shared.sync_result], ['2026-03-05T14:07:00.000Z', 'ok']);
      assert.deepEqual(device.read(SETTINGS), {
        anonymous_case_sharing_enabled: true,
        anonymous_case_sync_endpoint: ENDPOINT,
        anonymous_case_last_error: '',
        anonymous_case_last_sync_at: '2026-03-05T14:07:00.000Z',
      });
    }
  });

  test('a failed attempt rejects with its code and changes nothing', async () => {
    const rows = [
      ['401 with an error code', 401, { error: 'invalid_ingest_key' }, 'invalid_ingest_key'],
      ['500 that is not JSON', 500, '<html>Internal error</html>', 'http_500'],
      ['503 with a non-text error', 503, { error: 42 }, 'http_503'],
      ['200 without accepted_ids', 200, { ok: true }, 'invalid_sync_response'],
      ['200 with accepted_ids not a list', 200, { accepted_ids: 'q-1' }, 'invalid_sync_response'],
      ['200 that is not JSON', 200, 'accepted', 'invalid_sync_response'],
      ['no answer at all', 'unreachable', null, 'network_error'],
    ];
    for (const [label, status, body, code] of rows) {
      const device = sharingDevice();
      const before = device.storage.values.get(CASES);
      const settingsBefore = device.storage.values.get(SETTINGS);
      await assert.rejects(sync(fakeIngest(status, body).fetchImpl), (err) => err.code === code, label);
      assert.equal(device.storage.values.get(CASES), before, label);
      assert.equal(device.storage.values.get(SETTINGS), settingsBefore, `${label}: recording is the caller's`);
    }
  });

  test('skipped attempts send and record nothing', async () => {
    const rows = [
      ['sharing off', { settings: { anonymous_case_sharing_enabled: false } }],
      ['sharing stored as text', { settings: { anonymous_case_sharing_enabled: 'true' } }],
      ['offline', { online: false }],
      ['nothing queued', { cases: [storedCase('b-1', 'blocked_privacy'), storedCase('s-1', 'shared')] }],
    ];
    for (const [label, device] of rows) {
      const { storage } = sharingDevice(device);
      const before = new Map(storage.values);
      const ingest = fakeIngest(200, { accepted_ids: ['q-1'] });
      assert.equal(await sync(ingest.fetchImpl), 0, label);
      assert.equal(ingest.calls.length, 0, label);
      assert.deepEqual(storage.values, before, label);
    }
  });

  test('with no address to send to, nothing leaves the device and the attempt says why', async () => {
    sharingDevice({ settings: { anonymous_case_sync_endpoint: '', anonymous_case_ingest_key: 'k-123' } });
    const ingest = fakeIngest(200, { accepted_ids: ['q-1'] });
    await assert.rejects(sync(ingest.fetchImpl), (err) => err.code === 'ingest_not_configured');
    assert.equal(ingest.calls.length, 0);
  });
});

test('sync address and key: the stored ones, then the deployment; a service path needs the public site', () => {
  const none = { publicSiteUrl: '', ingestUrl: '', ingestKey: '' };
  const site = { publicSiteUrl: 'https://www.kalvira.example', ingestUrl: '', ingestKey: 'k-deploy' };
  const ingest = { ...none, ingestUrl: 'https://ingest.kalvira.example/in', ingestKey: 'k-deploy' };
  const rows = [
    ['nothing configured', {}, none, ''],
    ['relative stored path, no site', { anonymous_case_sync_endpoint: 'api/other.php' }, none, ''],
    ['stored address', { anonymous_case_sync_endpoint: ' https://ingest.example.test/in ' }, ingest,
      'https://ingest.example.test/in'],
    ['scheme-relative stored address', { anonymous_case_sync_endpoint: '//ingest.example.test/in' }, none,
      '//ingest.example.test/in'],
    ['deployment ingest address', {}, ingest, 'https://ingest.kalvira.example/in'],
    ['service path on the public site', {}, site,
      'https://www.kalvira.example/app/kvr-d9e4c1/api/anonymous_cases_ingest.php'],
    ['stored path on the public site', { anonymous_case_sync_endpoint: '/api/other.php' }, site,
      'https://www.kalvira.example/app/kvr-d9e4c1/api/other.php'],
  ];
  for (const [label, settings, deployment, endpoint] of rows) {
    assert.equal(getAnonymousCaseSyncConfig(settings, deployment).endpoint, endpoint, label);
  }
  assert.equal(getAnonymousCaseSyncConfig({}, none).key, '');
  assert.equal(getAnonymousCaseSyncConfig({}, site).key, 'k-deploy');
  assert.equal(getAnonymousCaseSyncConfig({ anonymous_case_ingest_key: ' k-own ' }, site).key, 'k-own');
});

describe('recording failures', () => {
  test('a refused key is told once, stays stored, and a success clears it', async () => {
    const device = sharingDevice();
    const toasts = [];
    const notify = (msg) => toasts.push(msg);
    const refused = fakeIngest(401, { error: 'invalid_ingest_key' });
    for (let attempt = 0; attempt < 2; attempt += 1) {
      assert.equal(await runAnonymousCaseSync({ fetchImpl: refused.fetchImpl, notify }), null);
    }
    assert.deepEqual(toasts, ['Sync bloccata: chiave condivisione non valida.']);
    const settings = device.read(SETTINGS);
    assert.equal(settings.anonymous_case_last_error, 'invalid_ingest_key');
    assert.deepEqual(describeSharingStatus({ settings, queued: 2 }, 'it'),
      { text: 'Sync bloccata: chiave condivisione non valida.', tone: 'failed' });

    await runAnonymousCaseSync({ fetchImpl: fakeIngest(200, { accepted_ids: ['q-1'] }).fetchImpl, notify });
    assert.equal(device.read(SETTINGS).anonymous_case_last_error, '');
  });

  test('being unreachable is stored but never shown as a toast', async () => {
    const device = sharingDevice();
    const toasts = [];
    await runAnonymousCaseSync({ fetchImpl: fakeIngest('unreachable').fetchImpl, notify: (m) => toasts.push(m) });
    assert.deepEqual(toasts, []);
    assert.equal(device.read(SETTINGS).anonymous_case_last_error, 'network_error');
  });
});

describe('the switch', () => {
  test('on: waiting cases are queued, then sent 200 ms later', async (t) => {
    t.mock.timers.enable({ apis: ['setTimeout'] });
    const device = useDevice({
      [SETTINGS]: { anonymous_case_sync_endpoint: ENDPOINT, anonymous_case_last_error: 'http_500' },
      [CASES]: [storedCase('r-1', 'ready_local'), storedCase('b-1', 'blocked_quality'), storedCase('r-2', 'ready_local')],
    });
    const ingest = fakeIngest(200, { accepted_ids: ['r-1', 'r-2'] });
    globalThis.fetch = ingest.fetchImpl;
    const toasts = [];

    toggleAnonymousSharing(true, { notify: (m) => toasts.push(m) });
    assert.deepEqual(toasts, ['Condivisione anonima attivata']);
    assert.equal(device.read(SETTINGS).anonymous_case_sharing_enabled, true);
    assert.equal(device.read(SETTINGS).anonymous_case_last_error, '');
    assert.deepEqual(states(device), ['r-1:queued_for_sync', 'b-1:blocked_quality', 'r-2:queued_for_sync']);

    t.mock.timers.tick(199);
    assert.equal(ingest.calls.length, 0);
    t.mock.timers.tick(1);
    assert.equal(ingest.calls.length, 1);
    assert.deepEqual(JSON.parse(ingest.calls[0].init.body).cases.map((c) => c.case_id), ['r-1', 'r-2']);
    await until(() => device.read(SETTINGS).anonymous_case_last_sync_at);
    assert.deepEqual(states(device), ['r-1:shared', 'b-1:blocked_quality', 'r-2:shared']);
  });

  test('off: queued cases stay queued and no sync is scheduled', (t) => {
    t.mock.timers.enable({ apis: ['setTimeout'] });
    const device = sharingDevice();
    const ingest = fakeIngest(200, { accepted_ids: ['q-1'] });
    globalThis.fetch = ingest.fetchImpl;
    const toasts = [];
    toggleAnonymousSharing(false, { notify: (m) => toasts.push(m) });
    t.mock.timers.tick(10000);
    assert.equal(ingest.calls.length, 0);
    assert.deepEqual(toasts, ['Condivisione anonima disattivata']);
    assert.equal(device.read(SETTINGS).anonymous_case_sharing_enabled, false);
    assert.deepEqual(states(device), ['q-1:queued_for_sync', 'b-1:blocked_quality', 'q-2:queued_for_sync', 's-1:shared']);
  });
});

describe('texts', () => {
  test('status line: the first situation that applies, in either language', () => {
    const on = { anonymous_case_sharing_enabled: true };
    const rows = [
      [{ settings: {}, queued: 3 }, 'Condivisione anonima disattivata.', 'Anonymous sharing disabled.', 'muted'],
      [{ settings: on, queued: 1, offline: true }, '1 caso in attesa.', '1 case waiting.', 'waiting'],
      [{ settings: on, queued: 2, offline: true }, '2 casi in attesa.', '2 cases waiting.', 'waiting'],
      [{ settings: on, queued: 0, offline: true }, 'Offline: la sync riprenderà automaticamente.',
        'Offline: sync will resume automatically.', 'waiting'],
      [{ settings: { ...on, anonymous_case_last_error: 'http_502' }, queued: 2 },
        'Sync temporaneamente non disponibile.', 'Sync temporarily unavailable.', 'failed'],
      [{ settings: { ...on, anonymous_case_last_sync_at: '2026-03-05T14:07:00.000Z' }, queued: 1 },
        '1 caso in coda per la sync.', '1 case queued for sync.', 'waiting'],
      [{ settings: { ...on, anonymous_case_last_sync_at: 'ieri <b>sera</b> alle 9' } },
        'Ultima sync: ieri <b>sera</b> alle 9', 'Last sync: ieri <b>sera</b> alle 9', 'synced'],
      [{ settings: on }, 'Pronto a sincronizzare non appena un caso è idoneo.',
        'Ready to sync as soon as a case qualifies.', 'muted'],
    ];
    for (const [situation, it, en, tone] of rows) {
      assert.deepEqual(describeSharingStatus(situation, 'it'), { text: it, tone }, it);
      assert.deepEqual(describeSharingStatus(situation, 'en'), { text: en, tone }, en);
    }
  });

  test('last sync time: two-digit day, month, hours and minutes in the local convention', () => {
    const settings = { anonymous_case_sharing_enabled: true, anonymous_case_last_sync_at: '2026-03-05T14:07:00.000Z' };
    const local = new Date(settings.anonymous_case_last_sync_at);
    const pad = (n) => String(n).padStart(2, '0');
    const [day, month, hours, minutes] = [local.getDate(), local.getMonth() + 1, local.getHours(), local.getMinutes()].map(pad);
    assert.equal(describeSharingStatus({ settings }, 'it').text, `Ultima sync: ${day}/${month}, ${hours}:${minutes}`);
    assert.equal(describeSharingStatus({ settings }, 'en').text, `Last sync: ${day}/${month}, ${hours}:${minutes}`);
  });

  test('failure messages by code; unknown codes share one text', () => {
    const rows = [
      ['ingest_not_configured', 'Sync non disponibile: server non configurato.', 'Sync unavailable: server not configured.'],
      ['invalid_ingest_key', 'Sync bloccata: chiave condivisione non valida.', 'Sync blocked: invalid sharing key.'],
      ['invalid_sync_response', 'Sync fallita: risposta server non valida.', 'Sync failed: invalid server response.'],
      ['network_error', 'Offline o server non raggiungibile.', 'Offline or server unreachable.'],
      ['http_500', 'Sync temporaneamente non disponibile.', 'Sync temporarily unavailable.'],
      ['constructor', 'Sync temporaneamente non disponibile.', 'Sync temporarily unavailable.'],
    ];
    for (const [code, it, en] of rows) {
      assert.equal(describeAnonymousSyncError(code, 'it'), it);
      assert.equal(describeAnonymousSyncError(code, 'en'), en);
    }
  });
});

// The page's wrapper over the desktop host's credentials command, against a
// stand-in for the bridge that answers as the host does.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import { hostKeyring } from '../../src/company/host-keyring.js';

const SECRET = 'tok_9b1c-segreto-da-non-mostrare';

// Answers like the host: {available}, {secret}, undefined, or a rejection
// with the host's error text.
function fakeHost({ available = true, refuse = null } = {}) {
  const kept = new Map();
  const calls = [];
  const invoke = async (name, args) => {
    calls.push([name, args]);
    if (name !== 'credentials') throw 'unknown command: ' + name;
    if (args.action === 'available') {
      if (available instanceof Error) throw available.message;
      return { available };
    }
    if (refuse) throw refuse;
    if (args.action === 'store') kept.set(args.name, args.secret);
    if (args.action === 'lookup') return { secret: kept.has(args.name) ? kept.get(args.name) : null };
    if (args.action === 'clear') kept.delete(args.name);
    return undefined;
  };
  return { kept, calls, host: { core: { invoke } } };
}

function install(host) {
  globalThis.window = host === undefined ? {} : { __KALVIRA_HOST__: host };
}

afterEach(() => { delete globalThis.window; });

describe('hostKeyring', () => {
  test('is null without a usable host or when the host has no keyring', async () => {
    const cases = [
      ['no window', null],
      ['no host', undefined],
      ['no invoke', { core: {} }],
      ['keyring not answering', fakeHost({ available: false }).host],
      ['odd answer', { core: { invoke: async () => ({ available: 'yes' }) } }],
      ['older host without the command', { core: { invoke: async () => { throw 'unknown command: credentials'; } } }],
      ['invoke throws synchronously', { core: { invoke: () => { throw new Error('bridge gone'); } } }],
    ];
    for (const [label, host] of cases) {
      if (host === null) delete globalThis.window; else install(host);
      assert.equal(await hostKeyring(), null, label);
    }
  });

  test('stores, looks up and clears through the credentials command', async () => {
    const fake = fakeHost();
    install(fake.host);
    const keyring = await hostKeyring();
    assert.equal(await keyring.lookup('token'), null);
    assert.equal(await keyring.store('token', SECRET), undefined);
    await keyring.store('chiave_e2e', 'AAAA');
    assert.equal(await keyring.lookup('token'), SECRET);
    assert.equal(await keyring.clear('token'), undefined);
    assert.equal(await keyring.lookup('token'), null);
    assert.equal(await keyring.lookup('chiave_e2e'), 'AAAA');
    assert.deepEqual(fake.calls.slice(0, 3), [
      ['credentials', { action: 'available' }],
      ['credentials', { action: 'lookup', name: 'token' }],
      ['credentials', { action: 'store', name: 'token', secret: SECRET }],
    ]);
    assert.deepEqual(fake.calls[5], ['credentials', { action: 'clear', name: 'token' }]);
  });

  test('bad names and secrets are refused before the host is asked', async () => {
    const fake = fakeHost();
    install(fake.host);
    const keyring = await hostKeyring();
    const asked = fake.calls.length;
    const bad = [
      () => keyring.store('password', SECRET),
      () => keyring.store('token', ''),
      () => keyring.store('token', 42),
      () => keyring.store('token'),
      () => keyring.lookup('TOKEN'),
      () => keyring.clear(undefined),
    ];
    for (const attempt of bad) {
      await assert.rejects(attempt, (err) => err.name === 'HostKeyringError' && !err.message.includes(SECRET));
    }
    assert.equal(fake.calls.length, asked);
  });

  test("the host's refusals become errors that never show the secret", async () => {
    const fake = fakeHost({ refuse: `credentials: the keyring failed while storing a secret ${SECRET}` });
    install(fake.host);
    const keyring = await hostKeyring();
    const logged = [];
    const saved = { ...console };
    for (const level of ['log', 'info', 'warn', 'error', 'debug']) console[level] = (...args) => logged.push(args);
    try {
      for (const attempt of [() => keyring.store('token', SECRET), () => keyring.lookup('token'), () => keyring.clear('token')]) {
        await assert.rejects(attempt, (err) => {
          assert.match(err.message, /^keyring: credentials: the keyring failed/);
          return err.name === 'HostKeyringError';
        });
      }
      await assert.rejects(() => keyring.store('token', SECRET), (err) => !err.message.includes(SECRET));
    } finally {
      Object.assign(console, saved);
    }
    assert.deepEqual(logged, []);
  });
});

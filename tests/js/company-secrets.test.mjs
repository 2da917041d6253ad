// Where the company token and end-to-end key are kept: the keyring when the
// desktop has one, the page's sealed store otherwise, never Web Storage.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createSecretStore } from '../../src/company/secret-store.js';
import { IDENTITY_KEY, loadIdentity, publicIdentity, saveIdentity, clearIdentity } from '../../src/company/identity.js';

function memoryStorage(entries = {}) {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => map.set(k, String(v)),
    removeItem: (k) => map.delete(k),
    map,
  };
}

function memorySecrets() {
  const map = new Map();
  return {
    map,
    store: async (name, secret) => { map.set(name, secret); },
    lookup: async (name) => map.get(name) ?? null,
    clear: async (name) => { map.delete(name); },
  };
}

const SECRETS = { token: 'tok-123', chiave_e2e: Buffer.alloc(32, 1).toString('base64') };
const PUBLIC = {
  url: 'https://relay.example/api/sync-v2',
  company_id: '11111111-2222-4333-8444-555555555555',
  installation_id: '66666666-7777-4888-9999-aaaaaaaaaaaa',
  device_id: 'bbbbbbbb-cccc-4ddd-8eee-ffffffffffff',
  abbinato_il: '2026-12-16T10:00:00.000Z',
};

describe('secret store', () => {
  test('with a keyring the secrets go there and the local store is emptied; without one they stay local', async () => {
    for (const withRing of [true, false]) {
      const ring = memorySecrets();
      const local = { ...memorySecrets(), forgotten: 0 };
      local.map.set('token', 'older');
      local.forget = async () => { local.forgotten += 1; local.map.clear(); };
      const store = createSecretStore({ keyring: async () => (withRing ? ring : null), local });
      await store.store(SECRETS);
      const holder = withRing ? ring : local;
      assert.deepEqual(Object.fromEntries(holder.map), SECRETS, `keyring ${withRing}`);
      assert.deepEqual(await store.load(), SECRETS);
      if (withRing) assert.equal(local.map.size, 0);
      await store.clear();
      assert.equal(ring.map.size + local.map.size, 0);
      assert.equal(await store.load(), null);
    }
  });

  test('secrets kept locally before a keyring appeared are still found', async () => {
    const ring = memorySecrets();
    const local = memorySecrets();
    await createSecretStore({ keyring: async () => null, local }).store(SECRETS);
    assert.deepEqual(await createSecretStore({ keyring: async () => ring, local }).load(), SECRETS);
  });

  test('a keyring that refuses leaves the secrets to the local store', async () => {
    const refusing = {
      store: async () => { throw new Error('locked'); },
      lookup: async () => { throw new Error('locked'); },
      clear: async () => {},
    };
    const local = memorySecrets();
    const store = createSecretStore({ keyring: async () => refusing, local });
    await store.store(SECRETS);
    assert.deepEqual(Object.fromEntries(local.map), SECRETS);
    assert.deepEqual(await store.load(), SECRETS);
  });

  test('one secret missing means no secrets', async () => {
    const local = memorySecrets();
    local.map.set('token', 'tok');
    assert.equal(await createSecretStore({ keyring: async () => null, local }).load(), null);
  });
});

describe('identity record', () => {
  const keeper = () => createSecretStore({ keyring: async () => null, local: memorySecrets() });

  test('saving keeps only the public fields in Web Storage', async () => {
    const storage = memoryStorage();
    const secrets = keeper();
    await saveIdentity(storage, secrets, { ...PUBLIC, ...SECRETS });
    const stored = storage.getItem(IDENTITY_KEY);
    assert.deepEqual(JSON.parse(stored), PUBLIC);
    assert.equal(stored.includes(SECRETS.token) || stored.includes(SECRETS.chiave_e2e), false);
    assert.deepEqual(await loadIdentity(storage, secrets), { ...PUBLIC, ...SECRETS });
  });

  test('a record that carries its secrets is read, and its secrets are moved out of Web Storage', async () => {
    const storage = memoryStorage({ [IDENTITY_KEY]: JSON.stringify({ ...PUBLIC, ...SECRETS }) });
    const secrets = keeper();
    assert.deepEqual(await loadIdentity(storage, secrets), { ...PUBLIC, ...SECRETS });
    assert.deepEqual(JSON.parse(storage.getItem(IDENTITY_KEY)), PUBLIC);
    assert.deepEqual(await secrets.load(), SECRETS);
    assert.deepEqual(await loadIdentity(storage, secrets), { ...PUBLIC, ...SECRETS });
  });

  test('a record with half its secrets is not paired and loses the half it had', async () => {
    const storage = memoryStorage({ [IDENTITY_KEY]: JSON.stringify({ ...PUBLIC, token: SECRETS.token }) });
    assert.equal(await loadIdentity(storage, keeper()), null);
    assert.deepEqual(JSON.parse(storage.getItem(IDENTITY_KEY)), PUBLIC);
  });

  test('when the secret store cannot take them, an old record keeps working as it is', async () => {
    const record = JSON.stringify({ ...PUBLIC, ...SECRETS });
    const storage = memoryStorage({ [IDENTITY_KEY]: record });
    const broken = { store: async () => { throw new Error('archivio_non_disponibile'); }, load: async () => null, clear: async () => {} };
    assert.deepEqual(await loadIdentity(storage, broken), { ...PUBLIC, ...SECRETS });
    assert.equal(storage.getItem(IDENTITY_KEY), record);
  });

  test('unreadable or incomplete records mean not paired', async () => {
    const rows = [
      ['absent', {}],
      ['not JSON', { [IDENTITY_KEY]: '{oops' }],
      ['a list', { [IDENTITY_KEY]: '[]' }],
      ['public fields only, no secrets kept', { [IDENTITY_KEY]: JSON.stringify(PUBLIC) }],
      ['an empty token in the record', { [IDENTITY_KEY]: JSON.stringify({ ...PUBLIC, ...SECRETS, token: '' }) }],
    ];
    for (const [label, entries] of rows) {
      assert.equal(await loadIdentity(memoryStorage(entries), keeper()), null, label);
    }
  });

  test('clearing removes the record and the secrets; the public view never carries a secret', async () => {
    const storage = memoryStorage();
    const secrets = keeper();
    await saveIdentity(storage, secrets, { ...PUBLIC, ...SECRETS });
    assert.deepEqual(publicIdentity(await loadIdentity(storage, secrets)), PUBLIC);
    await clearIdentity(storage, secrets);
    assert.equal(storage.getItem(IDENTITY_KEY), null);
    assert.equal(await secrets.load(), null);
  });
});

// Where the company token and the end-to-end key live. The desktop host's
// keyring when it has one; otherwise this page's own store: a
// non-extractable AES-GCM key kept in IndexedDB seals each secret, and only
// the sealed bytes are stored beside it. Script on the page can use the key
// but never read it out, and nothing secret ever reaches Web Storage, which
// is plain text on disk and readable by any script of the origin.
import { hostKeyring } from './host-keyring.js';
import { openDatabase, withStore } from './idb.js';
import { STORAGE_KEYS } from '../interventions/store/storage-keys.js';

export const SECRET_NAMES = Object.freeze(['token', 'chiave_e2e']);
const STORE = 'voci';
const SEALING_KEY = 'chiave_locale';

const openSecrets = () => openDatabase(STORAGE_KEYS.aziendaSegreti, 1, (db) => {
  if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE);
});

const read = (name) => withStore(openSecrets, STORE, 'readonly', (store) => store.get(name));
const write = (name, value) => withStore(openSecrets, STORE, 'readwrite', (store) => store.put(value, name));

async function sealingKey(create) {
  const existing = await read(SEALING_KEY);
  if (existing || !create) return existing ?? null;
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
  await write(SEALING_KEY, key);
  return key;
}

// The secret's name is the additional data: a sealed token can never be
// passed off as the end-to-end key.
const sealParams = (name, iv) => ({ name: 'AES-GCM', iv, additionalData: new TextEncoder().encode(name) });

export const localSecretStore = Object.freeze({
  async store(name, secret) {
    const key = await sealingKey(true);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt(sealParams(name, iv), key, new TextEncoder().encode(secret));
    await write(name, { iv, sealed: new Uint8Array(sealed) });
  },
  async lookup(name) {
    const [key, entry] = await Promise.all([sealingKey(false), read(name)]);
    if (!key || !entry) return null;
    try {
      const plain = await crypto.subtle.decrypt(sealParams(name, entry.iv), key, entry.sealed);
      return new TextDecoder().decode(plain);
    } catch {
      return null;
    }
  },
  async clear(name) {
    await withStore(openSecrets, STORE, 'readwrite', (store) => store.delete(name));
  },
  // Forgetting the sealing key too makes any copy of the sealed bytes left
  // on disk useless.
  async forget() {
    await withStore(openSecrets, STORE, 'readwrite', (store) => store.clear());
  },
});

// { store(secrets), load() → { token, chiave_e2e } | null, clear() } over
// the keyring when there is one, the local store otherwise. Reads fall back
// to the local store, which holds what was paired while no keyring ran.
export function createSecretStore({ keyring = hostKeyring, local = localSecretStore } = {}) {
  return Object.freeze({
    // A keyring that refuses (locked, its service gone) leaves the secrets
    // to the local store rather than failing the pairing.
    async store(secrets) {
      const ring = await keyring().catch(() => null);
      if (ring) {
        try {
          for (const name of SECRET_NAMES) await ring.store(name, secrets[name]);
          await local.forget?.();
          return;
        } catch {
          // fall through to the local store
        }
      }
      for (const name of SECRET_NAMES) await local.store(name, secrets[name]);
    },
    async load() {
      const ring = await keyring().catch(() => null);
      const out = {};
      for (const name of SECRET_NAMES) {
        out[name] = (ring ? await ring.lookup(name).catch(() => null) : null) ?? await local.lookup(name);
        if (!out[name]) return null;
      }
      return out;
    },
    // Both places are emptied even when one of them fails; the failure is
    // reported afterwards.
    async clear() {
      const ring = await keyring().catch(() => null);
      let failure = null;
      if (ring) {
        for (const name of SECRET_NAMES) await ring.clear(name).catch((err) => { failure ??= err; });
      }
      if (local.forget) await local.forget();
      else for (const name of SECRET_NAMES) await local.clear(name);
      if (failure) throw failure;
    },
  });
}

// The pairing identity. Its public fields stay in Web Storage under the
// protocol's key; the token and the end-to-end key go to the secret store.
// A record written by an older client still carries them in Web Storage: it
// is read as it is, its secrets are moved and the record is rewritten
// without them.
import { STORAGE_KEYS } from '../interventions/store/storage-keys.js';
import { SECRET_NAMES } from './secret-store.js';

export const IDENTITY_KEY = STORAGE_KEYS.aziendaIdentita;
export const CONFIG_KEY = STORAGE_KEYS.aziendaConfig;
export const PUBLIC_FIELDS = Object.freeze(['url', 'company_id', 'installation_id', 'device_id', 'abbinato_il']);

function readRecord(storage) {
  try {
    const value = JSON.parse(storage.getItem(IDENTITY_KEY) ?? 'null');
    return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

function publicPart(record) {
  const out = {};
  for (const field of PUBLIC_FIELDS) if (record[field] !== undefined) out[field] = record[field];
  return out;
}

const hasSecrets = (value) => SECRET_NAMES.every((name) => typeof value?.[name] === 'string' && value[name] !== '');

// The full identity (secrets included) or null when not paired. A record
// whose secrets cannot be found any more (a keyring emptied by hand) counts
// as not paired: the device must be paired again.
export async function loadIdentity(storage, secrets) {
  const record = readRecord(storage);
  if (!record) return null;
  if (SECRET_NAMES.some((name) => name in record)) {
    if (!hasSecrets(record)) {
      // Half a pair of secrets pairs nothing: it is not left lying about.
      storage.setItem(IDENTITY_KEY, JSON.stringify(publicPart(record)));
      return null;
    }
    const identity = { ...publicPart(record), token: record.token, chiave_e2e: record.chiave_e2e };
    try {
      await secrets.store(identity);
    } catch {
      // No safer place today: the record keeps working as it is and is
      // moved at a later load.
      return identity;
    }
    storage.setItem(IDENTITY_KEY, JSON.stringify(publicPart(record)));
    return identity;
  }
  const stored = await secrets.load();
  return stored ? { ...publicPart(record), ...stored } : null;
}

// Secrets first: a record in Web Storage always has its secrets behind it.
export async function saveIdentity(storage, secrets, identity) {
  await secrets.store({ token: identity.token, chiave_e2e: identity.chiave_e2e });
  storage.setItem(IDENTITY_KEY, JSON.stringify(publicPart(identity)));
}

export async function clearIdentity(storage, secrets) {
  storage.removeItem(IDENTITY_KEY);
  await secrets.clear();
}

// What the page may show of an identity: never a secret.
export function publicIdentity(identity) {
  return identity ? publicPart(identity) : null;
}

export function readVertical(storage) {
  try {
    const value = JSON.parse(storage.getItem(CONFIG_KEY) ?? 'null');
    return typeof value?.vertical === 'string' ? value.vertical : '';
  } catch {
    return '';
  }
}

// What the console hands over at pairing: the QR text, the relay's pairing
// reply and the decrypted bundle. Everything here arrives from outside, so
// every field is checked before any of it is kept.
import { fromBase64 } from './bytes.js';
import { KEY_BYTES, fail } from './e2e-crypto.js';
import { isUuid } from './envelope.js';

export const RELAY_PATH = '/api/sync-v2';

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

// A relay receives the bearer token, so it must be reached over TLS; plain
// http is accepted only on this machine's loopback. Returns the address
// without trailing slashes.
export function relayBaseUrl(text) {
  const raw = String(text ?? '').trim();
  let url;
  try {
    url = new URL(raw);
  } catch {
    return fail('url_relay_non_valido');
  }
  const secure = url.protocol === 'https:' || (url.protocol === 'http:' && LOOPBACK_HOSTS.has(url.hostname));
  if (!secure || url.username || url.password || url.search || url.hash) fail('url_relay_non_valido');
  return `${url.origin}${url.pathname}`.replace(/\/+$/, '');
}

// The deployment names the relay host; the company protocol lives below a
// fixed path unless the setting already carries one.
export function defaultRelayUrl(setting) {
  const text = String(setting ?? '').trim();
  if (!text) return '';
  try {
    const url = new URL(text);
    const path = url.pathname.replace(/\/+$/, '');
    return `${url.origin}${path || RELAY_PATH}`;
  } catch {
    return '';
  }
}

// The QR shown by the console: JSON with `codice` and optionally `url`.
// Anything else read by the camera (a label, a link) is not a pairing code.
export function parsePairingQr(text) {
  let value;
  try {
    value = JSON.parse(String(text));
  } catch {
    return null;
  }
  if (!value || typeof value !== 'object' || Array.isArray(value)) return null;
  if (typeof value.codice !== 'string' || !value.codice.trim()) return null;
  const out = { codice: value.codice.trim() };
  if (typeof value.url === 'string' && value.url.trim()) out.url = value.url.trim();
  return out;
}

export function checkPairingReply(reply) {
  const ok = reply && typeof reply === 'object'
    && typeof reply.token === 'string' && reply.token.trim() !== ''
    && typeof reply.bundle_ct === 'string' && reply.bundle_ct !== '';
  if (!ok) fail('risposta_pairing_non_valida');
  return { token: reply.token, bundle_ct: reply.bundle_ct };
}

// The decrypted bundle. An optional `scade_il` (ISO 8601) lets a console
// bound the bundle's life on top of the code's own expiry at the relay.
export function checkPairingBundle(bundle, now = new Date()) {
  if (!bundle || typeof bundle !== 'object' || Array.isArray(bundle)) fail('bundle_non_valido');
  const url = relayBaseUrl(bundle.url);
  const key = fromBase64(bundle.chiave_e2e);
  if (!key || key.length !== KEY_BYTES) fail('chiave_e2e_deve_essere_32_byte');
  for (const field of ['company_id', 'installation_id']) {
    if (!isUuid(bundle[field])) fail(`${field}_non_valido`);
  }
  if (bundle.scade_il !== undefined) {
    const expiry = Date.parse(bundle.scade_il);
    if (!Number.isFinite(expiry)) fail('bundle_non_valido');
    if (expiry <= now.getTime()) fail('bundle_scaduto');
  }
  return {
    url,
    chiave_e2e: bundle.chiave_e2e.trim(),
    company_id: bundle.company_id.toLowerCase(),
    installation_id: bundle.installation_id.toLowerCase(),
  };
}

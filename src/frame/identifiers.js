// Identifiers and tags for records.
import { normalizeText } from '../knowledge/normalize.js';

const UUID_LENGTH = 36;
const MAX_TAG_LENGTH = 40;

// Older web-views lack randomUUID; the fallback keeps the same length so
// stored ids look alike, though it is only unique, not a version-4 UUID.
export function createUuid(cryptoSource = globalThis.crypto) {
  if (typeof cryptoSource?.randomUUID === 'function') return cryptoSource.randomUUID();
  const random = Math.floor(Math.random() * Number.MAX_SAFE_INTEGER).toString(16);
  return `${Date.now()}-${random}`.padEnd(UUID_LENGTH, '0').slice(0, UUID_LENGTH);
}

export function sanitizeTag(value) {
  return normalizeText(value)
    .replace(/[^a-z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '')
    .slice(0, MAX_TAG_LENGTH);
}

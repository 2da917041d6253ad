// JSON values under one Web Storage key: a missing, damaged or unreadable
// value is the empty value of its shape, and a write replaces it whole.

function readParsed(key) {
  try {
    const raw = globalThis.localStorage?.getItem(key);
    return raw == null ? undefined : JSON.parse(raw);
  } catch {
    return undefined;
  }
}

export function readStoredList(key) {
  const value = readParsed(key);
  return Array.isArray(value) ? value : [];
}

export function readStoredRecord(key) {
  const value = readParsed(key);
  return value && typeof value === 'object' && !Array.isArray(value) ? value : {};
}

// A refused write (storage full) reaches the caller.
export function writeStoredJson(key, value) {
  globalThis.localStorage.setItem(key, JSON.stringify(value));
}

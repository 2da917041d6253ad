// JSON values under one Web Storage key: a missing, damaged or unreadable
// value is the empty value of its shape, and a write replaces it whole.

// The stored text itself; null when there is none or storage refuses.
export function readStoredText(key) {
  try {
    return globalThis.localStorage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function readParsed(key) {
  try {
    const raw = readStoredText(key);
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
  writeStoredText(key, JSON.stringify(value));
}

export function writeStoredText(key, text) {
  globalThis.localStorage.setItem(key, text);
}

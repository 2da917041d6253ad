// The intervention list in Web Storage, the hours of its duration classes
// and the names of every key the application keeps on the device.
import { interventionsState } from '../state.js';
import { STORAGE_KEYS } from './storage-keys.js';

export { STORAGE_KEYS };

// Duration class → hours. Anything else counts as one hour wherever hours
// are added up.
export const DURATA_MAP = Object.freeze({
  '<30min': 0.5,
  '1h': 1,
  '2h': 2,
  '>4h': 5,
});

// Newest first. There is no copy in memory: every change reads the list,
// edits it and writes it back whole, so two screens never disagree.
// A missing, damaged or unreadable value is an empty history; the next save
// replaces it with a valid list.
export function getInterventi() {
  try {
    const raw = globalThis.localStorage?.getItem(STORAGE_KEYS.interventi);
    if (raw == null) return [];
    const list = JSON.parse(raw);
    return Array.isArray(list) ? list.map(readableRecord) : [];
  } catch {
    return [];
  }
}

const isPlain = (value) => value === null || typeof value !== 'object';

function flatValue(value) {
  if (isPlain(value)) return value;
  if (Array.isArray(value)) return value.every(isPlain) ? value : value.filter(isPlain);
  const members = Object.entries(value);
  return members.every(([, member]) => isPlain(member))
    ? value : Object.fromEntries(members.filter(([, member]) => isPlain(member)));
}

// A record's own lists and objects hold plain values only. A value nested
// deeper (left by an import that did not check its file) would make every
// reader that turns it into text recurse without end and take the history
// and the ranking down with it; readers get such a value with its plain
// members only. Records without one are returned as they are.
export function readableRecord(record) {
  if (isPlain(record)) return record;
  if (Array.isArray(record)) return flatValue(record);
  let copy = null;
  for (const [name, value] of Object.entries(record)) {
    const flat = flatValue(value);
    if (flat !== value) (copy ??= { ...record })[name] = flat;
  }
  return copy ?? record;
}

// Every ranking pass looks at the history; it is given this copy, read
// once after each save instead of parsed again on every pass. Frozen, since
// every reader shares it. Screens that change the list keep reading the
// storage itself, so a save never works from a stale copy.
export function getInterventiSnapshot() {
  interventionsState.historySnapshot ??= Object.freeze(getInterventi());
  return interventionsState.historySnapshot;
}

// The stored text of the list as it is, and putting it back: a save made
// of several writes takes back the first when a later one is refused.
export function readInterventiText() {
  return globalThis.localStorage.getItem(STORAGE_KEYS.interventi);
}

export function restoreInterventiText(raw) {
  interventionsState.historySnapshot = null;
  if (raw === null) globalThis.localStorage.removeItem(STORAGE_KEYS.interventi);
  else globalThis.localStorage.setItem(STORAGE_KEYS.interventi, raw);
}

// A refused write (storage full) is not caught: the screen that saves
// tells the technician the record was not kept.
export function saveInterventi(list) {
  interventionsState.historySnapshot = null;
  globalThis.localStorage.setItem(STORAGE_KEYS.interventi, JSON.stringify(list));
}

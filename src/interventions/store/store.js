// The intervention list in Web Storage, the hours of its duration classes
// and the names of every key the application keeps on the device.
import { prependToListText } from './list-text.js';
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
  return parseInterventi(storedText());
}

function storedText() {
  try {
    return globalThis.localStorage?.getItem(STORAGE_KEYS.interventi) ?? null;
  } catch {
    return null;
  }
}

// The stored text as a list, and whether the text was one.
function parseStored(raw) {
  if (raw == null) return { list: [], isList: false };
  try {
    const list = JSON.parse(raw);
    return Array.isArray(list) ? { list: list.map(readableRecord), isList: true } : { list: [], isList: false };
  } catch {
    return { list: [], isList: false };
  }
}

function parseInterventi(raw) {
  return parseStored(raw).list;
}

const isPlain = (value) => value === null || typeof value !== 'object';

// Every read of the list passes every member of every record through here:
// a record that needs nothing is looked at without allocating anything.
function flatValue(value) {
  if (isPlain(value)) return value;
  if (Array.isArray(value)) return value.every(isPlain) ? value : value.filter(isPlain);
  let plain = true;
  for (const name in value) {
    if (Object.hasOwn(value, name) && !isPlain(value[name])) {
      plain = false;
      break;
    }
  }
  return plain ? value : Object.fromEntries(Object.entries(value).filter(([, member]) => isPlain(member)));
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
  for (const name in record) {
    if (!Object.hasOwn(record, name)) continue;
    const value = record[name];
    const flat = flatValue(value);
    if (flat !== value) (copy ??= { ...record })[name] = flat;
  }
  return copy ?? record;
}

// Every ranking pass, the counters and a save look at the history; they
// share this copy, parsed once per stored text instead of on every pass.
// It is checked against the stored text at every call, so whoever wrote
// the list, nobody works from a stale copy. Frozen, since every reader
// shares it; a screen that edits records reads its own copy (getInterventi).
export function getInterventiSnapshot() {
  const text = storedText();
  const kept = interventionsState.historySnapshot;
  if (kept && kept.text === text) return kept.list;
  const { list, isList } = parseStored(text);
  interventionsState.historySnapshot = { text, list: Object.freeze(list), isList };
  return interventionsState.historySnapshot.list;
}

// A list that is the snapshot with one record in front (a save): the
// stored text takes the record's text in front, and the snapshot follows
// without parsing the older records again.
function addsOneInFront(list, kept) {
  if (!kept?.isList || !Array.isArray(list) || list.length !== kept.list.length + 1) return false;
  for (let i = 0; i < kept.list.length; i += 1) {
    if (list[i + 1] !== kept.list[i]) return false;
  }
  return true;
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
  const kept = interventionsState.historySnapshot;
  interventionsState.historySnapshot = null;
  const inFront = addsOneInFront(list, kept) ? prependToListText(kept.text, list[0]) : null;
  globalThis.localStorage.setItem(STORAGE_KEYS.interventi, inFront ?? JSON.stringify(list));
  if (inFront === null) return;
  const added = readableRecord(JSON.parse(JSON.stringify(list[0])));
  interventionsState.historySnapshot = { text: inFront, list: Object.freeze([added, ...kept.list]), isList: true };
}

// The local queue of anonymous cases, `kalvira_anonymous_cases`, newest
// first. Like the intervention list it has no copy in memory: every change
// reads it, edits it and writes it back whole.
import { STORAGE_KEYS } from '../store/store.js';
import { CASE_STATES } from './constants.js';
import { prependToListText } from '../store/list-text.js';
import { interventionsState } from '../state.js';
import {
  readStoredList, readStoredText, writeStoredJson, writeStoredText,
} from './stored-json.js';

export function getAnonymousCases() {
  return readStoredList(STORAGE_KEYS.anonymousCases);
}

export function saveAnonymousCases(list) {
  writeStoredJson(STORAGE_KEYS.anonymousCases, list);
}

function isCase(value) {
  return value !== null && typeof value === 'object';
}

function sameId(a, b) {
  return a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);
}

// One case per intervention: building it again overlays the new fields on
// the stored case, in place; otherwise it goes to the front. Returns the
// stored case.
export function upsertAnonymousCaseRecord(caseRecord) {
  if (addNewCaseInFront(caseRecord)) return caseRecord;
  const list = getAnonymousCases();
  const existing = list.find((item) => isCase(item)
    && sameId(item.source_intervento_id, caseRecord.source_intervento_id));
  let stored = caseRecord;
  if (existing) {
    stored = Object.assign(existing, caseRecord);
  } else {
    list.unshift(caseRecord);
  }
  saveAnonymousCases(list);
  interventionsState.casesTextWritten = readStoredText(STORAGE_KEYS.anonymousCases);
  return stored;
}

// An id that JSON writes as it is: the stored text holds it, in some
// case, wherever a stored case has it.
const VERBATIM_ID = /^[\w.:-]+$/;

// The usual save: the case of a new intervention, whose id the stored
// queue does not hold, goes to the front of the text written last time
// (so known to be a list) without parsing the queue. Anything else, or a
// queue someone else has written since, takes the way above.
function addNewCaseInFront(caseRecord) {
  const written = interventionsState.casesTextWritten;
  if (written === null || !isCase(caseRecord)) return false;
  const text = readStoredText(STORAGE_KEYS.anonymousCases);
  if (text !== written) return false;
  const id = caseRecord.source_intervento_id;
  if (id !== null && id !== undefined && (!VERBATIM_ID.test(String(id)) || text.includes(String(id)))) return false;
  const next = prependToListText(text, caseRecord);
  if (next === null) return false;
  writeStoredText(STORAGE_KEYS.anonymousCases, next);
  interventionsState.casesTextWritten = next;
  return true;
}

export function getQueuedCases(list = getAnonymousCases()) {
  return list.filter((item) => isCase(item) && item.state === CASE_STATES.queued);
}

// Switching sharing on releases the cases that were waiting for it.
// Blocked cases stay blocked: they are never validated again.
export function queueReadyLocalCases() {
  const list = getAnonymousCases();
  let changed = 0;
  for (const item of list) {
    if (isCase(item) && item.state === CASE_STATES.readyLocal) {
      item.state = CASE_STATES.queued;
      changed += 1;
    }
  }
  saveAnonymousCases(list);
  return changed;
}

// Marks shared the cases the server accepted among those this attempt
// sent; an id the server names but that was not sent changes nothing, so a
// blocked case can never turn into a shared one.
export function markCasesShared(sentIds, acceptedIds, syncedAt) {
  const sent = new Set(sentIds.map(String));
  const accepted = new Set(acceptedIds.map(String));
  const list = getAnonymousCases();
  for (const item of list) {
    if (!isCase(item)) continue;
    const id = String(item.id);
    if (!sent.has(id) || !accepted.has(id)) continue;
    item.state = CASE_STATES.shared;
    item.synced_at = syncedAt;
    item.sync_result = 'ok';
  }
  saveAnonymousCases(list);
}

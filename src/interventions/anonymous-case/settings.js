// The user's sharing settings, `kalvira_settings`.
import { STORAGE_KEYS } from '../store/store.js';
import { readStoredRecord, writeStoredJson } from './stored-json.js';

export function getAnonymousCaseSettings() {
  return readStoredRecord(STORAGE_KEYS.settings);
}

export function saveAnonymousCaseSettings(settings) {
  writeStoredJson(STORAGE_KEYS.settings, settings);
}

// Overlays the given fields on the stored record, writes it and returns it.
export function patchAnonymousCaseSettings(fields) {
  const settings = { ...getAnonymousCaseSettings(), ...fields };
  saveAnonymousCaseSettings(settings);
  return settings;
}

// Off unless the user turned it on: a stored "true" text or 1 is not a yes.
export function isAnonymousSharingEnabled(settings = getAnonymousCaseSettings()) {
  return settings.anonymous_case_sharing_enabled === true;
}

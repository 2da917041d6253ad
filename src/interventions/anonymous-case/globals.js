// The case-sharing names the page's inline handlers and the other screens reach
// on the global object (the closing form, history and backup call them).
import { getAnonymousCases, saveAnonymousCases, upsertAnonymousCaseRecord } from './case-store.js';
import { sanitizeModelFamily } from './cleaning.js';
import {
  ANONYMOUS_CASE_DOMAIN, ANONYMOUS_CASE_SCHEMA_VERSION, ANONYMOUS_SYNC_DELAY_MS,
} from './constants.js';
import { buildAnonymousCasePayload } from './payload.js';
import { buildAnonymousCaseRecord } from './case-record.js';
import { describeAnonymousSyncError } from './messages.js';
import {
  getAnonymousCaseSettings, isAnonymousSharingEnabled, patchAnonymousCaseSettings,
} from './settings.js';
import { getAnonymousCaseSyncConfig, syncAnonymousCases } from './sync.js';
import { findAnonymousCasePrivacyIssues, validateAnonymousCasePayload } from './validation.js';
import {
  rememberAnonymousSyncError, runAnonymousCaseSync, scheduleAnonymousCaseSync, toggleAnonymousSharing,
  updateSharingStatusUI,
} from '../sharing.js';

export const ANONYMOUS_CASE_FUNCTIONS = {
  buildAnonymousCaseRecord,
  buildAnonymousCasePayload,
  validateAnonymousCasePayload,
  findAnonymousCasePrivacyIssues,
  sanitizeModelFamily,
  upsertAnonymousCaseRecord,
  getAnonymousCases,
  saveAnonymousCases,
  getAnonymousCaseSettings,
  patchAnonymousCaseSettings,
  isAnonymousSharingEnabled,
  getAnonymousCaseSyncConfig,
  syncAnonymousCases,
  runAnonymousCaseSync,
  scheduleAnonymousCaseSync,
  rememberAnonymousSyncError,
  describeAnonymousSyncError,
  toggleAnonymousSharing,
  updateSharingStatusUI,
};

export const ANONYMOUS_CASE_CONSTANTS = {
  ANONYMOUS_CASE_SCHEMA_VERSION,
  ANONYMOUS_CASE_DOMAIN,
  ANONYMOUS_SYNC_DELAY_MS,
};

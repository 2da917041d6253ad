// The sharing names the page's inline handlers and the other screens reach
// on the global object (the closing form, history and backup call them).
import { getAnonymousCases, saveAnonymousCases, upsertAnonymousCaseRecord } from './anonymous-case/case-store.js';
import { sanitizeModelFamily } from './anonymous-case/cleaning.js';
import {
  ANONYMOUS_CASE_DOMAIN, ANONYMOUS_CASE_SCHEMA_VERSION, ANONYMOUS_SYNC_DELAY_MS,
} from './anonymous-case/constants.js';
import { buildAnonymousCasePayload } from './anonymous-case/payload.js';
import { buildAnonymousCaseRecord } from './anonymous-case/case-record.js';
import { describeAnonymousSyncError } from './anonymous-case/messages.js';
import {
  getAnonymousCaseSettings, isAnonymousSharingEnabled, patchAnonymousCaseSettings,
} from './anonymous-case/settings.js';
import { getAnonymousCaseSyncConfig, syncAnonymousCases } from './anonymous-case/sync.js';
import { findAnonymousCasePrivacyIssues, validateAnonymousCasePayload } from './anonymous-case/validation.js';
import {
  rememberAnonymousSyncError, runAnonymousCaseSync, scheduleAnonymousCaseSync, toggleAnonymousSharing,
  updateSharingStatusUI,
} from './sharing.js';

export const INTERVENTIONS_SHARING_FUNCTIONS = {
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

export const INTERVENTIONS_SHARING_CONSTANTS = {
  ANONYMOUS_CASE_SCHEMA_VERSION,
  ANONYMOUS_CASE_DOMAIN,
  ANONYMOUS_SYNC_DELAY_MS,
};

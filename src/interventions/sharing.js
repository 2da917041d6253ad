// Anonymous case sharing as the rest of the page sees it: the switch, the
// delayed sync attempts and what a failed attempt leaves behind.
import { toast } from '../frame/toast.js';
import { sanitizeText } from '../knowledge/text.js';
import { queueReadyLocalCases } from './anonymous-case/case-store.js';
import { ANONYMOUS_SYNC_DELAY_MS } from './anonymous-case/constants.js';
import { describeAnonymousSyncError, NETWORK_ERROR, SHARING_TOASTS } from './anonymous-case/messages.js';
import {
  getAnonymousCaseSettings, isAnonymousSharingEnabled, patchAnonymousCaseSettings,
} from './anonymous-case/settings.js';
import { updateSharingStatusUI } from './anonymous-case/status-line.js';
import { syncAnonymousCases } from './anonymous-case/sync.js';

export { updateSharingStatusUI };

// Codes come from the server; a long one is cut before it is stored.
const MAX_ERROR_CODE_LENGTH = 80;

// Stores the failure and refreshes the status line. The toast is for news
// only: the same failure again, or being offline, shows nothing.
export function rememberAnonymousSyncError(code, { notify = toast } = {}) {
  const stored = sanitizeText(code, MAX_ERROR_CODE_LENGTH) || NETWORK_ERROR;
  const previous = getAnonymousCaseSettings().anonymous_case_last_error;
  patchAnonymousCaseSettings({ anonymous_case_last_error: stored });
  updateSharingStatusUI();
  if (stored !== previous && stored !== NETWORK_ERROR) notify(describeAnonymousSyncError(stored));
}

function failureCode(err) {
  return typeof err?.code === 'string' ? err.code : '';
}

// One attempt whose failure is recorded. Resolves with the attempt's result,
// or null when it failed.
export async function runAnonymousCaseSync(options = {}) {
  try {
    return await syncAnonymousCases(options);
  } catch (err) {
    rememberAnonymousSyncError(failureCode(err), options);
    return null;
  }
}

// A one-shot attempt after `delayMs`; nothing at all while sharing is off.
// No retry follows a failure: the next trigger tries again.
export function scheduleAnonymousCaseSync(delayMs = 0, options = {}) {
  if (!isAnonymousSharingEnabled()) return;
  setTimeout(() => {
    runAnonymousCaseSync(options);
  }, Math.max(0, Number(delayMs) || 0));
}

function switchState() {
  return Boolean(globalThis.document?.getElementById('sharing-toggle')?.checked);
}

// The switch's change handler; `enabled` is its new state (read from the
// switch when not given).
export function toggleAnonymousSharing(enabled = switchState(), { notify = toast } = {}) {
  const on = enabled === true;
  try {
    patchAnonymousCaseSettings({ anonymous_case_sharing_enabled: on, anonymous_case_last_error: '' });
    if (on) queueReadyLocalCases();
  } catch (err) {
    // Storage refused the change: the switch goes back to what is stored,
    // and the technician is told why it did.
    console.error('Sharing setting not saved', err);
    updateSharingStatusUI();
    notify(SHARING_TOASTS.notSaved);
    return;
  }
  updateSharingStatusUI();
  if (on) {
    scheduleAnonymousCaseSync(ANONYMOUS_SYNC_DELAY_MS.switchedOn, { notify });
    notify(SHARING_TOASTS.on);
  } else {
    notify(SHARING_TOASTS.off);
  }
}

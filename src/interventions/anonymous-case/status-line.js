// The sharing switch `sharing-toggle` and its status line `sharing-status`
// in the settings panel of the home screen.
import { getCurrentLocale } from '../../frame/i18n.js';
import { languageState } from '../../base/language.js';
import { getQueuedCases } from './case-store.js';
import { describeAnonymousSyncError, statusText } from './messages.js';
import { getAnonymousCaseSettings, isAnonymousSharingEnabled } from './settings.js';

// Tone → colour of the theme.
export const STATUS_COLOURS = {
  muted: 'var(--text2)',
  waiting: 'var(--amber)',
  failed: 'var(--red)',
  synced: 'var(--green)',
};

const LAST_SYNC_FORMAT = { day: '2-digit', month: '2-digit', hour: '2-digit', minute: '2-digit' };

// The moments this module stores. The web-view's date parser also reads
// loose texts ("x 1 y" is a date to it), so only this form counts as one.
const ISO_MOMENT = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?:Z|[+-]\d{2}:\d{2})$/;

// Local day, month, hours and minutes; a stored value that is not a date is
// shown as it is.
export function formatLastSync(value, lang = languageState.currentLang) {
  const text = String(value);
  const date = new Date(text);
  if (!ISO_MOMENT.test(text) || Number.isNaN(date.getTime())) return text;
  return date.toLocaleString(getCurrentLocale(lang), LAST_SYNC_FORMAT);
}

function hasText(value) {
  return typeof value === 'string' ? value !== '' : value !== null && value !== undefined;
}

// The first situation that applies decides the sentence and its tone.
export function describeSharingStatus(situation = {}, lang = languageState.currentLang) {
  const { settings = {}, queued = 0, offline = false } = situation;
  if (!isAnonymousSharingEnabled(settings)) return { text: statusText('disabled', lang), tone: 'muted' };
  if (offline && queued > 0) return { text: statusText('offlineWaiting', lang, queued), tone: 'waiting' };
  if (offline) return { text: statusText('offlineIdle', lang), tone: 'waiting' };
  if (hasText(settings.anonymous_case_last_error)) {
    return { text: describeAnonymousSyncError(settings.anonymous_case_last_error, lang), tone: 'failed' };
  }
  if (queued > 0) return { text: statusText('queued', lang, queued), tone: 'waiting' };
  if (hasText(settings.anonymous_case_last_sync_at)) {
    const time = formatLastSync(settings.anonymous_case_last_sync_at, lang);
    return { text: statusText('lastSync', lang, time), tone: 'synced' };
  }
  return { text: statusText('ready', lang), tone: 'muted' };
}

export function isDeviceOffline() {
  return globalThis.navigator?.onLine === false;
}

// Shows the stored switch state and the current status. The line is set as
// text: nothing stored or received ever becomes markup in it.
export function updateSharingStatusUI() {
  const doc = globalThis.document;
  if (!doc) return;
  const settings = getAnonymousCaseSettings();
  const toggle = doc.getElementById('sharing-toggle');
  if (toggle) toggle.checked = isAnonymousSharingEnabled(settings);
  const line = doc.getElementById('sharing-status');
  if (!line) return;
  const { text, tone } = describeSharingStatus({
    settings,
    queued: getQueuedCases().length,
    offline: isDeviceOffline(),
  });
  line.textContent = text;
  line.style.color = STATUS_COLOURS[tone];
  line.dataset.tone = tone;
}

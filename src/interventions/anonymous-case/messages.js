// What the technician reads about sharing, in both interface languages.
import { DEFAULT_LANG } from '../../base/languages.js';
import { languageState } from '../../base/language.js';

export const NETWORK_ERROR = 'network_error';

export const SYNC_ERROR_MESSAGES = {
  ingest_not_configured: {
    it: 'Sync non disponibile: server non configurato.',
    en: 'Sync unavailable: server not configured.',
  },
  invalid_ingest_key: {
    it: 'Sync bloccata: chiave condivisione non valida.',
    en: 'Sync blocked: invalid sharing key.',
  },
  invalid_sync_response: {
    it: 'Sync fallita: risposta server non valida.',
    en: 'Sync failed: invalid server response.',
  },
  [NETWORK_ERROR]: {
    it: 'Offline o server non raggiungibile.',
    en: 'Offline or server unreachable.',
  },
};

// Any code the server invents gets this text: the code itself is never
// shown.
export const OTHER_SYNC_ERROR_MESSAGE = {
  it: 'Sync temporaneamente non disponibile.',
  en: 'Sync temporarily unavailable.',
};

// Written in Italian only; they carry no English.
export const SHARING_TOASTS = {
  on: 'Condivisione anonima attivata',
  off: 'Condivisione anonima disattivata',
  notSaved: 'Impostazione non salvata: spazio di archiviazione esaurito. Elimina vecchi interventi per liberare spazio.',
};

function inLang(texts, lang) {
  return texts[lang] ?? texts[DEFAULT_LANG];
}

export function describeAnonymousSyncError(code, lang = languageState.currentLang) {
  const key = String(code ?? '');
  const texts = Object.hasOwn(SYNC_ERROR_MESSAGES, key) ? SYNC_ERROR_MESSAGES[key] : OTHER_SYNC_ERROR_MESSAGE;
  return inLang(texts, lang);
}

// The status line's sentences; those with a count take N.
export const STATUS_TEXTS = {
  disabled: { it: () => 'Condivisione anonima disattivata.', en: () => 'Anonymous sharing disabled.' },
  offlineWaiting: {
    it: (n) => `${n} ${n === 1 ? 'caso' : 'casi'} in attesa.`,
    en: (n) => `${n} ${n === 1 ? 'case' : 'cases'} waiting.`,
  },
  offlineIdle: {
    it: () => 'Offline: la sync riprenderà automaticamente.',
    en: () => 'Offline: sync will resume automatically.',
  },
  queued: {
    it: (n) => `${n} ${n === 1 ? 'caso' : 'casi'} in coda per la sync.`,
    en: (n) => `${n} ${n === 1 ? 'case' : 'cases'} queued for sync.`,
  },
  lastSync: { it: (time) => `Ultima sync: ${time}`, en: (time) => `Last sync: ${time}` },
  ready: {
    it: () => 'Pronto a sincronizzare non appena un caso è idoneo.',
    en: () => 'Ready to sync as soon as a case qualifies.',
  },
};

export function statusText(name, lang, value) {
  return inLang(STATUS_TEXTS[name], lang)(value);
}

// Localisation entry points the frame relies on. Until localisation lands
// the page stays in the language it is written in.

const LANG_STORAGE_KEY = 'orbelin_lang';
const KNOWN_LANGS = ['it', 'en'];

// Provisional: only the stored choice is honoured; device languages are
// consulted once localisation lands.
export function getInitialLang() {
  try {
    const stored = String(globalThis.localStorage?.getItem(LANG_STORAGE_KEY) ?? '').toLowerCase();
    if (KNOWN_LANGS.includes(stored)) return stored;
  } catch {
    // Storage may be unavailable; the default applies.
  }
  return 'it';
}

// Placeholders until localisation lands.
export function initLangSelector() {}
export function initTranslationObserver() {}
export function applyTranslations() {}
export function queueTranslationPass() {}

// The languages of the interface and the knowledge base, in selector order.
// Italian is the language the page and the root data files are written in,
// and the last resort of every lookup.
export const AVAILABLE_LANGS = [
  { code: 'it', label: 'Italiano', flag: '\u{1F1EE}\u{1F1F9}' },
  { code: 'en', label: 'English', flag: '\u{1F1EC}\u{1F1E7}' },
];

export const DEFAULT_LANG = 'it';
export const LANG_STORAGE_KEY = 'orbelin_lang';

export function isKnownLang(code) {
  return AVAILABLE_LANGS.some((lang) => lang.code === code);
}

export function findLang(code) {
  return AVAILABLE_LANGS.find((lang) => lang.code === code) ?? null;
}

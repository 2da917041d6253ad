// The language rules that need nothing but the language list: which
// language the page starts in and where a data file of a language lives.
// Kept apart from the interface texts so that the first script of the page
// can use them before the main bundle has arrived.
import { AVAILABLE_LANGS, DEFAULT_LANG, LANG_STORAGE_KEY, isKnownLang } from './languages.js';

// A storage that cannot be read (blocked, or a value that is not a
// language) counts as no choice at all.
function storedLang(storage) {
  try {
    const value = String((storage ?? globalThis.localStorage)?.getItem(LANG_STORAGE_KEY) ?? '').toLowerCase();
    return isKnownLang(value) ? value : null;
  } catch {
    return null;
  }
}

// "en-US", "en" and "EN-gb" all mean English.
function deviceLang(languages) {
  const list = Array.isArray(languages) ? languages : [];
  for (const tag of list) {
    const code = String(tag ?? '').slice(0, 2).toLowerCase();
    if (isKnownLang(code)) return code;
  }
  return null;
}

// The stored choice, then the device's languages in order of preference,
// then the language the page is written in. Both sources can be passed in;
// by default they are the page's own.
export function getInitialLang({ storage, languages } = {}) {
  return storedLang(storage) ?? firstStartLang({ languages });
}

// The language a first start takes, with no choice stored: the device's,
// then the page's. It reads no storage, so the page's first script can
// guess with it before the origin's storage is loaded.
export function firstStartLang({ languages } = {}) {
  const device = languages ?? globalThis.navigator?.languages ?? [globalThis.navigator?.language];
  return deviceLang(device) ?? DEFAULT_LANG;
}

// Folders whose root holds the Italian files and a sub-folder per other
// language; any other "data/" folder holds one file for every language.
const PER_LANGUAGE_FOLDER = new RegExp(
  `^data/(domains|learn|reference_cards)/(?:(?:${AVAILABLE_LANGS.map((l) => l.code).join('|')})/)?`,
);

// The path of `basePath` in `lang`. Kept free of fetching so that the
// knowledge-base reader can compare it with the path as written and fall
// back to the latter.
export function localizedPath(basePath, lang) {
  const path = String(basePath ?? '');
  const folder = PER_LANGUAGE_FOLDER.exec(path);
  if (folder) {
    const rest = path.slice(folder[0].length);
    return lang === DEFAULT_LANG ? `data/${folder[1]}/${rest}` : `data/${folder[1]}/${lang}/${rest}`;
  }
  if (lang === DEFAULT_LANG || path.startsWith('data/')) return path;
  const slash = path.indexOf('/');
  // A bare file name has no folder to put the language in.
  if (slash < 0) return path;
  return `${path.slice(0, slash + 1)}${lang}/${path.slice(slash + 1)}`;
}

// Whether `basePath` has a file of its own in each language.
export function isPerLanguagePath(basePath) {
  return AVAILABLE_LANGS.some(({ code }) => localizedPath(basePath, code) !== localizedPath(basePath, DEFAULT_LANG));
}

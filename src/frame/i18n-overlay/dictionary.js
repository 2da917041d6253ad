// The overlay's own rules, kept apart from the page's tables: which
// language it writes and what a text becomes in it.
import { OVERLAY_PAIRS } from './pairs.js';

// Pair sides, in order.
const OVERLAY_LANGS = ['it', 'en'];
const FALLBACK_LANG = 'it';

// `kalvira_lang` lets another Orbelin page on this origin steer the
// overlay; the application itself only writes `orbelin_lang`.
const OVERLAY_STORAGE_KEYS = ['kalvira_lang', 'orbelin_lang'];

// The first stored choice that names a language, else the document's
// language, else Italian. `readStored` may throw: storage that cannot be
// read counts as empty.
export function resolveOverlayLang(readStored, documentLang) {
  for (const key of OVERLAY_STORAGE_KEYS) {
    let value = null;
    try {
      value = readStored(key);
    } catch {
      value = null;
    }
    if (OVERLAY_LANGS.includes(value)) return value;
  }
  return OVERLAY_LANGS.includes(documentLang) ? documentLang : FALLBACK_LANG;
}

export function overlayKey(text) {
  return text.trim().toLowerCase().replace(/\s+/g, ' ');
}

// The lookup of one language: either side of a pair leads to the side of
// that language. A text that already is a side of that language keeps its
// own pair, so it is never reworded into another pair's wording ("Brand"
// stays "Brand" in Italian although it is also the English of "Marchio").
export function buildOverlayDictionary(lang, pairs = OVERLAY_PAIRS) {
  const side = OVERLAY_LANGS.indexOf(lang);
  const dictionary = new Map();
  for (const pair of pairs) {
    const key = overlayKey(pair[side]);
    if (!dictionary.has(key)) dictionary.set(key, pair[side]);
  }
  for (const pair of pairs) {
    for (const text of pair) {
      const key = overlayKey(text);
      if (!dictionary.has(key)) dictionary.set(key, pair[side]);
    }
  }
  return dictionary;
}

// Every language's lookup at once.
export function buildOverlayDictionaries(pairs = OVERLAY_PAIRS) {
  return Object.fromEntries(OVERLAY_LANGS.map((lang) => [lang, buildOverlayDictionary(lang, pairs)]));
}

// The value in the dictionary's language with its own surrounding white
// space, or null when the overlay leaves it as it is.
export function translateOverlayText(value, dictionary) {
  const trimmed = value.trim();
  if (!trimmed) return null;
  const target = dictionary.get(overlayKey(trimmed));
  if (target === undefined || target === trimmed) return null;
  const lead = value.length - value.trimStart().length;
  return `${value.slice(0, lead)}${target}${value.slice(lead + trimmed.length)}`;
}

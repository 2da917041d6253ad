// The language rules every screen and loader relies on: which language the
// page starts in, where a data file of a language lives, how an interface
// text reads in it, and the locale dates are written in.
import { EXACT_TEXT_TRANSLATIONS } from './exact-texts.js';
import { DEFAULT_LANG } from '../base/languages.js';
import { languageState } from '../base/language.js';
import { TEXT_PATTERNS } from './text-patterns.js';
import { UI_STRINGS } from './ui-strings.js';
import { escapeRegExp } from '../knowledge/matching.js';

export { getInitialLang } from '../base/lang-rules.js';

export function t(key, lang = languageState.currentLang) {
  if (!Object.hasOwn(UI_STRINGS, key)) return key;
  const texts = UI_STRINGS[key];
  return texts[lang] ?? texts[DEFAULT_LANG] ?? key;
}

// The Italian form of a pattern, as a whole-text expression: `{N}` captures
// a run of digits (any white space may follow it when a word comes next),
// `{V}` captures any text.
const PLACEHOLDER = /\{([NV])\}/g;

function patternExpression(form) {
  const pieces = form.split(PLACEHOLDER);
  let source = '';
  for (let i = 0; i < pieces.length; i += 1) {
    if (i % 2 === 0) {
      const literal = escapeRegExp(pieces[i]);
      source += pieces[i - 1] === 'N' ? literal.replace(/^ /, '\\s+') : literal;
    } else {
      source += pieces[i] === 'N' ? '(\\d+)' : '(.+?)';
    }
  }
  return new RegExp(`^${source}$`, 's');
}

// Compiled on the first text that needs them, not while the page loads.
let countPatterns = null;
let italianOnePatterns = null;

function compiledCountPatterns() {
  countPatterns ??= TEXT_PATTERNS.map((row) => ({
    row, expression: patternExpression(row.it), count: row.it.match(PLACEHOLDER)?.indexOf('{N}') ?? -1,
  }));
  return countPatterns;
}

// An Italian text changes only through a pattern that has a form for a
// count of one: when none of those matches, no pattern can change it.
function mayChangeInItalian(text) {
  italianOnePatterns ??= compiledCountPatterns().filter(({ row }) => row.itOne);
  return italianOnePatterns.some(({ expression }) => expression.test(text));
}

// The values go back into the form in the order they were found.
function fillForm(form, values) {
  let next = 0;
  return form.replace(PLACEHOLDER, () => values[next++] ?? '');
}

// `itOne` / `enOne`: the form for a count of one, where the sentence has one.
function translateCount(text, lang) {
  if (lang === DEFAULT_LANG && !mayChangeInItalian(text)) return text;
  for (const { row, expression, count } of compiledCountPatterns()) {
    const match = expression.exec(text);
    if (!match) continue;
    const values = match.slice(1);
    const one = count >= 0 && Number(values[count]) === 1;
    // An Italian text reads as it should, but for a count of one.
    if (lang === DEFAULT_LANG && !(one && row.itOne)) return text;
    const form = (one && row[`${lang}One`]) || row[lang];
    return form ? fillForm(form, values) : text;
  }
  return text;
}

// On wide windows the console layout draws a line icon in place of a
// label's leading symbol and keeps the rest of the text: that rest reads
// as the whole label does. Built from the rows whose both forms start with
// the same symbol, on the first text that needs them.
const LEADING_SYMBOL = /^([\u2300-\u27BF\u2B00-\u2BFF]|[\u{1F000}-\u{10FFFF}])\uFE0F?\s+(\S.*)$/u;
let iconlessRows = null;

function buildIconlessRows() {
  const rows = new Map();
  for (const [key, row] of Object.entries(EXACT_TEXT_TRANSLATIONS)) {
    const it = LEADING_SYMBOL.exec(row.it ?? key);
    const en = LEADING_SYMBOL.exec(row.en ?? '');
    if (!it || !en || it[1] !== en[1] || Object.hasOwn(EXACT_TEXT_TRANSLATIONS, it[2])) continue;
    rows.set(it[2], { it: it[2], en: en[2] });
  }
  return rows;
}

function translateTrimmed(text, lang) {
  if (Object.hasOwn(EXACT_TEXT_TRANSLATIONS, text)) {
    const row = EXACT_TEXT_TRANSLATIONS[text];
    return row[lang] ?? row[DEFAULT_LANG];
  }
  iconlessRows ??= buildIconlessRows();
  const iconless = iconlessRows.get(text);
  if (iconless) return iconless[lang] ?? iconless[DEFAULT_LANG];
  return translateCount(text, lang);
}

// The text in `lang`, keeping the value's own surrounding white space so
// that inline text keeps its spacing; an unknown text comes back as it is.
export function localizeLooseText(value, lang = languageState.currentLang) {
  if (typeof value !== 'string') return value;
  const trimmed = value.trim();
  if (!trimmed) return value;
  const translated = translateTrimmed(trimmed, lang);
  if (translated === trimmed) return value;
  const lead = value.length - value.trimStart().length;
  return `${value.slice(0, lead)}${translated}${value.slice(lead + trimmed.length)}`;
}

const LOCALES = { it: 'it-IT', en: 'en-GB' };

export function getCurrentLocale(lang = languageState.currentLang) {
  return LOCALES[lang] ?? LOCALES[DEFAULT_LANG];
}

const TIME_OPTIONS = ['hour', 'minute', 'second'];

// Dates show with their time only when the options ask for a part of it.
// A value that is no date gives the empty text.
export function formatLocalizedDate(value, options = {}) {
  if (value === null || value === undefined || value === '') return '';
  const date = value instanceof Date ? value : new Date(value);
  if (Number.isNaN(date.getTime())) return '';
  const withTime = TIME_OPTIONS.some((part) => options?.[part] !== undefined);
  return withTime
    ? date.toLocaleString(getCurrentLocale(), options)
    : date.toLocaleDateString(getCurrentLocale(), options);
}

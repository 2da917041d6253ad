// Word, stem, negation and containment tests over normalized text. Tokens
// and stems are matched literally: "+" and "#" belong to codes such as
// "r404a+" or "#2", never to the pattern language.
import { normalizeText } from './normalize.js';

const NEGATION = '(?:non|nessun[a-z0-9]*|senza|assenz[a-z0-9]*)';
// Word boundaries in normalized text: not glued to a further letter or
// digit. The same as \b for plain words, and it still holds at the edge of
// a code that ends in "+" or starts with "#", where \b would not.
const WORD_START = '(?<![a-z0-9])';
const WORD_END = '(?![a-z0-9])';
const DEFAULT_NEGATION_WINDOW = 4;

export function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Consecutive words of a normalized phrase, any run of spaces between them.
function wordsPattern(normalized) {
  return normalized.split(' ').map(escapeRegExp).join('\\s+');
}

function tokenPattern(token) {
  const normalized = normalizeText(token);
  return normalized ? `${wordsPattern(normalized)}${WORD_END}` : null;
}

function stemPattern(stem) {
  const normalized = normalizeText(stem);
  return normalized ? `${wordsPattern(normalized)}[a-z0-9]*` : null;
}

// Ranking passes test the same few keywords against every knowledge-base
// entry, so each pattern is compiled once. The cap only guards against
// unbounded growth from free-typed input.
const compiledPatterns = new Map();
const MAX_COMPILED_PATTERNS = 5000;

function compiled(source) {
  let regex = compiledPatterns.get(source);
  if (!regex) {
    if (compiledPatterns.size >= MAX_COMPILED_PATTERNS) compiledPatterns.clear();
    regex = new RegExp(source);
    compiledPatterns.set(source, regex);
  }
  return regex;
}

function testNormalized(text, pattern, prefix) {
  if (!pattern) return false;
  const normalized = normalizeText(text);
  if (!normalized) return false;
  return compiled(`${prefix}${pattern}`).test(normalized);
}

function negationWindow(window) {
  const n = Math.floor(Number(window));
  return Number.isFinite(n) && n >= 0 ? n : DEFAULT_NEGATION_WINDOW;
}

function negatedPrefix(window) {
  return `${WORD_START}${NEGATION}${WORD_END}(?:\\s+[a-z0-9]+){0,${negationWindow(window)}}\\s+`;
}

export function containsToken(text, token) {
  return testNormalized(text, tokenPattern(token), WORD_START);
}

export function containsStem(text, stem) {
  return testNormalized(text, stemPattern(stem), WORD_START);
}

export function containsAnyStem(text, stems) {
  return Array.isArray(stems) && stems.some((stem) => containsStem(text, stem));
}

export function containsNegatedToken(text, token, window = DEFAULT_NEGATION_WINDOW) {
  return testNormalized(text, tokenPattern(token), negatedPrefix(window));
}

export function containsNegatedStem(text, stem, window = DEFAULT_NEGATION_WINDOW) {
  return testNormalized(text, stemPattern(stem), negatedPrefix(window));
}

export function matchesNormalized(a, b) {
  return matchesInNormalForm(normalizeText(a), b);
}

// The same for a text already in normal form, such as a memoized search
// text: some of those are too long to be kept in the forms table, and would
// be brought to normal form again at every call.
export function matchesInNormalForm(normalizedText, value) {
  const nb = normalizeText(value);
  return Boolean(normalizedText && nb) && (normalizedText.includes(nb) || nb.includes(normalizedText));
}

// The text is taken as already normalized: callers pass the search texts
// they memoized once per entry, and only the short keywords are normalized
// here on every call.
export function containsKeywords(normalizedText, keywords) {
  if (!Array.isArray(keywords)) return false;
  const text = String(normalizedText ?? '');
  return keywords.some((keyword) => {
    const normalized = normalizeText(keyword);
    return normalized !== '' && text.includes(normalized);
  });
}

const MIN_CANDIDATE_LENGTH = 3;

// The longest catalogue name found in the text wins, so "iCombi Pro" beats
// "iCombi"; among equal lengths the first in the caller's order stays.
export function pickCandidateByText(candidates, rawText, projection = (candidate) => candidate) {
  const text = normalizeText(rawText);
  if (!text || !Array.isArray(candidates)) return null;
  let best = null;
  let bestLength = 0;
  for (const candidate of candidates) {
    const name = normalizeText(projection(candidate));
    if (name.length < MIN_CANDIDATE_LENGTH || !text.includes(name)) continue;
    if (name.length > bestLength) {
      best = candidate;
      bestLength = name.length;
    }
  }
  return best;
}

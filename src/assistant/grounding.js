// What the assistant is told of the local knowledge base before a question
// leaves the device: the fault of the diagnosis in progress, a manufacturer
// code written in the question, and the domain faults whose text best
// matches it, within a fixed character budget. Pure over a `readCached`
// reader (path → parsed file), so node tests and the benchmark feed it the
// shipped files directly.
import { findMapFaultMatch } from '../engine/ranking/fault-codes.js';
import { languageState } from '../base/language.js';
import { DOMAIN_DATASETS, FAULT_MAP_PATH } from '../knowledge/files.js';
import { normalizeText } from '../knowledge/normalize.js';
import { asArray } from '../knowledge/values.js';
import { fetchVocabolario, getCachedVocabolario } from '../knowledge/vocabolario.js';
import {
  AI_CODE_STOPWORDS, AI_CONTEXT_MAX_CHARS, AI_CONTEXT_MAX_EXTRA, AI_CONTEXT_STOPWORDS, AI_GROUNDING_GUIDANCE,
  AI_GROUNDING_HEADING, AI_MAX_CODE_CANDIDATES, AI_MAX_QUESTION_TOKENS, AI_MIN_PIECE_CHARS, AI_MIN_TOKEN_CHARS,
  AI_TOPIC_KEYWORDS, aiContextLabels,
} from './constants.js';

const text = (value) => (value == null ? '' : String(value));

export function aiCompactText(value, limit) {
  const compact = text(value).replace(/\s+/g, ' ').trim();
  return compact.length > limit ? `${compact.slice(0, Math.max(0, limit - 1))}…` : compact;
}

export function aiTopicMatch(question) {
  const lower = text(question).toLowerCase();
  return AI_TOPIC_KEYWORDS.some((keyword) => lower.includes(keyword));
}

export function aiQuestionTokens(question) {
  const seen = new Set();
  for (const word of normalizeText(text(question)).split(' ')) {
    if (word.length < AI_MIN_TOKEN_CHARS || AI_CONTEXT_STOPWORDS.has(word) || seen.has(word)) continue;
    seen.add(word);
    if (seen.size === AI_MAX_QUESTION_TOKENS) break;
  }
  return [...seen];
}

// Entries are the cached objects of the knowledge base, which never change
// while they are cached: their search text is worked out once.
const searchTexts = new WeakMap();

export function aiEntrySearchText(entry) {
  if (!entry || typeof entry !== 'object') return '';
  if (searchTexts.has(entry)) return searchTexts.get(entry);
  const parts = [entry.fault_id, entry.standard_symptom, entry.description, entry.severity, ...asArray(entry.common_causes)];
  for (const [maker, mapping] of Object.entries(entry.manufacturers_mapping ?? {})) {
    parts.push(maker, mapping?.code, mapping?.name, mapping?.description);
  }
  const searchText = normalizeText(parts.filter((part) => part != null && part !== '').map(text).join(' '));
  searchTexts.set(entry, searchText);
  return searchText;
}

function isFilledObject(value) {
  return value != null && typeof value === 'object' && !Array.isArray(value) && Object.keys(value).length > 0;
}

export function aiDigestEntry(entry, note, lang = languageState.currentLang) {
  if (!entry || typeof entry !== 'object') return '';
  const labels = aiContextLabels(lang);
  const lines = [];
  if (note) lines.push(note);
  if (entry.fault_id) lines.push(`${labels.card}: ${entry.fault_id}`);
  if (entry.standard_symptom) lines.push(`${labels.symptom}: ${aiCompactText(entry.standard_symptom, 160)}`);
  if (entry.severity) lines.push(`${labels.severity}: ${text(entry.severity)}`);
  if (entry.normative_reference) lines.push(`${labels.norm}: ${aiCompactText(entry.normative_reference, 80)}`);
  if (entry.description) lines.push(`${labels.desc}: ${aiCompactText(entry.description, 400)}`);
  const causes = asArray(entry.common_causes).slice(0, 3).map((cause) => aiCompactText(cause, 160)).filter(Boolean);
  if (causes.length) lines.push(`${labels.causes}: ${causes.join(' | ')}`);
  if (isFilledObject(entry.technical_reference)) {
    lines.push(`${labels.tech}: ${aiCompactText(JSON.stringify(entry.technical_reference), 450)}`);
  }
  asArray(entry.troubleshooting_tree).slice(0, 3).forEach((node, i) => {
    if (!node || typeof node !== 'object') return;
    let line = `${labels.step} ${i + 1}: ${aiCompactText(node.text, 300)}`;
    const options = asArray(node.options).map((option) => text(option?.label).trim()).filter(Boolean);
    if (options.length) line += ` [${labels.outcomes}: ${aiCompactText(options.join(' / '), 200)}]`;
    lines.push(line);
  });
  return lines.join('\n');
}

const CODE_PATTERN = /\b([A-Za-z]{0,10})([\s._-]?)(\d{1,5})\b/g;

// The map's maker names, each once, in the order first found, with their
// lower-case form: a question is searched for a few dozen names rather than
// for every mapping of every fault.
const mapMakers = new WeakMap();

function makersOf(faults) {
  if (mapMakers.has(faults)) return mapMakers.get(faults);
  const seen = new Map();
  for (const fault of faults) {
    for (const maker of Object.keys(fault?.manufacturers_mapping ?? {})) {
      if (maker.length >= 3 && !seen.has(maker)) seen.set(maker, maker.toLowerCase());
    }
  }
  const makers = [...seen];
  mapMakers.set(faults, makers);
  return makers;
}

// The longest name found wins; the first found among equally long ones.
function questionManufacturer(question, faults) {
  const padded = ` ${text(question).toLowerCase()} `;
  let best = '';
  for (const [maker, lower] of makersOf(faults)) {
    if (maker.length > best.length && padded.includes(lower)) best = maker;
  }
  return best;
}

export function aiCodeCandidates(question, manufacturer) {
  const candidates = [];
  for (const [whole, letters] of text(question).matchAll(CODE_PATTERN)) {
    if (letters && AI_CODE_STOPWORDS.has(letters.toLowerCase())) continue;
    // A bare number ("500 V", "1 MOhm") is a code only beside a maker's name.
    if (!letters && !manufacturer) continue;
    candidates.push(whole.trim());
    if (candidates.length === AI_MAX_CODE_CANDIDATES) break;
  }
  return candidates;
}

export function aiFindCodeInQuestion(question, { readCached = getCachedVocabolario, lang = languageState.currentLang } = {}) {
  const faults = asArray(readCached(FAULT_MAP_PATH, lang));
  if (!faults.length) return null;
  const manufacturer = questionManufacturer(question, faults);
  let best = null;
  for (const candidate of aiCodeCandidates(question, manufacturer)) {
    const match = findMapFaultMatch({ fault_code: candidate, costruttore: manufacturer }, { readCached, lang });
    if (match && (!best || match._score > best._score)) best = match;
  }
  return best;
}

function datasetEntries(readCached, lang) {
  return DOMAIN_DATASETS.map((dataset) => asArray(readCached(dataset.path, lang)));
}

function datasetEntry(faultId, datasets) {
  for (const entries of datasets) {
    const found = entries.find((entry) => entry?.fault_id === faultId);
    if (found) return found;
  }
  return null;
}

function codeLine(match, labels) {
  if (!match?.matched_code) return '';
  let found = `${text(match.matched_brand)} ${text(match.matched_code)}`;
  if (match.matched_description) found += ` — ${text(match.matched_description)}`;
  return `\n${labels.codeFound}: ${aiCompactText(found, 250)}`;
}

// `mapMatch` is the fault-map match of the diagnosis in progress, if any.
export function buildAiContext(question, {
  mapMatch = null, readCached = getCachedVocabolario, lang = languageState.currentLang,
} = {}) {
  const labels = aiContextLabels(lang);
  const datasets = datasetEntries(readCached, lang);
  const used = new Set();
  const pieces = [];
  let budget = AI_CONTEXT_MAX_CHARS;
  const add = (digest) => {
    if (!digest || budget <= 0) return false;
    const piece = digest.slice(0, budget);
    if (piece.length < AI_MIN_PIECE_CHARS) return false;
    pieces.push(piece);
    budget -= piece.length + 2;
    return true;
  };
  const addMatch = (match, note) => {
    if (!match?.fault_id) return false;
    const entry = datasetEntry(match.fault_id, datasets) ?? match;
    if (!add(aiDigestEntry(entry, note, lang) + codeLine(match, labels))) return false;
    used.add(match.fault_id);
    return true;
  };

  const fromDiagnosis = addMatch(mapMatch, labels.diagnosisNote);
  if (!fromDiagnosis) addMatch(aiFindCodeInQuestion(question, { readCached, lang }), labels.matchNote);

  const tokens = aiQuestionTokens(question);
  if (tokens.length) {
    const scored = [];
    for (const entries of datasets) {
      for (const entry of entries) {
        if (!entry || used.has(entry.fault_id)) continue;
        const searchText = aiEntrySearchText(entry);
        let score = 0;
        for (const token of tokens) if (searchText.includes(token)) score += 1;
        if (score > 0) scored.push({ entry, score, order: scored.length });
      }
    }
    scored.sort((a, b) => b.score - a.score || a.order - b.order);
    for (const { entry } of scored.slice(0, AI_CONTEXT_MAX_EXTRA)) {
      if (!add(aiDigestEntry(entry, labels.matchNote, lang))) break;
      used.add(entry.fault_id);
    }
  }

  if (!pieces.length) return '';
  const guidance = AI_GROUNDING_GUIDANCE[lang] ?? AI_GROUNDING_GUIDANCE.it;
  return `\n\n${guidance}\n\n${AI_GROUNDING_HEADING}\n${pieces.join('\n\n')}`;
}

// The page's reader: the fault map and the domain datasets of the current
// language come through the shared cache (read once, kept until the
// language changes).
export async function loadAssistantKnowledge(lang = languageState.currentLang) {
  await Promise.all([FAULT_MAP_PATH, ...DOMAIN_DATASETS.map((dataset) => dataset.path)]
    .map((path) => fetchVocabolario(path, { lang })));
  return (path, language = lang) => getCachedVocabolario(path, language);
}

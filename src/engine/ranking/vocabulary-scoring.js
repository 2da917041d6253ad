// Vocabulary entries as candidates: how well an entry fits the typed
// context, and its failure hypotheses turned into ranked hypotheses.
import { MAX_MODEL_LENGTH } from '../../knowledge/catalogue-build.js';
import {
  containsKeywords, isGenericBrandSet, matchesBrand, matchesBrandCollection, matchesInNormalForm, matchesNormalized,
  normalizeText,
} from '../../knowledge/text.js';
import { normalizeChecks } from '../results/checks.js';
import {
  keywordsFor, PRECEDENTI_KEYWORDS, SYMPTOM_KEYWORDS, WHEN_KEYWORDS,
} from './classification.js';
import { matchesFaultCode } from './fault-codes.js';
import {
  BASE_BLOCK_WEIGHTS, codePoints, DEFAULT_BLOCK_WEIGHT, PROBABILITY_BONUS, VOCABULARY_CODE_POINTS, VOCABULARY_POINTS,
} from './weights.js';
import { getVocabularySearchText } from './search-text.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

const isObject = (value) => value !== null && typeof value === 'object';
const objectCodes = (entry) => asArray(entry?.fault_codes).filter(isObject);

export const MAX_SPARE_PARTS = 5;
export const UNTITLED_HYPOTHESIS = 'Ipotesi da verificare';

export function blockWeight(blockId) {
  return Object.hasOwn(BASE_BLOCK_WEIGHTS, blockId ?? '') ? BASE_BLOCK_WEIGHTS[blockId] : DEFAULT_BLOCK_WEIGHT;
}

// The manufacturers an entry covers: its list plus the makers named by
// object-form fault codes.
export function entryBrands(entry) {
  return [
    ...asArray(entry?.costruttori_applicabili).map(asText),
    ...objectCodes(entry).map((code) => asText(code.costruttore)),
  ].filter(Boolean);
}

// The same models the catalogue offers for the entry: the element name up
// to its first em dash, plus the models and families of object-form codes.
export function entryModels(entry) {
  const candidates = [
    asText(entry?.elemento?.nome).split('—')[0],
    ...objectCodes(entry).flatMap((code) => [code.modello, code.famiglia]),
  ];
  const models = candidates
    .map((model) => asText(model).replace(/\s+/g, ' '))
    .filter((model) => model && model.length <= MAX_MODEL_LENGTH);
  return [...new Set(models)];
}

function entryCodes(entry) {
  return asArray(entry?.fault_codes).map((code) => (isObject(code) ? code.codice : code)).filter((code) => asText(code));
}

function bestCodeScore(code, candidates) {
  return candidates.reduce((best, candidate) => Math.max(best, matchesFaultCode(code, candidate)), 0);
}

// True when the search text holds the typed code as ordinary text.
export function textHoldsCode(searchText, code) {
  const normalized = normalizeText(code);
  return normalized !== '' && searchText.includes(normalized);
}

export function scoreEntry(entry, block, filters = {}) {
  const p = VOCABULARY_POINTS;
  const searchText = getVocabularySearchText(entry);
  const brands = entryBrands(entry);
  const brand = asText(filters.costruttore);
  const model = asText(filters.modello);
  const component = asText(filters.componente);
  const code = asText(filters.fault_code);
  let score = blockWeight(block?.id);

  if (brand) {
    if (matchesBrandCollection(brand, brands)) score += p.brandMatch;
    else score += isGenericBrandSet(brands) ? p.genericBrands : p.brandMismatch;
  }
  if (model) {
    const fits = entryModels(entry).some((m) => matchesNormalized(m, model)) || matchesInNormalForm(searchText, model);
    score += fits ? p.modelMatch : p.modelMismatch;
  }
  if (component) {
    const fits = matchesNormalized(entry?.elemento?.nome, component) || matchesInNormalForm(searchText, component);
    score += fits ? p.componentMatch : p.componentMismatch;
  }
  const installed = asArray(filters.machine_brands);
  if (!brand && installed.length && brands.some((b) => installed.some((i) => matchesBrand(b, i)))) {
    score += p.installedBrand;
  }
  if (asArray(filters.component_tags).length && containsKeywords(searchText, filters.component_tags)) {
    score += p.componentTag;
  }
  if (code) {
    score += codePoints(bestCodeScore(code, entryCodes(entry)), textHoldsCode(searchText, code), VOCABULARY_CODE_POINTS);
  }
  if (containsKeywords(searchText, keywordsFor(SYMPTOM_KEYWORDS, filters.sintomo))) score += p.symptom;
  if (containsKeywords(searchText, keywordsFor(WHEN_KEYWORDS, filters.quando))) score += p.timing;
  if (containsKeywords(searchText, keywordsFor(PRECEDENTI_KEYWORDS, filters.precedenti))) score += p.history;
  return score;
}

export function probabilityLabel(value) {
  if (typeof value === 'number') {
    if (value >= 0.34) return 'alta';
    return value >= 0.18 ? 'media' : 'bassa';
  }
  const text = normalizeText(value);
  if (text.includes('alt')) return 'alta';
  return text.includes('med') ? 'media' : 'bassa';
}

function hypothesisConditions(entry, ipotesi) {
  const own = asArray(ipotesi?.condizioni);
  if (own.length) return own;
  return asArray(entry?.sintomi_osservabili).slice(0, 2).map((s) => asText(s?.descrizione)).filter(Boolean);
}

function sparePart(part) {
  if (isObject(part)) {
    return {
      descrizione: asText(part.descrizione),
      codice: asText(part.codice),
      lead_time_gg: part.lead_time_gg ?? null,
      criticita: asText(part.criticita),
    };
  }
  return { descrizione: asText(part), codice: '', lead_time_gg: null, criticita: '' };
}

export function spareParts(entry) {
  return asArray(entry?.ricambi).map(sparePart).filter((part) => part.descrizione).slice(0, MAX_SPARE_PARTS);
}

export function mapHypothesis(entry, ipotesi, block, score) {
  const probabilita = probabilityLabel(ipotesi?.probabilita);
  return {
    causa: asText(ipotesi?.causa) || asText(ipotesi?.descrizione) || asText(entry?.elemento?.nome) || UNTITLED_HYPOTHESIS,
    probabilita,
    condizioni: hypothesisConditions(entry, ipotesi),
    verifica: normalizeChecks(ipotesi?.verifica),
    esclusione: asText(ipotesi?.esclusione),
    _score: score + PROBABILITY_BONUS[probabilita],
    _source: asText(entry?.id),
    _vocabId: asText(entry?.id),
    _blockLabel: asText(block?.label),
    _elemento: asText(entry?.elemento?.nome),
    _dominio: asText(entry?.dominio),
    _brands: entryBrands(entry),
    _models: entryModels(entry),
    _ricambi: spareParts(entry),
  };
}

// Domain faults (the food-service datasets) as candidates: how well a fault
// fits the typed context, and its likeliest causes turned into hypotheses
// that carry the fault's troubleshooting tree.
import { getDomainComponentHints } from '../../knowledge/component-hints.js';
import { containsKeywords, matchesBrand, matchesInNormalForm, matchesNormalized, normalizeText } from '../../knowledge/text.js';
import { flattenTreeToChecks } from '../results/checks.js';
import { focusPoints, mentionsPart } from './context-focus.js';
import { anyTagMatches, keywordsFor, SYMPTOM_KEYWORDS } from './classification.js';
import { matchesFaultCode } from './fault-codes.js';
import {
  codePoints, DOMAIN_BASE_MACHINE_TAGS, DOMAIN_CODE_POINTS, DOMAIN_POINTS, VOCABULARY_POINTS,
} from './weights.js';
import { getDomainSearchText } from './search-text.js';
import { textHoldsCode } from './vocabulary-scoring.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

export const MAX_CAUSES_PER_FAULT = 3;
// Causes after the lead one get only the start of the tree.
export const SECONDARY_CHECK_COUNT = 2;
export const DOMAIN_BLOCK_LABEL = 'HoReCa';
export const UNNAMED_DOMAIN_FAULT = 'Anomalia HoReCa';
export const TREE_EXCLUSION = "Se il primo bivio diagnostico non corrisponde a quanto osservi, passa all'ipotesi successiva.";

function bestMappingCodeScore(code, fault) {
  return Object.values(fault?.manufacturers_mapping ?? {})
    .reduce((best, mapping) => Math.max(best, matchesFaultCode(code, mapping?.code)), 0);
}

function symptomPoints(sintomo, severity) {
  const p = DOMAIN_POINTS;
  const normalized = normalizeText(severity);
  if (sintomo === 'allarme') return p.alarm;
  if (sintomo === 'blocco' && normalized.includes('fault')) return p.stopFault;
  if (sintomo === 'sicurezza' && normalized.includes('e stop')) return p.safetyStop;
  return 0;
}

function mapSymptomFound(searchText, mapMatch) {
  return [mapMatch?.standard_symptom, mapMatch?.standard_symptom_it]
    .map(normalizeText)
    .some((symptom) => symptom !== '' && searchText.includes(symptom));
}

export function scoreHorecaEntry(fault, filters = {}, mapMatch = null) {
  const p = DOMAIN_POINTS;
  const searchText = getDomainSearchText(fault);
  const brand = asText(filters.costruttore);
  const code = asText(filters.fault_code);
  const component = asText(filters.componente);
  let score = anyTagMatches(filters.machine_tags, DOMAIN_BASE_MACHINE_TAGS) ? p.horecaMachineBase : p.base;

  if (brand) {
    const keys = Object.keys(fault?.manufacturers_mapping ?? {});
    score += keys.some((key) => matchesBrand(brand, key)) ? p.brandMatch : p.brandMismatch;
  }
  if (code) {
    score += codePoints(bestMappingCodeScore(code, fault), textHoldsCode(searchText, code), DOMAIN_CODE_POINTS);
  }
  if (component) {
    const fits = getDomainComponentHints(fault?.domain).some((hint) => matchesNormalized(hint, component))
      || matchesInNormalForm(searchText, component);
    score += fits ? p.componentMatch : p.componentMismatch;
  }
  if (asArray(filters.component_tags).length && containsKeywords(searchText, filters.component_tags)) {
    score += p.componentTag;
  }
  score += symptomPoints(filters.sintomo, fault?.severity);
  if (mapMatch && mapSymptomFound(searchText, mapMatch)) score += p.mapSymptom;
  return score;
}

// With a typed component the causes about that part come first, so a fault
// whose fourth cause is the part still offers it.
// Beside its vocabulary block a fault must score the symptom at least as the
// block's entries do (their keyword rule tops up what its severity gave), or
// every entry would outrank every fault; and one whose own description speaks
// of the symptom qualifies on that too, though its severity alone would not.
export function typedSymptomPoints(fault, filters = {}) {
  const keywords = keywordsFor(SYMPTOM_KEYWORDS, filters.sintomo);
  const bySeverity = symptomPoints(filters.sintomo, fault?.severity);
  const byWord = containsKeywords(getDomainSearchText(fault), keywords) ? VOCABULARY_POINTS.symptom : 0;
  return Math.max(0, byWord - bySeverity)
    + focusPoints({ symptom: asText(filters.sintomo) }, [fault?.standard_symptom, fault?.description]);
}

function faultCauses(fault, component) {
  const causes = asArray(fault?.common_causes).map(asText).filter(Boolean);
  if (!causes.length) return [asText(fault?.description) || asText(fault?.standard_symptom) || UNNAMED_DOMAIN_FAULT];
  if (!component) return causes.slice(0, MAX_CAUSES_PER_FAULT);
  const aboutPart = causes.filter((cause) => mentionsPart(cause, component));
  return [...aboutPart, ...causes.filter((cause) => !aboutPart.includes(cause))].slice(0, MAX_CAUSES_PER_FAULT);
}

// The start of the tree for the causes after the lead one, one list per
// tree like the tree's own steps.
const secondaryChecksByTree = new WeakMap();

function secondaryChecks(steps) {
  let first = secondaryChecksByTree.get(steps);
  if (!first) secondaryChecksByTree.set(steps, first = steps.slice(0, SECONDARY_CHECK_COUNT));
  return first;
}

// The conditions of a fault, one list per fault like its checks: the
// code and obviousness rules keep one verdict per list between passes.
const conditionsByFault = new WeakMap();

function faultConditions(fault) {
  let condizioni = conditionsByFault.get(fault);
  if (!condizioni) {
    condizioni = [asText(fault.standard_symptom), asText(fault.description)].filter(Boolean);
    conditionsByFault.set(fault, condizioni);
  }
  return condizioni;
}

// Up to three hypotheses, most likely first; also used for the faults a
// lesson links to. `component`, when given, orders the causes (above).
export function mapHorecaEntry(fault, score, { component = '' } = {}) {
  const tree = asArray(fault?.troubleshooting_tree);
  const steps = flattenTreeToChecks(tree);
  const hints = getDomainComponentHints(fault?.domain);
  const condizioni = fault && typeof fault === 'object' ? faultConditions(fault) : [];
  const elemento = hints[0] || asText(fault?.domain) || DOMAIN_BLOCK_LABEL;
  const brands = Object.keys(fault?.manufacturers_mapping ?? {});
  return faultCauses(fault, asText(component)).map((causa, j) => {
    const hypothesis = {
      causa,
      probabilita: j === 0 ? 'alta' : 'media',
      condizioni,
      verifica: j === 0 ? steps : secondaryChecks(steps),
      esclusione: tree.length ? TREE_EXCLUSION : '',
      _score: score - j,
      _source: asText(fault?.fault_id),
      _blockLabel: DOMAIN_BLOCK_LABEL,
      _elemento: elemento,
      _brands: [...brands],
      _models: [],
      _hasTree: j === 0 && tree.length > 1,
    };
    if (j === 0) hypothesis._tree = tree;
    return hypothesis;
  });
}

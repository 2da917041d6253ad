// States for each hypothesis why it applies or why it is ruled out, so the
// technician sees the reasoning and not just a number.
import {
  isGenericBrandSet, matchesNormalized, normalizeJoined, normalizeText, uniqueValues,
} from '../../knowledge/text.js';
import {
  brandsMatch, hasSpecificAnchor, isCanonicalHypothesis, isFaultCodeHypothesis, modelsMatch,
} from './hypothesis-anchor.js';
import { mentionsPart } from './context-focus.js';
import { COMPONENT_EXCLUSION_SPECIFICITY, STATE_SCORE_ADJUSTMENT } from './weights.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

export const APPLICABILITY_REASONS = {
  canonical: 'Match esatto codice + marchio',
  codeAnchor: 'Aggancio diretto al fault code o al fault attivo',
  brand: 'Marchio compatibile',
  model: 'Modello o famiglia compatibile',
  component: 'Componente coerente col contesto',
  mapMechanism: 'Coerente col meccanismo del guasto riconosciuto',
  history: 'Gia vista in casi simili',
};

export const EXCLUSION_REASONS = {
  brand: (costruttore) => `Marchio non compatibile con ${costruttore}`,
  model: (modello) => `Modello o famiglia non coerente con ${modello}`,
  component: (componente) => `Componente non coerente con ${componente}`,
  tooGeneric: 'Ipotesi troppo generica rispetto al contesto gia raccolto',
  criterion: (esclusione) => `Criterio esclusione verificato: ${esclusione}`,
};

// Identity used to exclude a hypothesis on the results screen; the
// position keeps two look-alike hypotheses apart.
export function hypothesisUid(hypothesis, position) {
  if (hypothesis._uid) return hypothesis._uid;
  const parts = [hypothesis._source, hypothesis._vocabId, hypothesis.causa, hypothesis._elemento].map(normalizeText);
  return `${parts.join('|')}-${position}`;
}

// A cause that names the part in other words ("pompa scarico bloccata" for
// "pompa di scarico") fits as well; so does a vocabulary entry whose element
// is that part. A domain fault's element is only its domain's first typical
// component, so for it the plain comparison stays.
function componentFits(hypothesis, component) {
  return matchesNormalized(hypothesis._elemento, component) || matchesNormalized(hypothesis.causa, component)
    || mentionsPart(hypothesis.causa, component)
    || (Boolean(hypothesis._vocabId) && mentionsPart(hypothesis._elemento, component));
}

function envelope(hypothesis) {
  return normalizeJoined([
    hypothesis.causa, hypothesis._elemento, ...asArray(hypothesis.condizioni),
    ...asArray(hypothesis._brands), ...asArray(hypothesis._models),
  ]);
}

// Every hypothesis of a pass is held against the same map fault: its
// texts are brought to normal form once.
const mechanismPartsByFault = new WeakMap();

function mechanismParts(mapMatch) {
  let parts = mechanismPartsByFault.get(mapMatch);
  if (!parts) {
    parts = [mapMatch.standard_symptom, mapMatch.standard_symptom_it, mapMatch.mechanism_or_cause, mapMatch.mechanism_or_cause_en]
      .map(normalizeText)
      .filter((part) => part !== '');
    mechanismPartsByFault.set(mapMatch, parts);
  }
  return parts;
}

function fitsMapMechanism(hypothesis, mapMatch) {
  const parts = mechanismParts(mapMatch);
  if (!parts.length) return false;
  const text = envelope(hypothesis);
  return parts.some((part) => text.includes(part));
}

function applicabilityReasons(hypothesis, context) {
  const { filters, mapMatch, anchored } = context;
  const brand = asText(filters.costruttore);
  const model = asText(filters.modello);
  const reasons = [];
  if (isCanonicalHypothesis(hypothesis)) reasons.push(APPLICABILITY_REASONS.canonical);
  if (asText(filters.fault_code) && anchored) reasons.push(APPLICABILITY_REASONS.codeAnchor);
  if (brand && brandsMatch(hypothesis, brand)) reasons.push(APPLICABILITY_REASONS.brand);
  if (model && modelsMatch(hypothesis, model)) reasons.push(APPLICABILITY_REASONS.model);
  if (context.fitsComponent) reasons.push(APPLICABILITY_REASONS.component);
  if (mapMatch && fitsMapMechanism(hypothesis, mapMatch)) reasons.push(APPLICABILITY_REASONS.mapMechanism);
  if (hypothesis._historyHit) reasons.push(APPLICABILITY_REASONS.history);
  return uniqueValues(reasons);
}

function strongExclusions(hypothesis, context) {
  if (isFaultCodeHypothesis(hypothesis) || isCanonicalHypothesis(hypothesis)) return [];
  const { filters, specificity, anchored } = context;
  const brand = asText(filters.costruttore);
  const model = asText(filters.modello);
  const component = asText(filters.componente);
  const brands = asArray(hypothesis._brands);
  const exclusions = [];
  if (brand && brands.length && !isGenericBrandSet(brands) && !brandsMatch(hypothesis, brand)) {
    exclusions.push(EXCLUSION_REASONS.brand(brand));
  }
  if (model && asArray(hypothesis._models).length && !modelsMatch(hypothesis, model)) {
    exclusions.push(EXCLUSION_REASONS.model(model));
  }
  if (component && asText(hypothesis._elemento) && !context.fitsComponent
    && specificity.score >= COMPONENT_EXCLUSION_SPECIFICITY && !anchored) {
    exclusions.push(EXCLUSION_REASONS.component(component));
  }
  if (hypothesis._isObvious && specificity.level === 'strong') exclusions.push(EXCLUSION_REASONS.tooGeneric);
  const esclusione = asText(hypothesis.esclusione);
  const symptom = normalizeText(filters.sintomo);
  if (esclusione && specificity.level === 'medium' && symptom && normalizeText(esclusione).includes(symptom)) {
    exclusions.push(EXCLUSION_REASONS.criterion(esclusione));
  }
  return uniqueValues(exclusions);
}

// The check that best tells this cause apart: one that says what to read.
export function discriminatingTest(verifica) {
  const steps = asArray(verifica);
  return steps.find((s) => asText(s?.azione) && (asText(s?.valore_anomalo) || asText(s?.valore_atteso)))
    ?? steps[0] ?? null;
}

function stateOf(hypothesis) {
  if (hypothesis._strongExclusions.length) return 'esclusa';
  return hypothesis._applicability.length || isCanonicalHypothesis(hypothesis) ? 'valida' : 'debole';
}

export function annotateHypothesis(hypothesis, position, filters, mapMatch, specificity) {
  const component = asText(filters.componente);
  // The obviousness rule found the anchor earlier in the same pass; it is
  // used once, so no later call reads it for other filters.
  const anchored = hypothesis._anchored ?? hasSpecificAnchor(hypothesis, filters);
  hypothesis._anchored = undefined;
  const context = {
    filters, mapMatch, specificity, anchored,
    fitsComponent: Boolean(component) && componentFits(hypothesis, component),
  };
  hypothesis._uid = hypothesisUid(hypothesis, position);
  hypothesis._applicability = applicabilityReasons(hypothesis, context);
  hypothesis._strongExclusions = strongExclusions(hypothesis, context);
  hypothesis._discriminatingTest = discriminatingTest(hypothesis.verifica);
  hypothesis._exclusionCriteria = hypothesis.esclusione ?? '';
  hypothesis._state = stateOf(hypothesis);
  hypothesis._score += STATE_SCORE_ADJUSTMENT[hypothesis._state];
  return hypothesis;
}

export function applyDecisionLayer(list, filters = {}, mapMatch = null, specificity = { score: 0, level: 'low' }) {
  list.forEach((hypothesis, i) => annotateHypothesis(hypothesis, i, filters, mapMatch, specificity));
  return list;
}

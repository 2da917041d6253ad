// What ties a hypothesis to the technician's own context: a direct code hit
// or a typed manufacturer, model or component that it names. Shared by the
// obviousness rule and the decision layer.
import { matchesBrand, matchesNormalized, normalizeText } from '../../knowledge/text.js';
import { normalizeFaultCode } from './fault-codes.js';
import { memoizeList } from '../../knowledge/text-memo.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

// Catalogue hits and the canonical hypothesis come straight from a
// manufacturer's code table.
export function isFaultCodeHypothesis(hypothesis) {
  return hypothesis?._source === 'fault_code';
}

export function isCanonicalHypothesis(hypothesis) {
  return hypothesis?._certainty === 'canonical';
}

// Power-electronics faults (over-current, over-voltage, under-voltage,
// over-temperature) always name a specific drive condition.
const DRIVE_FAULT_MARKERS = ['fault oc', 'fault ov', 'fault uv', 'fault oh'];

export function brandsMatch(hypothesis, brand) {
  return asArray(hypothesis?._brands).some((b) => matchesBrand(brand, b));
}

export function modelsMatch(hypothesis, model) {
  return asArray(hypothesis?._models).some((m) => matchesNormalized(m, model));
}

// Condition lists come from the knowledge base and are only read: each is
// brought to its code form once.
const conditionsCodeForm = memoizeList((condizioni) => normalizeFaultCode(condizioni.join(' ')), '');

function holdsCode(hypothesis, code) {
  const target = normalizeFaultCode(code);
  if (!target) return false;
  return normalizeFaultCode(hypothesis?.causa).includes(target)
    || conditionsCodeForm(hypothesis?.condizioni).includes(target);
}

export function hasSpecificAnchor(hypothesis, filters = {}) {
  const code = asText(filters.fault_code);
  const component = asText(filters.componente);
  const model = asText(filters.modello);
  const brand = asText(filters.costruttore);
  if (code && holdsCode(hypothesis, code)) return true;
  if (component && matchesNormalized(hypothesis?._elemento, component)) return true;
  if (model && modelsMatch(hypothesis, model)) return true;
  if (brand && brandsMatch(hypothesis, brand)) return true;
  const causa = normalizeText(hypothesis?.causa);
  return DRIVE_FAULT_MARKERS.some((marker) => causa.includes(marker));
}

// A lesson can open a diagnosis on the faults it teaches. Those faults
// head the list, in the lesson's order, above anything the ranking finds;
// the lead cause of each is taken as certain.
import { hypothesisUid } from '../ranking/decision-layer.js';
import { mapHorecaEntry } from '../ranking/domain-scoring.js';
import { translateMapSeverity, translateMapSymptom } from '../ranking/fault-codes.js';
import { asArray } from '../../knowledge/values.js';

export const LESSON_FAULT_BASE_SCORE = 220;
export const LESSON_FAULT_STEP = 10;
export const LESSON_HYPOTHESIS_BONUS = 400;

function findDomainFault(datasets, faultId) {
  for (const dataset of asArray(datasets)) {
    const fault = asArray(dataset).find((f) => f?.fault_id === faultId);
    if (fault) return fault;
  }
  return null;
}

// Stands in for a recognised map fault when the diagnosis came from a
// lesson and no display code was recognised.
export function findLessonMapFault(linkedIds, datasets, lang) {
  const [first] = asArray(linkedIds);
  const fault = first ? findDomainFault(datasets, first) : null;
  if (!fault) return null;
  return {
    ...fault,
    standard_symptom_it: translateMapSymptom(fault.standard_symptom, lang),
    severity_it: translateMapSeverity(fault.severity, lang),
  };
}

// Lead hypotheses are canonical and valid; the others carry no state,
// since the decision layer does not judge what the lesson chose.
export function buildLessonHypotheses(linkedIds, datasets) {
  const linked = [];
  [...new Set(asArray(linkedIds))].forEach((faultId, k) => {
    const fault = findDomainFault(datasets, faultId);
    if (!fault) return;
    mapHorecaEntry(fault, LESSON_FAULT_BASE_SCORE - LESSON_FAULT_STEP * k).forEach((hypothesis, j) => {
      hypothesis._score += LESSON_HYPOTHESIS_BONUS - j;
      hypothesis._certainty = j === 0 ? 'canonical' : 'ranked';
      if (j === 0) hypothesis._state = 'valida';
      linked.push(hypothesis);
    });
  });
  linked.forEach((hypothesis, i) => {
    hypothesis._uid = hypothesisUid(hypothesis, i);
  });
  return linked;
}

// The linked hypotheses first; ranked ones from the same faults would only
// repeat them.
export function mergeLessonHypotheses(linked, ranked) {
  const sources = new Set(asArray(linked).map((h) => h._source));
  return [...asArray(linked), ...asArray(ranked).filter((h) => !sources.has(h._source))];
}

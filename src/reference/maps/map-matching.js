// The faults proposed under a hypothesis: every fault of the datasets the
// hypothesis reaches scores one point per word of its standard symptom
// (longer than three letters) found in the hypothesis text; the two best
// are kept, earlier ones first on equal scores.
import { normalizeText } from '../../knowledge/normalize.js';
import { asArray } from '../../knowledge/values.js';
import { faultMapDatasetsFor } from './domain-table.js';

export const MAX_FAULT_MAPS = 2;
const MIN_WORD_LENGTH = 4;

const norm = (value) => (value == null ? '' : normalizeText(String(value)));

export function faultMapSearchText(hypothesis) {
  const parts = [hypothesis?.causa, hypothesis?._elemento, ...asArray(hypothesis?.condizioni)];
  return parts.map(norm).filter(Boolean).join(' ');
}

export function symptomScore(symptom, searchText) {
  return norm(symptom).split(' ')
    .filter((word) => word.length >= MIN_WORD_LENGTH && searchText.includes(word)).length;
}

// → at most two { fault, datasetId, score } for `hypothesis` from `store`.
export function matchFaultMaps(store, hypothesis) {
  const searchText = faultMapSearchText(hypothesis);
  if (!searchText) return [];
  const candidates = [];
  for (const datasetId of faultMapDatasetsFor(hypothesis, store)) {
    for (const fault of asArray(store?.[datasetId])) {
      if (!fault || typeof fault !== 'object') continue;
      const score = symptomScore(fault.standard_symptom, searchText);
      if (score >= 1) candidates.push({ fault, datasetId, score });
    }
  }
  // Array sort is stable: equal scores keep reading order.
  return candidates.sort((a, b) => b.score - a.score).slice(0, MAX_FAULT_MAPS);
}

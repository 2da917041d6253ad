// Causes confirmed in past interventions on the same machine or the same
// kind of equipment are likely again: the exact cause gains most, and a
// hypothesis sharing a word that keeps coming back in those causes gains
// less. Generic causes gain nothing; the history should not prop them up.
import { normalizeText } from '../../knowledge/text.js';
import {
  HISTORY_KEYWORD_MIN_COUNT, HISTORY_KEYWORD_MIN_LENGTH, HISTORY_POINTS,
} from './weights.js';
import { asArray } from '../../knowledge/values.js';

const present = (value) => value != null && value !== '';

export function relevantInterventions(interventions, filters = {}) {
  return asArray(interventions).filter((intervento) => intervento && (
    (present(filters.machine_code) && intervento.machine_code === filters.machine_code)
    || (present(filters.tipo_impianto) && intervento.tipo_impianto === filters.tipo_impianto)
  ));
}

// Words of more than four letters found at least twice across the causes,
// repetitions inside one cause included.
export function historyKeywords(causes) {
  const counts = new Map();
  for (const cause of causes) {
    for (const word of cause.split(' ')) {
      if (word.length >= HISTORY_KEYWORD_MIN_LENGTH) counts.set(word, (counts.get(word) ?? 0) + 1);
    }
  }
  return [...counts].filter(([, count]) => count >= HISTORY_KEYWORD_MIN_COUNT).map(([word]) => word);
}

// What a history teaches for one machine and type, worked out once per
// stored list: the list is replaced, never edited, when the history changes.
const lessonsByList = new WeakMap();

function historyLessons(interventions, filters) {
  const compute = () => {
    const causes = relevantInterventions(interventions, filters).map((i) => normalizeText(i.causa)).filter(Boolean);
    return { exact: new Set(causes), keywords: historyKeywords(causes) };
  };
  if (!Array.isArray(interventions) || !Object.isFrozen(interventions)) return compute();
  let byContext = lessonsByList.get(interventions);
  if (!byContext) lessonsByList.set(interventions, byContext = new Map());
  const key = JSON.stringify([filters.machine_code ?? null, filters.tipo_impianto ?? null]);
  if (!byContext.has(key)) byContext.set(key, compute());
  return byContext.get(key);
}

export function applyHistoryBoost(list, filters = {}, interventions = []) {
  const { exact, keywords } = historyLessons(interventions, filters);
  if (!exact.size) return list;
  for (const hypothesis of list) {
    if (hypothesis._isObvious) continue;
    const causa = normalizeText(hypothesis.causa);
    if (exact.has(causa)) {
      hypothesis._score += HISTORY_POINTS.exactCause;
      hypothesis._historyHit = true;
    } else if (keywords.some((word) => causa.includes(word))) {
      hypothesis._score += HISTORY_POINTS.keyword;
      hypothesis._historyHit = true;
    }
  }
  return list;
}

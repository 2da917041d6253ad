// How much the technician has already pinned down. A specific context
// pushes generic causes down and lets typed details rule hypotheses out.
import {
  MEDIUM_SPECIFICITY, SPECIFICITY_POINTS, STRONG_SPECIFICITY,
} from './weights.js';

const present = (value) => value != null && String(value).trim() !== '';
const nonEmptyList = (value) => Array.isArray(value) && value.length > 0;

// → { score, level } with level "low", "medium" or "strong".
export function getDiagnosisSpecificity(filters = {}, mapMatch = null) {
  const p = SPECIFICITY_POINTS;
  let score = 0;
  if (present(filters.fault_code)) score += p.faultCode;
  if (mapMatch) score += p.mapFault;
  if (present(filters.costruttore)) score += p.manufacturer;
  if (present(filters.modello)) score += p.model;
  if (present(filters.componente)) score += p.component;
  if (present(filters.machine_id) || present(filters.machine_code)) score += p.machine;
  if (nonEmptyList(filters.component_tags)) score += p.componentTags;
  let level = 'low';
  if (score >= STRONG_SPECIFICITY) level = 'strong';
  else if (score >= MEDIUM_SPECIFICITY) level = 'medium';
  return { score, level };
}

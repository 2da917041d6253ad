// The verification path of an anonymous case, built from the checks of the
// hypothesis the technician chose.
import { compactObject } from '../../frame/records.js';
import { sanitizeText } from '../../knowledge/text.js';
import { classify } from './rule-match.js';
import { MEASUREMENT_TYPE_TABLE } from './rule-tables.js';

export const MAX_PATH_STEPS = 8;
export const MAX_CHECK_LENGTH = 200;
export const MAX_OUTCOME_LENGTH = 160;
export const PLANNED_OUTCOME = 'Verifica prevista dal percorso guidato';

function firstCleaned(values, maxLength) {
  for (const value of values) {
    const cleaned = sanitizeText(value, maxLength);
    if (cleaned) return cleaned;
  }
  return '';
}

function pathStep(raw, index) {
  const step = raw && typeof raw === 'object' ? raw : {};
  const anomalous = sanitizeText(step.valore_anomalo, MAX_OUTCOME_LENGTH);
  return compactObject({
    step: index + 1,
    check: firstCleaned([step.azione, step.check, step.descrizione], MAX_CHECK_LENGTH),
    measurement_type: classify(MEASUREMENT_TYPE_TABLE, step),
    outcome: firstCleaned([step.valore_anomalo, step.valore_atteso, PLANNED_OUTCOME], MAX_OUTCOME_LENGTH),
    outcome_class: anomalous ? 'anomalo' : 'non_conclusivo',
  });
}

// Steps keep their position among the first eight checks, so a check
// without text leaves a gap in the numbering rather than renumbering the
// rest.
export function buildDiagnosticPath(hypothesis) {
  const checks = Array.isArray(hypothesis?.verifica) ? hypothesis.verifica.slice(0, MAX_PATH_STEPS) : [];
  return checks.map(pathStep).filter((step) => step.check);
}

// The check that decided the diagnosis: the first one with an anomalous
// reading, else the first one.
export function pickDecisiveTest(path) {
  const step = path.find((candidate) => candidate.outcome_class === 'anomalo') ?? path[0];
  return step ? sanitizeText(step.check, MAX_CHECK_LENGTH) : null;
}

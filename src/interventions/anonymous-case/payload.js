// The anonymous case itself: what one intervention tells about the fault,
// without customer, site, machine reference, photo or note.
import { compactObject } from '../../frame/records.js';
import { createUuid, sanitizeTag } from '../../frame/identifiers.js';
import { sanitizeText, uniqueValues } from '../../knowledge/text.js';
import { DURATA_MAP } from '../store/store.js';
import { cleanParts, MAX_BRAND_LENGTH, sanitizeModelFamily } from './cleaning.js';
import { ANONYMOUS_CASE_DOMAIN, ANONYMOUS_CASE_SCHEMA_VERSION } from './constants.js';
import { buildDiagnosticPath, pickDecisiveTest } from './diagnostic-path.js';
import { classify, classifyEvery } from './rule-match.js';
import {
  COMPONENT_AREA_TABLE, CONDITION_CODES, CONDITION_FIELDS, DOMAIN_AREA_TABLE, EQUIPMENT_FAMILY_TABLE,
  EQUIPMENT_TYPE_TABLE, MAX_CONDITIONS, MAX_SYMPTOMS, MAX_TAGS, ROOT_CAUSE_CATEGORY_TABLE, SAFETY_FLAG_TABLE,
  SKILL_LEVEL_TABLE, SOLUTION_ACTION_TABLE, SOLUTION_WITHOUT_ACTION, SYMPTOM_TABLE, TAG_FIELDS,
} from './rule-tables.js';

export const MAX_COMPONENT_LENGTH = 120;
export const MAX_SOLUTION_LENGTH = 240;
const MINUTES_PER_HOUR = 60;
const DEFAULT_HOURS = 1;

function hoursOf(durata) {
  return typeof durata === 'string' && Object.hasOwn(DURATA_MAP, durata) ? DURATA_MAP[durata] : DEFAULT_HOURS;
}

function conditionsOf(record) {
  const codes = CONDITION_FIELDS.map((field) => {
    const value = record[field];
    return typeof value === 'string' && Object.hasOwn(CONDITION_CODES, value) ? CONDITION_CODES[value] : null;
  });
  return uniqueValues(codes).slice(0, MAX_CONDITIONS);
}

function rootCauseOf(record, componentArea, solutionText) {
  return {
    category: classify(ROOT_CAUSE_CATEGORY_TABLE, record),
    component: sanitizeText(
      [record.componente, record.canonical_fault_id, componentArea].find((value) => sanitizeText(value)),
      MAX_COMPONENT_LENGTH,
    ),
    confidence: solutionText ? 'confirmed' : 'medium',
  };
}

function solutionOf(record, solutionText) {
  const action = solutionText ? classify(SOLUTION_ACTION_TABLE, record) ?? SOLUTION_WITHOUT_ACTION : null;
  return {
    action,
    details: solutionText,
    resolved: Boolean(solutionText),
  };
}

function tagsOf(record) {
  return uniqueValues(TAG_FIELDS.map((field) => sanitizeTag(record[field]))).slice(0, MAX_TAGS);
}

const ANONYMIZATION = Object.freeze({
  free_text_cleaned: true,
  images_removed: true,
  serial_removed: true,
  location_removed: true,
  person_names_removed: true,
});

// `hypothesis` is the hypothesis chosen on the results screen (its checks
// become the path), or none. `now` and `caseId` are fixed by tests.
export function buildAnonymousCasePayload(intervento, hypothesis = null, { now = new Date(), caseId } = {}) {
  const record = intervento && typeof intervento === 'object' ? intervento : {};
  const path = buildDiagnosticPath(hypothesis);
  const componentArea = classify(COMPONENT_AREA_TABLE, record);
  const solutionText = sanitizeText(record.soluzione, MAX_SOLUTION_LENGTH);
  const payload = {
    schema_version: ANONYMOUS_CASE_SCHEMA_VERSION,
    case_id: caseId ?? createUuid(),
    domain: ANONYMOUS_CASE_DOMAIN,
    domain_area: classify(DOMAIN_AREA_TABLE, record),
    equipment_family: classify(EQUIPMENT_FAMILY_TABLE, record),
    equipment_type: classify(EQUIPMENT_TYPE_TABLE, record),
    component_area: componentArea,
    brand: sanitizeText(record.costruttore, MAX_BRAND_LENGTH),
    model_family: sanitizeModelFamily(record.modello),
    symptoms: classifyEvery(SYMPTOM_TABLE, record).slice(0, MAX_SYMPTOMS),
    conditions: conditionsOf(record),
    diagnostic_path: path,
    decisive_test: pickDecisiveTest(path),
    root_cause: rootCauseOf(record, componentArea, solutionText),
    solution: solutionOf(record, solutionText),
    parts_used: cleanParts(record.ricambi),
    time_to_resolution_min: Math.round(hoursOf(record.durata) * MINUTES_PER_HOUR),
    skill_level: classify(SKILL_LEVEL_TABLE, record),
    safety_flags: classifyEvery(SAFETY_FLAG_TABLE, record),
    tags: tagsOf(record),
    source_quality: solutionText ? 'field_confirmed' : 'field_probable',
    created_at: now.toISOString(),
    anonymization: { ...ANONYMIZATION },
  };
  return compactObject(payload);
}

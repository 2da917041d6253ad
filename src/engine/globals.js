// The diagnosis-engine names other scripts reach on the page's global object.
import {
  findBestFaultCodeMatch, findCanonicalMatch, findMapFaultMatch, getFaultCodeBrandKey, matchesFaultCode,
  normalizeFaultCode, searchFaultCodeCatalog, translateMapSeverity, translateMapSymptom,
} from './ranking/fault-codes.js';
import { flattenTreeToChecks, normalizeChecks } from './results/checks.js';
import {
  isHorecaContext, PRECEDENTI_KEYWORDS, SYMPTOM_KEYWORDS, WHEN_KEYWORDS,
} from './ranking/classification.js';
import { applyDecisionLayer } from './ranking/decision-layer.js';
import { mapHorecaEntry, scoreHorecaEntry } from './ranking/domain-scoring.js';
import { applyHistoryBoost } from './ranking/history-boost.js';
import {
  applyObviousnessPolicy, isObviousHypothesis, OBVIOUS_CAUSE_PATTERNS, OBVIOUS_CHECK_PATTERNS,
} from './ranking/obviousness.js';
import { queryVocabolario } from './ranking/query.js';
import { BASE_BLOCK_WEIGHTS, HYPOTHESIS_STATE_PRIORITY } from './ranking/weights.js';
import { getDiagnosisSpecificity } from './ranking/specificity.js';
import { mapHypothesis, scoreEntry } from './ranking/vocabulary-scoring.js';
import { getFaultTreeStatico } from './ranking/static-fallback.js';
import { INTAKE_CONSTANTS, INTAKE_FUNCTIONS } from './intake/globals.js';
import { SINTOMO_LABELS, TIPO_LABELS } from './intake/option-labels.js';
import { RESULTS_FUNCTIONS } from './results/globals.js';

export const ENGINE_FUNCTIONS = {
  ...INTAKE_FUNCTIONS,
  ...RESULTS_FUNCTIONS,
  normalizeChecks,
  flattenTreeToChecks,
  getFaultTreeStatico,
  normalizeFaultCode,
  matchesFaultCode,
  findBestFaultCodeMatch,
  getFaultCodeBrandKey,
  searchFaultCodeCatalog,
  findCanonicalMatch,
  findMapFaultMatch,
  translateMapSymptom,
  translateMapSeverity,
  queryVocabolario,
  getDiagnosisSpecificity,
  isHorecaContext,
  scoreEntry,
  mapHypothesis,
  scoreHorecaEntry,
  mapHorecaEntry,
  isObviousHypothesis,
  applyObviousnessPolicy,
  applyHistoryBoost,
  applyDecisionLayer,
};

export const ENGINE_CONSTANTS = {
  TIPO_LABELS,
  SINTOMO_LABELS,
  ...INTAKE_CONSTANTS,
  BASE_BLOCK_WEIGHTS,
  HYPOTHESIS_STATE_PRIORITY,
  OBVIOUS_CAUSE_PATTERNS,
  OBVIOUS_CHECK_PATTERNS,
  SYMPTOM_KEYWORDS,
  WHEN_KEYWORDS,
  PRECEDENTI_KEYWORDS,
};

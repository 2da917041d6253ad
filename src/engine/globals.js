// The diagnosis-engine names other scripts reach on the page's global object.
import {
  findBestFaultCodeMatch, findCanonicalMatch, findMapFaultMatch, getFaultCodeBrandKey, matchesFaultCode,
  normalizeFaultCode, searchFaultCodeCatalog, translateMapSeverity, translateMapSymptom,
} from './fault-codes.js';
import { flattenTreeToChecks, normalizeChecks } from './checks.js';
import { getFaultTreeStatico } from './static-fallback.js';
import { resetTriage, startNuovaDiagnosi, syncManufacturerManualButtons } from './intake.js';
import { loadIpotesi } from './ranking.js';

export const ENGINE_FUNCTIONS = {
  resetTriage,
  startNuovaDiagnosi,
  syncManufacturerManualButtons,
  loadIpotesi,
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
};

export const ENGINE_STATE = [
  'triageData', 'selectedMachineId', 'selectedComponentId', 'currentIpotesi', 'currentVisibleIpotesi',
  'historyBoostEnabled', 'lastDiagnosticContext', 'selectedCausa',
];

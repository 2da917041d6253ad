// What the tools are scored against: the finder's search text and the
// diagnosis in progress (equipment type, symptom, the part named, the words
// of the form, the machine and the recognised map fault). Callers may give
// any of these values instead; the record is built by a pure function so
// that it can be checked from plain values.
import { CONTEXT_FIELD_IDS, fieldValue } from '../../engine/intake/fields.js';
import { getSelectedComponent, getSelectedMachine } from '../../engine/intake/selected-asset.js';
import { engineState } from '../../engine/state.js';
import { normalizeText } from '../../knowledge/normalize.js';
import { extractSearchKeywords } from './keywords.js';

export const TOOL_SEARCH_ID = 'tool-search';
export const CONTEXT_KEYWORD_LIMIT = 12;

const text = (value) => (value === null || value === undefined ? '' : String(value));
const given = (value) => value !== undefined && value !== null;

// The page as the filters read it.
export function readToolContextSources() {
  const context = engineState.lastDiagnosticContext ?? {};
  return {
    searchText: fieldValue(TOOL_SEARCH_ID),
    type: engineState.triageData?.tipo_impianto,
    symptom: engineState.triageData?.sintomo,
    fields: {
      componente: fieldValue(CONTEXT_FIELD_IDS.componente),
      faultCode: fieldValue(CONTEXT_FIELD_IDS.faultCode),
      machine: fieldValue(CONTEXT_FIELD_IDS.machine),
      costruttore: fieldValue(CONTEXT_FIELD_IDS.costruttore),
      modello: fieldValue(CONTEXT_FIELD_IDS.modello),
    },
    component: getSelectedComponent() ?? context.component ?? null,
    machine: getSelectedMachine() ?? context.machine ?? null,
    mapMatch: context.mapMatch ?? null,
  };
}

function pickComponentLabel(overrides, sources) {
  if (given(overrides.componentLabel)) return text(overrides.componentLabel);
  const candidates = [sources.fields?.componente, sources.component?.label, sources.component?.component_type];
  return text(candidates.find((value) => text(value).trim())).trim();
}

// overrides: query, type, symptom, componentLabel, contextText,
// hypothesisLabel, contextKeywords (each optional).
export function buildToolContextFilters(overrides = {}, sources = {}) {
  const fields = sources.fields ?? {};
  const query = normalizeText(text(given(overrides.query) ? overrides.query : sources.searchText));
  const type = normalizeText(text(given(overrides.type) ? overrides.type : sources.type));
  const symptom = normalizeText(text(given(overrides.symptom) ? overrides.symptom : sources.symptom));
  const componentLabel = pickComponentLabel(overrides, sources);
  const joined = [
    overrides.contextText, overrides.hypothesisLabel, fields.faultCode, fields.machine, fields.costruttore,
    fields.modello, componentLabel, sources.machine?.asset_code, sources.mapMatch?.standard_symptom,
    sources.mapMatch?.fault_id, sources.type, sources.symptom,
  ].map(text).filter((part) => part.trim()).join(' ');
  const keywords = [...(overrides.contextKeywords ?? []), ...extractSearchKeywords(joined, CONTEXT_KEYWORD_LIMIT)]
    .map((word) => normalizeText(text(word)))
    .filter(Boolean);
  return {
    query, type, symptom, componentLabel, component: normalizeText(componentLabel), contextKeywords: [...new Set(keywords)],
  };
}

export function getToolContextFilters(overrides = {}) {
  return buildToolContextFilters(overrides, readToolContextSources());
}

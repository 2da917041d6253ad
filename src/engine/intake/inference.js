// Machine, manufacturer, model and component named in a free text (an OCR
// read-out, a pasted nameplate), for the extraction intake. Each returns a
// value of the catalogue, never the text's own spelling, or null.
import { normalizeText, pickCandidateByText } from '../../knowledge/text.js';
import { knowledgeState } from '../../knowledge/state.js';
import { modelSuggestionsFor } from './suggestions.js';
import { asArray } from '../../knowledge/values.js';

export function componentName(component) {
  return component?.label || component?.component_type || '';
}

export function inferMachineFromRawText(text, assetCatalog = knowledgeState.assetCatalog) {
  const normalized = normalizeText(text);
  if (!normalized) return null;
  return asArray(assetCatalog?.machines).find((m) => m._assetKey && normalized.includes(m._assetKey)) ?? null;
}

export function inferBrandFromRawText(text, catalogoContext = knowledgeState.catalogoContext) {
  return pickCandidateByText(catalogoContext?.manufacturers, text);
}

// The brand's own models when the catalogue knows the brand, in the same
// sorted order the suggestion list shows; otherwise every model.
export function inferModelFromRawText(text, brand, catalogoContext = knowledgeState.catalogoContext) {
  return pickCandidateByText(modelSuggestionsFor(brand, catalogoContext), text);
}

// `machine` is a machine record or its id; without one, or for a machine
// without components, any component name of the catalogue may be found.
export function inferComponentFromRawText(text, machine, assetCatalog = knowledgeState.assetCatalog,
  catalogoContext = knowledgeState.catalogoContext) {
  const machineId = typeof machine === 'string' ? machine : machine?.id;
  const installed = machineId ? asArray(assetCatalog?.componentsByMachine?.get(machineId)) : [];
  const names = installed.map(componentName).filter(Boolean);
  return pickCandidateByText(names.length ? names : catalogoContext?.allComponents, text);
}

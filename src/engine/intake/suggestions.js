// The suggestion lists of the diagnosis form, filled from the catalogue.
import { canonicalBrand } from '../../knowledge/brands.js';
import { buildCatalogoContext } from '../../knowledge/catalogue.js';
import { sortTexts } from '../../knowledge/lists.js';
import { knowledgeState } from '../../knowledge/state.js';
import { syncManufacturerManualButtons } from './manual-links.js';

export const SUGGESTION_LIMITS = {
  'manufacturer-list': 600,
  'faultcode-list': 800,
  'component-list': 600,
  'machine-list': 400,
  'model-list': 600,
};

// Options are built as elements with a `value`, so names from the
// knowledge base never pass through markup. They are put into a copy of the
// list, outside the page, and the copy takes the list's place: the page's
// change observers (both translation layers) then meet one new element
// instead of hundreds of options, each of which they would visit on its own.
export function populateDatalist(id, values, limit = 400) {
  const list = document.getElementById(id);
  if (!list) return;
  const options = (Array.isArray(values) ? values : []).slice(0, limit).map((value) => {
    const option = document.createElement('option');
    option.value = String(value);
    return option;
  });
  const filled = list.cloneNode(false);
  filled.append(...options);
  list.replaceWith(filled);
}

// Models of the manufacturer typed in the form, else every model.
export function modelSuggestionsFor(manufacturer, catalogoContext = knowledgeState.catalogoContext) {
  const key = canonicalBrand(manufacturer);
  const models = key ? catalogoContext.modelsByBrand.get(key) : null;
  return models ? sortTexts([...models]) : catalogoContext.allModels;
}

export function updateModelSuggestions() {
  const manufacturer = document.getElementById('ctx-costruttore')?.value ?? '';
  populateDatalist('model-list', modelSuggestionsFor(manufacturer), SUGGESTION_LIMITS['model-list']);
}

export function fillSuggestionLists(catalogoContext = knowledgeState.catalogoContext,
  assetCatalog = knowledgeState.assetCatalog) {
  populateDatalist('manufacturer-list', catalogoContext.manufacturers, SUGGESTION_LIMITS['manufacturer-list']);
  populateDatalist('faultcode-list', catalogoContext.faultCodes, SUGGESTION_LIMITS['faultcode-list']);
  populateDatalist('component-list', catalogoContext.allComponents, SUGGESTION_LIMITS['component-list']);
  populateDatalist('machine-list', assetCatalog.machineCodes, SUGGESTION_LIMITS['machine-list']);
}

// Every list and button of the forms that follows the catalogue.
export function refreshSuggestionLists() {
  fillSuggestionLists();
  updateModelSuggestions();
  syncManufacturerManualButtons();
}

// The catalogue as the form shows it: built, then the form refreshed.
export async function loadCatalogoContext() {
  await buildCatalogoContext();
  refreshSuggestionLists();
}

// The diagnosis form's names that inline handlers and other scripts reach on
// the page's global object.
import { isHorecaContext } from '../ranking/classification.js';
import { calcLivelloISA95, getDiagnosisFilters } from '../ranking/diagnosis-filters.js';
import {
  focusField, resetTriage, startNuovaDiagnosi, toggleAdvancedBox,
} from './form.js';
import {
  inferBrandFromRawText, inferComponentFromRawText, inferMachineFromRawText, inferModelFromRawText,
} from './inference.js';
import { selectOption } from './options.js';
import {
  applyMachineComponent, clearSelectedMachine, onContestoChange, onMachineInputChange, setSelectedMachine,
} from './selection.js';
import { renderMachineContext } from './machine-context.js';
import { getMachineMatches } from './machine-matching.js';
import {
  MANUFACTURER_MANUAL_URLS, openManufacturerManual, syncManufacturerManualButtons,
} from './manual-links.js';
import { getSelectedComponent, getSelectedMachine } from './selected-asset.js';
import { loadCatalogoContext, populateDatalist, updateModelSuggestions } from './suggestions.js';
import { updateTriageContinue } from './triage-continue.js';

export const INTAKE_FUNCTIONS = {
  startNuovaDiagnosi,
  resetTriage,
  selectOption,
  onMachineInputChange,
  setSelectedMachine,
  clearSelectedMachine,
  applyMachineComponent,
  onContestoChange,
  focusField,
  toggleAdvancedBox,
  updateTriageContinue,
  calcLivelloISA95,
  getDiagnosisFilters,
  getSelectedMachine,
  getSelectedComponent,
  isHorecaContext,
  getMachineMatches,
  inferMachineFromRawText,
  inferBrandFromRawText,
  inferModelFromRawText,
  inferComponentFromRawText,
  renderMachineContext,
  openManufacturerManual,
  syncManufacturerManualButtons,
  loadCatalogoContext,
  updateModelSuggestions,
  populateDatalist,
};

export const INTAKE_CONSTANTS = {
  MANUFACTURER_MANUAL_URLS,
};

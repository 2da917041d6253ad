// The diagnosis form's entry points: a new diagnosis and the reset that
// clears everything of the previous one. The way on to the results is the
// results screen's (results/show.js).
import { navigateTo } from '../../frame/navigation.js';
import { runDiagnosisHooks } from '../hooks.js';
import { updateModelSuggestions } from './suggestions.js';
import {
  ADVANCED_BOX_ID, CONTEXT_FIELD_IDS, RESULT_AREA_IDS, clearOptionCards, setFieldValue,
} from './fields.js';
import { renderMachineContext } from './machine-context.js';
import { syncManufacturerManualButtons } from './manual-links.js';
import { cancelRankingPasses } from '../results/state.js';
import { createEmptyDiagnosticContext, engineState, INITIAL_VISIBLE_IPOTESI } from '../state.js';
import { updateTriageContinue } from './triage-continue.js';

export const HISTORY_TOGGLE_ID = 'toggle-history';

// Fields the technician may reach without opening the advanced box.
const ALWAYS_VISIBLE_FIELDS = new Set([CONTEXT_FIELD_IDS.faultCode, CONTEXT_FIELD_IDS.machine]);

const element = (id) => (typeof document === 'undefined' ? null : document.getElementById(id));

function resetDiagnosisState() {
  engineState.triageData = {};
  engineState.selectedMachineId = null;
  engineState.selectedComponentId = null;
  engineState.currentIpotesi = [];
  engineState.currentVisibleIpotesi = INITIAL_VISIBLE_IPOTESI;
  engineState.lastDiagnosticContext = createEmptyDiagnosticContext();
  engineState.selectedCausa = null;
  engineState.selectedIpotesi = null;
  engineState.excludedIpotesi = new Set();
  engineState.ipotesiEscluseDettaglio = [];
  engineState.pendingLearnDiagnosticIds = [];
  runDiagnosisHooks('reset');
}

function resetDiagnosisPage() {
  clearOptionCards();
  for (const id of Object.values(CONTEXT_FIELD_IDS)) setFieldValue(id, '');
  const box = element(ADVANCED_BOX_ID);
  if (box) box.open = false;
  for (const id of RESULT_AREA_IDS) {
    const area = element(id);
    if (area) area.innerHTML = '';
  }
  // The switch keeps its setting across diagnoses; the box shows it.
  const toggle = element(HISTORY_TOGGLE_ID);
  if (toggle) toggle.checked = engineState.historyBoostEnabled;
}

// Runs at start-up and before every new diagnosis.
export function resetTriage() {
  // A ranking pass still running must not draw into the emptied screen.
  cancelRankingPasses();
  resetDiagnosisState();
  resetDiagnosisPage();
  renderMachineContext();
  updateModelSuggestions();
  syncManufacturerManualButtons();
  updateTriageContinue();
  runDiagnosisHooks('reset-drawn');
}

export function startNuovaDiagnosi() {
  resetTriage();
  navigateTo('s2');
  runDiagnosisHooks('started');
}

// `open`: true or false to set the box, omitted to switch it.
export function toggleAdvancedBox(open) {
  const box = element(ADVANCED_BOX_ID);
  if (!box) return;
  box.open = typeof open === 'boolean' ? open : !box.open;
  if (box.open) box.scrollIntoView({ behavior: 'smooth', block: 'nearest' });
}

// The quick chips: fields other than machine and fault code sit in the
// advanced box, which opens first.
export function focusField(id) {
  const field = element(id);
  if (!field) return;
  if (!ALWAYS_VISIBLE_FIELDS.has(id)) {
    const box = element(ADVANCED_BOX_ID);
    if (box) box.open = true;
  }
  field.focus({ preventScroll: true });
  field.scrollIntoView({ behavior: 'smooth', block: 'center' });
}

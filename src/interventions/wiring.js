// How the interventions take part in the page: what their screens do when
// shown, and what they keep for the diagnosis in progress (the timer, the
// safety checklist, the closing draft) at each moment of a diagnosis. The
// field tools join later, from their own wiring (tools/wiring.js).
import { onAnyScreenEnter, onScreenEnter } from '../frame/navigation.js';
import { onDiagnosis, ownOptionField, setHistorySource } from '../engine/hooks.js';
import { setFieldValue } from '../engine/intake/fields.js';
import { engineState } from '../engine/state.js';
import { renderChiusuraDraft } from './closing/form.js';
import { renderStorico, updateStats } from './history/history.js';
import { releasePhotoPreviews } from './photos/photos.js';
import { createDefaultSafetyPrecheck, renderSafetyPrecheck } from './closing/safety-precheck.js';
import { createEmptyChiusuraData, interventionsState } from './state.js';
import { getInterventiSnapshot } from './store/store.js';
import {
  getDiagnosticTimerPhase, renderDiagnosticTimer, resetDiagnosticTimer, startDiagnosticTimer,
} from './timer/timer.js';
import { TOOL_SEARCH_ID } from './tools/context.js';

// Photos in full size stay while one of these is on show.
const PHOTO_SCREENS = new Set(['s4', 's6']);

// The closing form's fields, emptied with the rest of the diagnosis.
const CLOSING_FIELD_IDS = Object.freeze([
  'chiusura-machine', 'chiusura-causa', 'chiusura-soluzione', 'chiusura-cliente', 'chiusura-impianto',
  'chiusura-costruttore', 'chiusura-modello', 'chiusura-faultcode', 'chiusura-note', 'ricambio-input',
]);

function registerScreens() {
  onAnyScreenEnter((screenId) => {
    if (!PHOTO_SCREENS.has(screenId)) releasePhotoPreviews();
  });
  onScreenEnter('s1', updateStats);
  // Counters first: they follow the stored list whenever the history shows.
  onScreenEnter('s5', () => {
    updateStats();
    renderStorico();
  });
}

function registerDiagnosis() {
  setHistorySource(getInterventiSnapshot);
  onDiagnosis('reset', () => {
    resetDiagnosticTimer();
    engineState.triageData.safety_precheck = createDefaultSafetyPrecheck();
    interventionsState.pendingToolId = null;
    interventionsState.chiusuraData = createEmptyChiusuraData();
  });
  onDiagnosis('reset-drawn', () => {
    for (const id of [...CLOSING_FIELD_IDS, TOOL_SEARCH_ID]) setFieldValue(id, '');
    renderSafetyPrecheck();
    renderChiusuraDraft();
  });
  onDiagnosis('started', () => {
    startDiagnosticTimer();
    renderSafetyPrecheck();
  });
  onDiagnosis('continue', () => {
    if (getDiagnosticTimerPhase() === 'idle') startDiagnosticTimer();
  });
  onDiagnosis('continued', renderDiagnosticTimer);
  // The safety hint depends on equipment type and symptom.
  onDiagnosis('option', renderSafetyPrecheck);
  // The closing form's duration cards look like the intake's option cards.
  ownOptionField('durata', (value) => {
    interventionsState.chiusuraData.durata = value;
  });
}

export function wireInterventions() {
  registerScreens();
  registerDiagnosis();
}

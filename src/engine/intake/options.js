// The option cards of the intake (equipment type, symptom, timing, history)
// and the closing form's duration cards, which share their look.
import { interventionsState } from '../../interventions/state.js';
import { renderSafetyPrecheck } from '../../interventions/safety-precheck.js';
import { markOptionCard } from './fields.js';
import { engineState } from '../state.js';
import { updateTriageContinue } from './triage-continue.js';

const CLOSING_FIELDS = new Set(['durata']);

// Records an intake choice and shows it; the safety hint depends on type
// and symptom, so the checklist is repainted.
export function chooseTriageOption(field, value) {
  engineState.triageData[field] = value;
  markOptionCard(field, value);
  renderSafetyPrecheck();
  updateTriageContinue();
}

// A card can be changed for another, never cleared: tapping the chosen
// card again keeps it.
export function selectOption(card) {
  const field = card?.dataset?.field;
  const value = card?.dataset?.value;
  if (!field || value === undefined) return;
  if (CLOSING_FIELDS.has(field)) {
    interventionsState.chiusuraData[field] = value;
    markOptionCard(field, value);
    return;
  }
  chooseTriageOption(field, value);
}

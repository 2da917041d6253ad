// The option cards of the intake (equipment type, symptom, timing, history)
// and the closing form's duration cards, which share their look.
import { optionOwner, runDiagnosisHooks } from '../hooks.js';
import { markOptionCard } from './fields.js';
import { engineState } from '../state.js';
import { updateTriageContinue } from './triage-continue.js';

// Records an intake choice and shows it; what depends on type and symptom
// (the safety hint) follows through the diagnosis hooks.
export function chooseTriageOption(field, value) {
  engineState.triageData[field] = value;
  markOptionCard(field, value);
  runDiagnosisHooks('option', field, value);
  updateTriageContinue();
}

// A card can be changed for another, never cleared: tapping the chosen
// card again keeps it.
export function selectOption(card) {
  const field = card?.dataset?.field;
  const value = card?.dataset?.value;
  if (!field || value === undefined) return;
  const owner = optionOwner(field);
  if (owner) {
    owner(value);
    markOptionCard(field, value);
    return;
  }
  chooseTriageOption(field, value);
}

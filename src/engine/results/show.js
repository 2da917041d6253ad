// The way from the diagnosis form to the results screen, and the setting
// that makes the ranking run again. Kept apart from the form's reset, which
// start-up needs, so that start-up does not load the ranking.
import { navigateTo } from '../../frame/navigation.js';
import { toast } from '../../frame/toast.js';
import { runDiagnosisHooks } from '../hooks.js';
import { updateTriageContinue } from '../intake/triage-continue.js';
import { calcLivelloISA95 } from '../ranking/diagnosis-filters.js';
import { engineState } from '../state.js';
import { loadIpotesi } from './ranking.js';

// The continue button. The diagnostic timer has normally been running since
// the form opened; its owner starts it on 'continue' when the form was
// reached some other way.
export function avviaDiagnosi() {
  if (!updateTriageContinue()) {
    toast('Seleziona almeno un sintomo o un contesto tecnico');
    return;
  }
  runDiagnosisHooks('continue');
  // Null without an equipment type: the record then says the diagnosis
  // started from the form but had no plant level.
  engineState.triageData.livello_isa95 = calcLivelloISA95(engineState.triageData);
  navigateTo('s3');
  runDiagnosisHooks('continued');
}

// "Imparo dallo storico": the ranking is run again at once when the
// setting changes.
export function setHistoryBoostEnabled(enabled) {
  const value = Boolean(enabled);
  if (engineState.historyBoostEnabled === value) return;
  engineState.historyBoostEnabled = value;
  loadIpotesi();
}

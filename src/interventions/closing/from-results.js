// Leaving the results for the closing form: with a confirmed cause (the
// hypothesis, its checks and its spare parts go along) or without one.
// Either way the diagnostic timer stops here.
import { navigateTo } from '../../frame/navigation.js';
import { engineState } from '../../engine/state.js';
import { fitClosingTexts } from './form.js';
import { prefillChiusuraCausa, prefillChiusuraContext } from './prefill.js';
import { renderSafetyPrecheckSummary } from './safety-precheck.js';
import { lockDiagnosticTimer, renderDiagnosticTimer, TIMER_LOCK_REASONS } from '../timer/timer.js';

function openClosingScreen() {
  prefillChiusuraContext();
  navigateTo('s4');
  fitClosingTexts();
  renderDiagnosticTimer();
  renderSafetyPrecheckSummary();
}

// Also the screen button "✓ Conferma causa", with whatever is selected
// (possibly nothing).
export function chiudiConCausa() {
  lockDiagnosticTimer(TIMER_LOCK_REASONS.causeConfirmed);
  openClosingScreen();
  prefillChiusuraCausa(engineState.selectedCausa, engineState.selectedIpotesi, engineState.lastDiagnosticContext?.mapMatch);
}

export function selectCausa(position) {
  const hypothesis = engineState.currentIpotesi[position] ?? null;
  engineState.selectedIpotesi = hypothesis;
  engineState.selectedCausa = hypothesis ? String(hypothesis.causa ?? '').trim() || null : null;
  chiudiConCausa();
}

export function chiudiSenzaCausa() {
  engineState.selectedCausa = null;
  engineState.selectedIpotesi = null;
  lockDiagnosticTimer(TIMER_LOCK_REASONS.finalDetails);
  openClosingScreen();
}

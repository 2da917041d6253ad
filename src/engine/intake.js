// The diagnosis form's entry points.
import { navigateTo } from '../frame/navigation.js';
import { startDiagnosticTimer } from '../interventions/timer.js';

// Placeholder until the diagnosis form lands: clears the whole diagnosis.
export function resetTriage() {}

// Placeholder until the diagnosis form lands: the "Manuali" buttons.
export function syncManufacturerManualButtons() {}

export function startNuovaDiagnosi() {
  resetTriage();
  navigateTo('s2');
  startDiagnosticTimer();
}

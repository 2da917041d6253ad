// The intake form's decisions, apart from the page: when the technician may
// go on, what the continue button says, and whether a picked component
// still fits what has been typed since.
import { matchesBrand, matchesNormalized } from '../../knowledge/text.js';
import { componentName } from './inference.js';

const filled = (value) => String(value ?? '').trim() !== '';

// Any one of these narrows the ranking; a machine code, the timing or the
// history alone does not.
export function canContinueTriage(triageData = {}, fields = {}) {
  return filled(fields.faultCode) || filled(triageData?.tipo_impianto) || filled(triageData?.sintomo)
    || filled(fields.componente) || filled(fields.costruttore) || filled(fields.modello);
}

// A display code goes straight to the code analysis.
export function continueLabelKey(fields = {}) {
  return filled(fields.faultCode) ? 'analyze_fault' : 'show_diagnosis';
}

// The component stays picked while its name still matches the component
// field, and manufacturer and model are empty or agree with it.
export function componentStillFits(component, fields = {}) {
  if (!component) return false;
  const costruttore = String(fields.costruttore ?? '').trim();
  const modello = String(fields.modello ?? '').trim();
  return matchesNormalized(fields.componente, componentName(component))
    && (costruttore === '' || matchesBrand(costruttore, component.costruttore))
    && (modello === '' || matchesNormalized(modello, component.modello));
}

// What the closing form is given when the technician moves on from the
// results: the context typed at intake and the selected machine, then the
// chosen cause with its solution and suggested spare parts. Only empty
// fields are filled, so nothing typed on the closing form is lost by going
// back and confirming again; the cause is the one field a choice replaces.
import { CONTEXT_FIELD_IDS, fieldValue, setFieldValue } from '../../engine/intake/fields.js';
import { syncManufacturerManualButtons } from '../../engine/intake/manual-links.js';
import { getSelectedMachine } from '../../engine/intake/selected-asset.js';
import { engineState } from '../../engine/state.js';
import { fitClosingTexts, renderChiusuraDraft, renderRicambi } from './form.js';
import { interventionsState } from '../state.js';

// Intake field → closing field.
export const CONTEXT_COPIES = Object.freeze([
  [CONTEXT_FIELD_IDS.machine, 'chiusura-machine'],
  [CONTEXT_FIELD_IDS.costruttore, 'chiusura-costruttore'],
  [CONTEXT_FIELD_IDS.modello, 'chiusura-modello'],
  [CONTEXT_FIELD_IDS.faultCode, 'chiusura-faultcode'],
]);

const text = (value) => (value === null || value === undefined ? '' : String(value).trim());

// Closing field → its value from the selected catalogue machine.
export function machineClosingValues(machine) {
  if (!machine) return {};
  return {
    'chiusura-machine': text(machine.asset_code),
    'chiusura-cliente': text(machine.cliente) || text(machine.sito),
    'chiusura-impianto': [text(machine.area), text(machine.name)].filter(Boolean).join(' · '),
  };
}

// "{descrizione} ({codice})", or the description alone.
export function sparePartLabel(part) {
  const descrizione = text(part?.descrizione);
  const codice = text(part?.codice);
  if (!descrizione) return '';
  return codice ? `${descrizione} (${codice})` : descrizione;
}

// The suggested parts whose label is not in the list yet, in order; a
// part suggested twice is added once.
export function missingSpareParts(current, parts) {
  const seen = new Set(current);
  const added = [];
  for (const part of Array.isArray(parts) ? parts : []) {
    const label = sparePartLabel(part);
    if (!label || seen.has(label)) continue;
    seen.add(label);
    added.push(label);
  }
  return added;
}

// The recognised map fault's first action when there is one, else the
// first action of the hypothesis. Only a start: the whole list of checks
// (alternative repairs among them) would read as what was done, and the
// technician writes what really was.
export function suggestedSolution(hypothesis, mapMatch) {
  const immediate = text(mapMatch?.azione_immediata);
  if (immediate) return immediate;
  const checks = Array.isArray(hypothesis?.verifica) ? hypothesis.verifica : [];
  return checks.map((check) => text(check?.azione)).find(Boolean) ?? '';
}

function fillIfEmpty(id, value) {
  if (value && !fieldValue(id).trim()) setFieldValue(id, value);
}

// Also redraws the draft: the screen is about to be shown, and leaving it
// earlier released its thumbnails.
export function prefillChiusuraContext() {
  for (const [source, target] of CONTEXT_COPIES) fillIfEmpty(target, fieldValue(source).trim());
  for (const [target, value] of Object.entries(machineClosingValues(getSelectedMachine()))) fillIfEmpty(target, value);
  syncManufacturerManualButtons();
  renderChiusuraDraft();
}

// The chosen cause: its title replaces the cause; the solution is filled
// only when empty; the suggested parts join the list once each.
export function prefillChiusuraCausa(
  causa = engineState.selectedCausa,
  hypothesis = engineState.selectedIpotesi,
  mapMatch = engineState.lastDiagnosticContext?.mapMatch,
) {
  if (text(causa)) setFieldValue('chiusura-causa', text(causa));
  if (!hypothesis) return;
  fillIfEmpty('chiusura-soluzione', suggestedSolution(hypothesis, mapMatch));
  const draft = interventionsState.chiusuraData;
  if (!Array.isArray(draft.ricambi)) draft.ricambi = [];
  draft.ricambi.push(...missingSpareParts(draft.ricambi, hypothesis._ricambi));
  renderRicambi();
  fitClosingTexts();
}

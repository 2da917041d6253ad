// The box under the machine field: what was recognised, and the chips of
// the components installed on the recognised machine. Machine, site and
// component names are the registry's own and are shown as written.
import { escapeHtml } from '../../frame/escape.js';
import { knowledgeState } from '../../knowledge/state.js';
import { CONTEXT_FIELD_IDS, fieldValue } from './fields.js';
import { getSelectedMachine } from './selected-asset.js';
import { engineState } from '../state.js';

export const MAX_COMPONENT_CHIPS = 6;

export const MACHINE_CONTEXT_TEXTS = {
  emptyField: 'Se hai una targhetta o un barcode macchina, parti da qui: il contesto si restringe da solo e i componenti montati compaiono subito sotto.',
  unrecognised: 'Codice non riconosciuto con certezza. Puoi continuare comunque o correggere il codice macchina.',
  componentNote: 'Tocca il componente piu vicino al guasto e ti precompilo componente, marchio e modello. Se non lo sai, puoi andare avanti lo stesso.',
};

export function compatibleMachinesMessage(count) {
  const machines = count === 1 ? 'macchina compatibile' : 'macchine compatibili';
  return `${count} ${machines}. Continua a digitare o scansiona il codice completo.`;
}

const joinParts = (parts) => parts.map((p) => String(p ?? '').trim()).filter(Boolean).join(' · ');

function machineCardHtml(machine) {
  const line = joinParts([machine.asset_code, machine.cliente, machine.sito, machine.area]);
  return '<div class="machine-card">'
    + '<div class="machine-card-head">'
    + `<strong class="machine-name" translate="no">${escapeHtml(machine.name)}</strong>`
    + `<span class="badge badge-accent mono">${escapeHtml(machine.asset_code)}</span>`
    + '</div>'
    + (line ? `<div class="meta-line" translate="no">${escapeHtml(line)}</div>` : '')
    + `<p class="field-note">${escapeHtml(MACHINE_CONTEXT_TEXTS.componentNote)}</p>`
    + '</div>';
}

// The id travels in a data attribute and is read back by the handler, so
// no catalogue text is ever part of script.
function componentChipHtml(component, selectedId) {
  const detail = joinParts([component.costruttore, component.modello]) || String(component.component_type ?? '');
  const selected = component.id === selectedId;
  return `<button type="button" class="component-chip${selected ? ' selected' : ''}"`
    + ` data-component-id="${escapeHtml(component.id)}" aria-pressed="${selected}"`
    + ' onclick="applyMachineComponent(this.dataset.componentId)">'
    + `<span class="component-chip-title" translate="no">${escapeHtml(component.quick_label || component.label || component.component_type)}</span>`
    + (detail ? `<span class="component-chip-detail" translate="no">${escapeHtml(detail)}</span>` : '')
    + '</button>';
}

export function installedComponents(machine, assetCatalog = knowledgeState.assetCatalog) {
  if (!machine) return [];
  const list = assetCatalog.componentsByMachine.get(machine.id);
  return Array.isArray(list) ? list.slice(0, MAX_COMPONENT_CHIPS) : [];
}

// Leaving the machine field re-resolves it just as the technician taps a
// chip; redrawing identical markup then would replace the chip between
// press and release and swallow the tap.
const drawn = new WeakMap();

function draw(el, html) {
  if (!el || drawn.get(el) === html) return;
  el.innerHTML = html;
  drawn.set(el, html);
}

// `message` replaces the default line when no machine is selected.
export function renderMachineContext(message = '') {
  if (typeof document === 'undefined') return;
  const box = document.getElementById('machine-context');
  const strip = document.getElementById('machine-components');
  const machine = getSelectedMachine();
  if (!machine) {
    const typed = fieldValue(CONTEXT_FIELD_IDS.machine).trim();
    const text = message || (typed ? MACHINE_CONTEXT_TEXTS.unrecognised : MACHINE_CONTEXT_TEXTS.emptyField);
    draw(box, `<p class="machine-context-note">${escapeHtml(text)}</p>`);
    draw(strip, '');
    return;
  }
  draw(box, machineCardHtml(machine));
  draw(strip, installedComponents(machine)
    .map((component) => componentChipHtml(component, engineState.selectedComponentId)).join(''));
}

// Picking the machine and the component: from the machine field, a
// component chip, a scanned code or an extraction. A pick fills what the
// technician has not said yet and never overwrites a chosen type.
import { knowledgeState } from '../../knowledge/state.js';
import { updateModelSuggestions } from './suggestions.js';
import { EQUIPMENT_TYPES } from '../ranking/classification.js';
import { CONTEXT_FIELD_IDS, fieldValue, readContextFields, setFieldValue } from './fields.js';
import { chooseTriageOption } from './options.js';
import { componentName } from './inference.js';
import { componentStillFits } from './rules.js';
import { compatibleMachinesMessage, renderMachineContext } from './machine-context.js';
import { resolveMachineInput } from './machine-matching.js';
import { syncManufacturerManualButtons } from './manual-links.js';
import {
  getSelectedComponent, getSelectedMachine, isInstalledOn, storeSelectedComponent, storeSelectedMachine,
} from './selected-asset.js';
import { engineState } from '../state.js';
import { updateTriageContinue } from './triage-continue.js';

const KNOWN_TYPES = new Set(EQUIPMENT_TYPES.map((type) => type.value));

// A type the machine or component suggests, taken only while none is chosen.
function offerEquipmentType(value) {
  if (engineState.triageData.tipo_impianto || !KNOWN_TYPES.has(value)) return;
  chooseTriageOption('tipo_impianto', value);
}

export function clearSelectedMachine(message = '') {
  storeSelectedMachine(null);
  storeSelectedComponent(null);
  renderMachineContext(message);
  updateTriageContinue();
}

// `machineOrId`: a machine record or its id; an unknown one clears.
export function setSelectedMachine(machineOrId) {
  const machine = typeof machineOrId === 'string'
    ? knowledgeState.assetCatalog.machineById.get(machineOrId)
    : machineOrId;
  if (!machine) {
    clearSelectedMachine();
    return;
  }
  storeSelectedMachine(machine);
  setFieldValue(CONTEXT_FIELD_IDS.machine, machine.asset_code);
  offerEquipmentType(machine.preferred_tipo_impianto);
  const component = getSelectedComponent();
  if (component && !isInstalledOn(component, machine)) storeSelectedComponent(null);
  renderMachineContext();
  updateTriageContinue();
}

// Every keystroke (forceResolve false) and leaving the field (true).
export function onMachineInputChange(forceResolve = false) {
  const text = fieldValue(CONTEXT_FIELD_IDS.machine);
  if (!text.trim()) {
    clearSelectedMachine();
    return;
  }
  const { machine, matches } = resolveMachineInput(text, Boolean(forceResolve));
  if (machine) {
    setSelectedMachine(machine);
    return;
  }
  clearSelectedMachine(matches.length > 1 ? compatibleMachinesMessage(matches.length) : '');
}

// A component from another machine than the selected one is kept until the
// next machine is picked: a scanned part label may name it.
export function applyMachineComponent(componentId) {
  const component = knowledgeState.assetCatalog.componentById.get(componentId);
  if (!component) return;
  if (!getSelectedMachine()) {
    const machine = knowledgeState.assetCatalog.machineById.get(component.machine_id);
    if (machine) setSelectedMachine(machine);
  }
  storeSelectedComponent(component);
  setFieldValue(CONTEXT_FIELD_IDS.componente, componentName(component));
  setFieldValue(CONTEXT_FIELD_IDS.costruttore, component.costruttore);
  setFieldValue(CONTEXT_FIELD_IDS.modello, component.modello);
  offerEquipmentType(component.tipo_impianto);
  updateModelSuggestions();
  syncManufacturerManualButtons();
  renderMachineContext();
  updateTriageContinue();
}

// Typing in the context fields: a picked component that no longer fits is
// dropped (the machine stays).
export function onContestoChange() {
  const component = getSelectedComponent();
  if (engineState.selectedComponentId && !componentStillFits(component, readContextFields())) {
    storeSelectedComponent(null);
    renderMachineContext();
  }
  updateModelSuggestions();
  syncManufacturerManualButtons();
  updateTriageContinue();
}

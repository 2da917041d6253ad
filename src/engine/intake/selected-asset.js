// The machine and component picked from the catalogue for the diagnosis in
// progress. The ids are the selection; `lastDiagnosticContext` carries the
// records to the ranking and the assistant.
import { knowledgeState } from '../../knowledge/state.js';
import { engineState } from '../state.js';

export function getSelectedMachine() {
  const id = engineState.selectedMachineId;
  return id ? knowledgeState.assetCatalog.machineById.get(id) ?? null : null;
}

export function getSelectedComponent() {
  const id = engineState.selectedComponentId;
  return id ? knowledgeState.assetCatalog.componentById.get(id) ?? null : null;
}

export function storeSelectedComponent(component) {
  engineState.selectedComponentId = component?.id ?? null;
  engineState.lastDiagnosticContext.component = component ?? null;
}

export function storeSelectedMachine(machine) {
  engineState.selectedMachineId = machine?.id ?? null;
  engineState.lastDiagnosticContext.machine = machine ?? null;
}

// A component belongs to a machine when the machine lists it.
export function isInstalledOn(component, machine) {
  if (!component || !machine) return false;
  const ids = Array.isArray(machine.component_ids) ? machine.component_ids : [];
  return ids.includes(component.id) || component.machine_id === machine.id;
}

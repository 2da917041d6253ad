// The diagnosis in progress: lives from one form reset to the next.
export const INITIAL_VISIBLE_IPOTESI = 3;

export function createEmptyDiagnosticContext() {
  return { mapMatch: null, machine: null, component: null };
}

export const engineState = {
  triageData: {},
  selectedMachineId: null,
  selectedComponentId: null,
  currentIpotesi: [],
  currentVisibleIpotesi: INITIAL_VISIBLE_IPOTESI,
  historyBoostEnabled: true,
  lastDiagnosticContext: createEmptyDiagnosticContext(),
  selectedCausa: null,
  // The hypothesis chosen for closing, and what the technician ruled out in
  // the current pass (`_uid` values, and {causa, motivo} for the assistant).
  selectedIpotesi: null,
  excludedIpotesi: new Set(),
  ipotesiEscluseDettaglio: [],
  // Fault ids a lesson handed to the diagnosis; emptied by its reset.
  pendingLearnDiagnosticIds: [],
};

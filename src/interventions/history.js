// Placeholders until the history screen lands: counters, the history list
// and the detail of one intervention.
export function updateStats() {}
export function renderStorico() {}
export function viewIntervento(_id) {}

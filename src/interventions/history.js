// Placeholders until the history screen lands: counters and the history list.
export function updateStats() {}
export function renderStorico() {}

// Placeholders until anonymous case sharing lands: status line and delayed sync.
export function updateSharingStatusUI() {}
export function scheduleAnonymousCaseSync(_delayMs) {}

// Placeholders until reference cards land: loads the manufacturer cards,
// and forgets them when the language changes.
export async function loadRefCards() {}
export function clearRefCards() {}

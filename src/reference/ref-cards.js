// Placeholder until reference cards land: loads the manufacturer cards.
export async function loadRefCards() {}

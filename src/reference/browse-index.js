// Placeholder until the browse index lands: builds and draws `indexData`.
export async function buildIndex() {}

// Placeholder until the knowledge-base loader lands: builds the catalogue.
export async function loadCatalogoContext() {}

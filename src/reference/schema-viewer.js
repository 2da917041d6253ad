// Placeholders until the diagram viewer lands: index, refit on resize, zoom handlers.
export async function loadSchemaIndex() {}
export function refitOpenSchema() {}
export function initSchemaZoom() {}

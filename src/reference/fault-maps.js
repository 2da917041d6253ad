// Placeholders until contextual fault maps land: loads the domain datasets,
// and forgets them when the language changes.
export async function loadFaultMaps() {}
export function clearFaultMaps() {}

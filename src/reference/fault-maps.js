// Placeholder until contextual fault maps land: loads the domain datasets.
export async function loadFaultMaps() {}

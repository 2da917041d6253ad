// Placeholder until the field calculators land: draws the tool finder.
export function renderToolExplorer() {}

// Placeholder until the field calculators land: draws the tool finder.
export function renderToolExplorer() {}

// Placeholder until tool recommendation lands: the suggested calculators
// beside a diagnosis, given the filters and the ranked hypotheses.
export function renderDiagnosisToolHints(_filters, _hypotheses) {}

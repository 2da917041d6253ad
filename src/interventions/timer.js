// Placeholder until the diagnostic timer lands: starts timing a new diagnosis.
export function startDiagnosticTimer() {}

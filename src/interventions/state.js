// Closing draft, history view, diagnostic timer, photo database and the
// calculator selection.
export function createEmptyChiusuraData() {
  return { ricambi: [], foto: [] };
}

export function createDiagnosticTimerState() {
  return { startedAt: null, stoppedAt: null, elapsedMs: 0, intervalId: null, reason: null };
}

export const interventionsState = {
  chiusuraData: createEmptyChiusuraData(),
  viewingInterventoId: null,
  // Created while the main script starts, before anything can run a timer.
  diagnosticTimerState: null,
  // The photo database, opened by the first start-up step, and the open
  // request while it is pending, so that early callers share one connection.
  db: null,
  dbOpening: null,
  pendingToolId: null,
  toolCatalogCache: null,
};

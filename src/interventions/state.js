// Closing draft, history view, diagnostic timer, photo database and the
// calculator selection.
export function createEmptyChiusuraData() {
  return { ricambi: [], foto: [] };
}

export function createDiagnosticTimerState() {
  return { startedAt: null, stoppedAt: null, elapsedMs: 0, intervalId: null, reason: null };
}

// Object URLs of the images on show in the closing grid and the detail,
// and a count of the draws of each: a draw that is overtaken by a newer one
// (or by leaving the screen) drops what it loaded.
export function createPhotoPreviews() {
  return { grid: [], detail: [], gridDraw: 0, detailDraw: 0 };
}

export const interventionsState = {
  chiusuraData: createEmptyChiusuraData(),
  viewingInterventoId: null,
  photoPreviews: createPhotoPreviews(),
  // Created while the main script starts, before anything can run a timer.
  diagnosticTimerState: null,
  // The photo database, opened by the first start-up step, and the open
  // request while it is pending, so that early callers share one connection.
  db: null,
  dbOpening: null,
  pendingToolId: null,
  toolCatalogCache: null,
  // The stored list as its readers share it: { text, list, isList }, the
  // text it was parsed from (getInterventiSnapshot).
  historySnapshot: null,
  // The case queue's text as the last save of a case wrote it.
  casesTextWritten: null,
};

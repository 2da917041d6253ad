// The diagnostic timer: the time from taking a job in hand (a new diagnosis)
// to the confirmed diagnosis (entering the closing screen). It runs once,
// freezes once, and only a reset or a new start brings it back to zero.
import { localizeLooseText } from '../../frame/i18n.js';
import { interventionsState, createDiagnosticTimerState } from '../state.js';
import { formatElapsedCompact, formatElapsedVerbose } from './format.js';

export const DIAGNOSTIC_TIMER_TICK_MS = 1000;

export const TIMER_LOCK_REASONS = Object.freeze({
  causeConfirmed: 'causa_confermata',
  finalDetails: 'dettagli_finali',
});

// What the screens say in each phase; {v} is the verbose elapsed time.
const TIMER_TEXTS = {
  diagnosis: {
    idle: () => 'Timer diagnostico non avviato.',
    running: (v) => `Diagnosi in corso da ${v}.`,
    locked: (v) => `Diagnosi chiusa in ${v}.`,
  },
  closure: {
    idle: () => 'TDR non disponibile.',
    running: (v) => `Tempo alla diagnosi ancora in corso: ${v}.`,
    locked: (v) => `Tempo alla diagnosi confermata: ${v}.`,
  },
};

// The state is created while the main script starts; code run before that
// (tests, early callers) gets a fresh one rather than a crash.
export function getDiagnosticTimerState() {
  interventionsState.diagnosticTimerState ??= createDiagnosticTimerState();
  return interventionsState.diagnosticTimerState;
}

export function getDiagnosticTimerPhase(state = getDiagnosticTimerState()) {
  if (state.startedAt === null || state.startedAt === undefined) return 'idle';
  return state.stoppedAt === null || state.stoppedAt === undefined ? 'running' : 'locked';
}

export function clearDiagnosticTimerInterval() {
  const state = getDiagnosticTimerState();
  if (state.intervalId !== null && state.intervalId !== undefined) clearInterval(state.intervalId);
  state.intervalId = null;
}

export function getDiagnosticElapsedMs() {
  const state = getDiagnosticTimerState();
  const phase = getDiagnosticTimerPhase(state);
  if (phase === 'locked') return Math.max(0, state.stoppedAt - state.startedAt);
  if (phase === 'running') return Math.max(0, Date.now() - state.startedAt);
  return state.elapsedMs;
}

// Written every second: already in the interface language, so that no frame
// shows the Italian line before the translation pass rewords it.
function setText(el, text) {
  const shown = localizeLooseText(text);
  if (el && el.textContent !== shown) el.textContent = shown;
}

export function renderDiagnosticTimer() {
  if (typeof document === 'undefined') return;
  const phase = getDiagnosticTimerPhase();
  const elapsed = getDiagnosticElapsedMs();
  const badge = phase === 'idle' ? '00:00' : formatElapsedCompact(elapsed);
  const verbose = formatElapsedVerbose(elapsed);
  for (const el of document.querySelectorAll('[data-tdr-badge]')) setText(el, badge);
  setText(document.getElementById('tdr-closure-badge'), badge);
  setText(document.getElementById('tdr-diagnosis-label'), TIMER_TEXTS.diagnosis[phase](verbose));
  setText(document.getElementById('tdr-closure-copy'), TIMER_TEXTS.closure[phase](verbose));
}

// Back to "not started", as at every reset of the diagnosis form.
export function resetDiagnosticTimer() {
  clearDiagnosticTimerInterval();
  Object.assign(getDiagnosticTimerState(), createDiagnosticTimerState());
  renderDiagnosticTimer();
}

// At most one tick exists: a start first stops the previous one.
export function startDiagnosticTimer() {
  clearDiagnosticTimerInterval();
  const state = Object.assign(getDiagnosticTimerState(), createDiagnosticTimerState());
  state.startedAt = Date.now();
  state.intervalId = setInterval(renderDiagnosticTimer, DIAGNOSTIC_TIMER_TICK_MS);
  renderDiagnosticTimer();
}

// Confirming again after going back keeps the first stop time: the
// diagnosis was reached then; only the reason is updated.
export function lockDiagnosticTimer(reason) {
  const state = getDiagnosticTimerState();
  if (getDiagnosticTimerPhase(state) === 'idle') return;
  if (state.stoppedAt === null || state.stoppedAt === undefined) {
    state.stoppedAt = Date.now();
    state.elapsedMs = state.stoppedAt - state.startedAt;
  }
  state.reason = reason ?? null;
  clearDiagnosticTimerInterval();
  renderDiagnosticTimer();
}

const isoOrNull = (ms) => (ms === null || ms === undefined ? null : new Date(ms).toISOString());

// What the intervention record stores as `diagnostic_tdr`; null for a
// timer that never ran.
export function getDiagnosticTimerSnapshot() {
  const state = getDiagnosticTimerState();
  const elapsed = getDiagnosticElapsedMs();
  if (getDiagnosticTimerPhase(state) === 'idle' && elapsed === 0) return null;
  return {
    started_at: isoOrNull(state.startedAt),
    diagnosed_at: isoOrNull(state.stoppedAt),
    elapsed_ms: elapsed,
    elapsed_seconds: Math.round(elapsed / 1000),
    elapsed_label: formatElapsedVerbose(elapsed),
    reason: state.reason ?? null,
  };
}

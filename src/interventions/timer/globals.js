// The diagnostic timer's and safety checklist's names that inline handlers
// and other scripts reach on the page's global object.
import {
  buildSafetyPrecheckSummaryHtml, createDefaultSafetyPrecheck, getSafetyPrecheckHint, getSafetyPrecheckState,
  isSafetyPrecheckComplete, renderSafetyPrecheck, renderSafetyPrecheckSummary, SAFETY_PRECHECK_ITEMS,
  setAllSafetyPrecheck, toggleSafetyPrecheck,
} from '../closing/safety-precheck.js';
import { getFaultTypeLabel, getInterventoTdrMs, renderTdrSummary } from '../closing/tdr-summary.js';
import {
  clearDiagnosticTimerInterval, getDiagnosticElapsedMs, getDiagnosticTimerSnapshot, lockDiagnosticTimer,
  renderDiagnosticTimer, resetDiagnosticTimer, startDiagnosticTimer, TIMER_LOCK_REASONS,
} from './timer.js';
import { formatElapsedCompact, formatElapsedVerbose } from './format.js';

export const TIMER_FUNCTIONS = {
  startDiagnosticTimer,
  lockDiagnosticTimer,
  resetDiagnosticTimer,
  clearDiagnosticTimerInterval,
  getDiagnosticElapsedMs,
  getDiagnosticTimerSnapshot,
  renderDiagnosticTimer,
  formatElapsedCompact,
  formatElapsedVerbose,
  getInterventoTdrMs,
  getFaultTypeLabel,
  renderTdrSummary,
  createDefaultSafetyPrecheck,
  getSafetyPrecheckState,
  isSafetyPrecheckComplete,
  toggleSafetyPrecheck,
  setAllSafetyPrecheck,
  getSafetyPrecheckHint,
  renderSafetyPrecheck,
  buildSafetyPrecheckSummaryHtml,
  renderSafetyPrecheckSummary,
};

export const TIMER_CONSTANTS = {
  SAFETY_PRECHECK_ITEMS,
  TIMER_LOCK_REASONS,
};

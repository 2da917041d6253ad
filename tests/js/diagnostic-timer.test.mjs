// The diagnostic timer on a fake clock, and how elapsed times read.
import assert from 'node:assert/strict';
import { beforeEach, afterEach, describe, mock, test } from 'node:test';
import {
  getDiagnosticElapsedMs, getDiagnosticTimerSnapshot, getDiagnosticTimerState, lockDiagnosticTimer,
  resetDiagnosticTimer, startDiagnosticTimer,
} from '../../src/interventions/timer/timer.js';
import { formatElapsedCompact, formatElapsedVerbose } from '../../src/interventions/timer/format.js';

test('formats', () => {
  // [milliseconds, compact, verbose]
  const cases = [
    [0, '00:00', '0s'],
    [499, '00:00', '0s'],
    [500, '00:01', '1s'],
    [42_000, '00:42', '42s'],
    [65_000, '01:05', '1m 5s'],
    [3_599_000, '59:59', '59m 59s'],
    [3_599_500, '1h 00m', '1h 0m'],
    [3_725_000, '1h 02m', '1h 2m'],
    [(3 * 3600 + 5 * 60) * 1000, '3h 05m', '3h 5m'],
    [-5_000, '00:00', '0s'],
    [Number.NaN, '00:00', '0s'],
  ];
  for (const [ms, compact, verbose] of cases) {
    assert.equal(formatElapsedCompact(ms), compact, `compact ${ms}`);
    assert.equal(formatElapsedVerbose(ms), verbose, `verbose ${ms}`);
  }
});

describe('timer', () => {
  const START = Date.UTC(2026, 2, 14, 9, 30, 0);

  beforeEach(() => {
    mock.timers.enable({ apis: ['Date', 'setInterval'], now: START });
    resetDiagnosticTimer();
  });
  afterEach(() => {
    resetDiagnosticTimer();
    mock.timers.reset();
  });

  test('never started: no time and no snapshot; locking changes nothing', () => {
    lockDiagnosticTimer('causa_confermata');
    assert.deepEqual(getDiagnosticTimerState(), {
      startedAt: null, stoppedAt: null, elapsedMs: 0, intervalId: null, reason: null,
    });
    assert.equal(getDiagnosticElapsedMs(), 0);
    assert.equal(getDiagnosticTimerSnapshot(), null);
  });

  test('runs, locks once, and a second lock changes only the reason', () => {
    startDiagnosticTimer();
    mock.timers.tick(65_000);
    assert.equal(getDiagnosticElapsedMs(), 65_000);
    assert.deepEqual(getDiagnosticTimerSnapshot(), {
      started_at: '2026-03-14T09:30:00.000Z', diagnosed_at: null, elapsed_ms: 65_000,
      elapsed_seconds: 65, elapsed_label: '1m 5s', reason: null,
    });

    lockDiagnosticTimer('causa_confermata');
    mock.timers.tick(30_000);
    lockDiagnosticTimer('dettagli_finali');
    const state = getDiagnosticTimerState();
    assert.equal(state.intervalId, null, 'the tick stops at lock');
    assert.equal(state.elapsedMs, 65_000);
    assert.deepEqual(getDiagnosticTimerSnapshot(), {
      started_at: '2026-03-14T09:30:00.000Z', diagnosed_at: '2026-03-14T09:31:05.000Z', elapsed_ms: 65_000,
      elapsed_seconds: 65, elapsed_label: '1m 5s', reason: 'dettagli_finali',
    });
  });

  test('a new start discards the previous run and keeps a single tick', () => {
    startDiagnosticTimer();
    const first = getDiagnosticTimerState().intervalId;
    mock.timers.tick(10_000);
    lockDiagnosticTimer('causa_confermata');
    startDiagnosticTimer();
    startDiagnosticTimer();
    const state = getDiagnosticTimerState();
    assert.equal(state.stoppedAt, null);
    assert.equal(state.reason, null);
    assert.equal(state.startedAt, START + 10_000);
    assert.notEqual(state.intervalId, first);
    assert.equal(getDiagnosticElapsedMs(), 0);
  });

  test('a wall clock set back below the start reads zero', () => {
    startDiagnosticTimer();
    mock.timers.setTime(START - 60_000);
    assert.equal(getDiagnosticElapsedMs(), 0);
    lockDiagnosticTimer('causa_confermata');
    assert.equal(getDiagnosticElapsedMs(), 0);
    assert.equal(getDiagnosticTimerSnapshot().elapsed_label, '0s');
  });

  test('half seconds round up in the stored seconds', () => {
    startDiagnosticTimer();
    mock.timers.tick(3_599_500);
    lockDiagnosticTimer('causa_confermata');
    const snapshot = getDiagnosticTimerSnapshot();
    assert.equal(snapshot.elapsed_seconds, 3600);
    assert.equal(snapshot.elapsed_label, '1h 0m');
  });
});

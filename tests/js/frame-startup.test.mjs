import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runStartupSequence, runStartupSteps } from '../../src/app/startup.js';

function recordingSteps(log, failing) {
  return ['a', 'b', 'c'].map((name, i) => ({
    name,
    survivable: i === 0,
    run: async () => {
      await new Promise((resolve) => setImmediate(resolve));
      log.push(name);
      if (name === failing) throw new Error(`${name} failed`);
    },
  }));
}

test('steps run one after the other, each awaited', async () => {
  const log = [];
  await runStartupSteps(recordingSteps(log));
  assert.deepEqual(log, ['a', 'b', 'c']);
});

test('a failed survivable step is logged and the rest still run', async (t) => {
  const errors = t.mock.method(console, 'error', () => {});
  const log = [];
  await runStartupSteps(recordingSteps(log, 'a'));
  assert.deepEqual(log, ['a', 'b', 'c']);
  assert.equal(errors.mock.callCount(), 1);
});

test('any other failed step stops the sequence', async () => {
  const log = [];
  await assert.rejects(runStartupSteps(recordingSteps(log, 'b')), /b failed/);
  assert.deepEqual(log, ['a', 'b']);
});

// Steps whose work waits until the test lets it finish; `started` resolves
// when a step's work has begun.
function heldSteps(plans, log) {
  const steps = new Map();
  for (const plan of plans) {
    let release;
    let began;
    const held = new Promise((resolve) => { release = resolve; });
    const started = new Promise((resolve) => { began = resolve; });
    const step = {
      name: plan.name,
      early: !!plan.early,
      survivable: !!plan.survivable,
      run: async () => {
        log.push(`${plan.name} started`);
        began();
        if (plan.held) await held;
        log.push(`${plan.name} done`);
        if (plan.fails) throw new Error(`${plan.name} failed`);
      },
    };
    steps.set(plan.name, { step, release, started });
  }
  return steps;
}

const stepMarks = (names) => performance.getEntriesByType('mark')
  .map((m) => m.name).filter((n) => names.some((name) => n === `startup: ${name}`));

test('an early step runs while the step ahead of it waits; the turns and marks keep the list order', { timeout: 10000 }, async () => {
  performance.clearMarks();
  const log = [];
  const steps = heldSteps([
    { name: 'database', held: true, survivable: true },
    { name: 'catalogue', early: true },
    { name: 'form' },
  ], log);
  const sequence = runStartupSteps([...steps.values()].map((s) => s.step));
  await steps.get('catalogue').started;
  assert.deepEqual(log, ['database started', 'catalogue started', 'catalogue done']);
  assert.deepEqual(stepMarks(['database', 'catalogue', 'form']), []);
  steps.get('database').release();
  await sequence;
  assert.deepEqual(log.slice(3), ['database done', 'form started', 'form done']);
  assert.deepEqual(stepMarks(['database', 'catalogue', 'form']), ['startup: database', 'startup: catalogue', 'startup: form']);
});

test('an early step starts only after the current task, not inside the caller', { timeout: 10000 }, async () => {
  const log = [];
  const steps = heldSteps([{ name: 'first', held: true }, { name: 'second', early: true }], log);
  const sequence = runStartupSteps([...steps.values()].map((s) => s.step));
  log.push('caller went on');
  await steps.get('second').started;
  assert.deepEqual(log.slice(0, 2), ['first started', 'caller went on']);
  steps.get('first').release();
  await sequence;
});

// The photo database: nothing after it reads it, so app-ready never waits for it.
const BACKGROUND_ENDS = [
  { fails: false, marks: ['startup: db'], errors: 0 },
  { fails: true, marks: [], errors: 1 },
];
for (const c of BACKGROUND_ENDS) {
  test(`a background step runs alongside, is not waited for, and ${c.fails ? 'a failure is logged' : 'marks its end when it ends'}`, { timeout: 10000 }, async (t) => {
    performance.clearMarks();
    const errors = t.mock.method(console, 'error', () => {});
    const log = [];
    const steps = heldSteps([
      { name: 'db', held: true, survivable: true, fails: c.fails },
      { name: 'form' },
    ], log);
    steps.get('db').step.background = true;
    await runStartupSteps([...steps.values()].map((s) => s.step));
    assert.deepEqual(log, ['db started', 'form started', 'form done']);
    assert.deepEqual(stepMarks(['db', 'form']), ['startup: form']);
    steps.get('db').release();
    await new Promise((resolve) => setTimeout(resolve, 0));
    assert.deepEqual(stepMarks(['db', 'form']), ['startup: form', ...c.marks]);
    assert.equal(errors.mock.callCount(), c.errors);
  });
}

// An early step's failure counts at its turn, as if it had started then.
const EARLY_FAILURES = [
  { survivable: false, rejects: true, log: ['a started', 'b started', 'b done', 'a done'], errors: 0 },
  { survivable: true, rejects: false, log: ['a started', 'b started', 'b done', 'a done', 'c started', 'c done'], errors: 1 },
];
for (const c of EARLY_FAILURES) {
  test(`a failed early step ${c.survivable ? 'marked survivable is logged and the rest run' : 'stops the sequence at its turn'}`, { timeout: 10000 }, async (t) => {
    const errors = t.mock.method(console, 'error', () => {});
    const log = [];
    const steps = heldSteps([
      { name: 'a', held: true },
      { name: 'b', early: true, fails: true, survivable: c.survivable },
      { name: 'c' },
    ], log);
    const sequence = runStartupSteps([...steps.values()].map((s) => s.step));
    await steps.get('b').started;
    steps.get('a').release();
    if (c.rejects) await assert.rejects(sequence, /b failed/);
    else await sequence;
    assert.deepEqual(log, c.log);
    assert.equal(errors.mock.callCount(), c.errors);
  });
}

// What the home screen does not show comes after 'app-ready', in its order
// and in a later task, so the page can draw and answer input in between.
test('steps marked afterReady run after the app-ready mark, in a later task', async () => {
  performance.clearMarks('app-ready');
  const log = [];
  const step = (name, afterReady = false) => ({
    name,
    afterReady,
    run: () => {
      log.push(`${name}${performance.getEntriesByName('app-ready').length ? ' (ready)' : ''}`);
      if (name === 'catalogue') setTimeout(() => log.push('a task queued before app-ready'), 0);
    },
  });
  await runStartupSequence([step('catalogue'), step('statistics', true), step('translations'), step('sync', true)]);
  assert.deepEqual(log, ['catalogue', 'translations', 'a task queued before app-ready', 'statistics (ready)', 'sync (ready)']);
});

test('a failed step before app-ready leaves the page without the mark and skips the rest', async () => {
  performance.clearMarks('app-ready');
  const log = [];
  const steps = [
    { name: 'catalogue', run: () => { throw new Error('catalogue failed'); } },
    { name: 'statistics', afterReady: true, run: () => log.push('statistics') },
  ];
  await assert.rejects(runStartupSequence(steps), /catalogue failed/);
  assert.deepEqual(log, []);
  assert.equal(performance.getEntriesByName('app-ready').length, 0);
});

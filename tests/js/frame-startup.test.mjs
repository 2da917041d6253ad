import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runStartupSteps } from '../../src/frame/startup.js';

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

// The stand-ins the first page script leaves for the later script's names,
// and the loading of that script, against a fake document whose script
// elements load (or fail) when the test says so.
import { test } from 'node:test';
import assert from 'node:assert/strict';

const appended = [];
globalThis.document = {
  createElement: () => ({ remove() { this.removed = true; } }),
  head: { append: (script) => appended.push(script) },
};
const { LATER_SCRIPT, laterScreensArrived, loadLaterScreens, publishLaterStandIns } = await import('../../src/app/later-load.js');

test('stand-ins wait for the later script, which loads once, then call the real function', async () => {
  const page = { kept: () => 'first script' };
  publishLaterStandIns(page, ['kept', 'rank', 'missing']);
  assert.equal(page.kept(), 'first script', 'a name the first script has is left alone');

  const first = page.rank('caldo', 2);
  const second = page.rank('freddo', 1);
  assert.equal(appended.length, 1, 'one script for every early call');
  assert.equal(appended[0].src, LATER_SCRIPT);

  // The first attempt fails (the script could not be read): the callers are
  // told, and the next call tries again.
  appended[0].onerror();
  await assert.rejects(first, /did not load/);
  await assert.rejects(second, /did not load/);
  assert.equal(appended[0].removed, true);

  const retried = page.rank('acqua', 3);
  assert.equal(appended.length, 2);
  const standIn = page.missing;
  page.rank = (symptom, count) => Array(count).fill(symptom);
  laterScreensArrived();
  assert.deepEqual(await retried, ['acqua', 'acqua', 'acqua']);
  await assert.doesNotReject(loadLaterScreens());
  assert.equal(appended.length, 2, 'no further script once it has arrived');

  // A name the later script failed to publish says so instead of looping.
  await assert.rejects(standIn(), /missing is not published/);
});

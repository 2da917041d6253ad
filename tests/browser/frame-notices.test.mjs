import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pauseClock, useApp } from './frame-fixture.mjs';

const app = useApp();

test('every toast schedules its own removal: a second one 1 s later goes 1.5 s after it appeared', async () => {
  const { context, page } = await app.open();
  try {
    const shown = () => page.evaluate(() => {
      const el = document.getElementById('toast');
      return el.classList.contains('show') ? el.textContent : null;
    });
    await pauseClock(page);
    await page.evaluate(() => toast('Backup esportato'));
    assert.equal(await shown(), 'Backup esportato');
    await page.clock.runFor(1000);
    await page.evaluate(() => toast('<b>File non valido</b>'));
    assert.equal(await shown(), '<b>File non valido</b>', 'the text is shown as text');
    await page.clock.runFor(1499);
    assert.equal(await shown(), '<b>File non valido</b>');
    await page.clock.runFor(1);
    assert.equal(await shown(), null);
    assert.equal(await page.locator('#toast b').count(), 0);
  } finally {
    await context.close();
  }
});

// A stand-in for the host's command bridge, recording calls; `outcome`
// decides whether the command resolves or rejects.
function fakeHost(outcome) {
  window.__calls = { invoke: [], open: [] };
  if (outcome !== 'absent') {
    window.__KALVIRA_HOST__ = {
      core: {
        invoke: (name, args) => {
          window.__calls.invoke.push([name, args]);
          return outcome === 'resolve' ? Promise.resolve(null) : Promise.reject(new Error('refused'));
        },
      },
    };
  }
  window.open = (...args) => {
    window.__calls.open.push(args);
    return null;
  };
}

const URL_TO_OPEN = 'https://www.rational-online.com/';
const OUTCOMES = [
  ['resolve', [['open_external', { url: URL_TO_OPEN }]], []],
  ['reject', [['open_external', { url: URL_TO_OPEN }]], [[URL_TO_OPEN, '_blank', 'noopener']]],
  ['absent', [], [[URL_TO_OPEN, '_blank', 'noopener']]],
];

test('apriEsterno goes through the host bridge and falls back to a new window', async (t) => {
  for (const [outcome, invoked, opened] of OUTCOMES) {
    await t.test(`bridge ${outcome}`, async () => {
      const { context, page } = await app.open({ initScript: { content: `(${fakeHost})(${JSON.stringify(outcome)})` } });
      try {
        assert.equal(await page.evaluate((url) => apriEsterno(url), URL_TO_OPEN), undefined);
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
        assert.deepEqual(await page.evaluate(() => window.__calls), { invoke: invoked, open: opened });
        assert.equal(await page.locator('#toast.show').count(), 0);
      } finally {
        await context.close();
      }
    });
  }
});

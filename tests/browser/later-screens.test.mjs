// The other screens' code arrives after start-up, in a second script. These
// tests hold that script back to show what the technician gets meanwhile:
// a working home screen, and clicks on the rest that wait for it instead of
// failing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { APP_PATH, newIsolatedContext } from './harness.mjs';
import { useApp } from './frame-fixture.mjs';

const app = useApp();
const LATER_SCRIPT = '/app/kvr-d9e4c1/assets/app-later.js';

// A page whose later script waits until `release()` is called.
async function openHeldBack() {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const context = await newIsolatedContext(app.browser, {
    routes: [[app.server.url(LATER_SCRIPT), async (route) => {
      await held;
      await route.continue();
    }]],
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (err) => errors.push(err));
  // The page's load event waits for the held script when start-up beats it.
  await page.goto(app.server.url(APP_PATH), { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => performance.getEntriesByName('app-ready').length > 0);
  const arrived = () => page.waitForFunction(() => performance.getEntriesByName('screens-ready').length > 0);
  return { context, page, errors, release, arrived };
}

const activeScreen = (page) => page.evaluate(() => document.querySelector('.screen.active')?.id);

// Runs `body` on a held-back page and fails on any uncaught page error.
async function whileHeldBack(body) {
  const held = await openHeldBack();
  try {
    await body(held);
    assert.deepEqual(held.errors, []);
  } finally {
    await held.context.close();
  }
}

test('before the other screens arrive the home screen works, and their names wait for them', () => whileHeldBack(async ({ page, release, arrived }) => {
  assert.equal(await activeScreen(page), 's1');
  const early = await page.evaluate(() => ({
    ready: performance.getEntriesByName('screens-ready').length,
    stats: document.getElementById('stat-totale')?.textContent,
    standIn: typeof window.avviaDiagnosi,
    catalogue: window.catalogoContext.manufacturers.length > 0,
  }));
  assert.deepEqual(early, { ready: 0, stats: '0', standIn: 'function', catalogue: true });

  // The form is the first screen's: it opens at once.
  await page.getByRole('button', { name: /Apri diagnosi/ }).click();
  assert.equal(await activeScreen(page), 's2');
  // A ranking asked for now answers once the ranking code is in.
  await page.evaluate(() => {
    window.earlyRanking = window.queryVocabolario({ sintomo: 'caldo', tipo_impianto: 'freddo' });
  });
  release();
  await arrived();
  const ranked = await page.evaluate(async () => (await window.earlyRanking).length);
  assert.ok(ranked > 0, 'the early call returns the ranked causes');
}));

test('a browse section asked for before its code arrives is opened when it does', () => whileHeldBack(async ({ page, release, arrived }) => {
  await page.evaluate(() => window.navToSection('schemi'));
  // Nothing half-drawn meanwhile: the request is kept.
  assert.equal(await activeScreen(page), 's1');
  release();
  await arrived();
  await page.waitForFunction(() => document.querySelector('.idx-section[data-section="schemi"]')?.classList.contains('open'));
  assert.equal(await activeScreen(page), 's8');
}));

test('the tools screen entered while the script is on its way is drawn on arrival', () => whileHeldBack(async ({ page, release, arrived }) => {
  await page.evaluate(() => window.navTo('s7'));
  assert.equal(await activeScreen(page), 's7');
  assert.equal(await page.locator('#tool-search-meta').textContent(), '');
  release();
  await arrived();
  assert.notEqual(await page.locator('#tool-search-meta').textContent(), '', 'the finder is drawn');
}));

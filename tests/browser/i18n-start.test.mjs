// The language the page starts in, and what the two translation layers make
// of the page's static texts in each language.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mutationsOverFrames, useApp } from './frame-fixture.mjs';
import { APP_PATH, newIsolatedContext } from './harness.mjs';

const app = useApp();

function homeState(page) {
  return page.evaluate(() => [
    window.currentLang,
    document.documentElement.lang,
    document.querySelector('#s1 .home-primary').textContent,
    document.getElementById('lang-current').textContent,
  ]);
}

const STARTS = [
  ['English device', { locale: 'en-GB' }, null, ['en', 'en', 'Open diagnosis →', '🇬🇧 EN']],
  ['French device', { locale: 'fr-FR' }, null, ['it', 'it', 'Apri diagnosi →', '🇮🇹 IT']],
  ['stored Italian on an English device', { locale: 'en-US' }, 'it', ['it', 'it', 'Apri diagnosi →', '🇮🇹 IT']],
  ['unknown stored value on an English device', { locale: 'en-US' }, 'klingon', ['en', 'en', 'Open diagnosis →', '🇬🇧 EN']],
];

test('the page starts in the stored language, else the device language, else Italian', async (t) => {
  for (const [name, contextOptions, stored, expected] of STARTS) {
    await t.test(name, async () => {
      const initScript = stored === null ? undefined : { content: `localStorage.setItem('orbelin_lang', ${JSON.stringify(stored)})` };
      const { context, page } = await app.open({ contextOptions, initScript });
      try {
        assert.deepEqual(await homeState(page), expected);
        assert.deepEqual(page.pageErrors, []);
      } finally {
        await context.close();
      }
    });
  }
});

// Static texts of the page, by selector, as each language shows them. Some
// are written in Italian, some in English; both layers take part.
const STATIC_TEXTS = [
  ['.nav-drawer .nav-section', 'Navigazione', 'Navigation'],
  ['#s2 .screen-title', 'Diagnosi rapida', 'Quick Diagnosis'],
  ['#s2 .card-warning .card-title', '⚠️ Attenzione sicurezza', '⚠️ Safety Notice'],
  ['#settings-panel .card-title', 'Contribuisci al miglioramento', 'Contribute to Improvement'],
  ['#advanced-box h2:nth-of-type(2)', 'Precedenti', 'History'],
  ['#advanced-box .toggle-text strong', 'Imparo dallo storico', 'Learning from history'],
  ['#s1 .home-buttons .btn:nth-child(2)', 'Storico interventi', 'Intervention history'],
  ['#s7 #tool-flow .card-title', 'Portata acqua da volume e tempo', 'Water flow from volume and time'],
  ['#s4 .section-label:nth-of-type(1)', 'Causa confermata', 'Confirmed cause'],
];

test('static texts show in the chosen language, whichever language they are written in', async (t) => {
  for (const [lang, locale, column] of [['it', 'it-IT', 1], ['en', 'en-GB', 2]]) {
    await t.test(lang, async () => {
      const { context, page } = await app.open({ contextOptions: { locale } });
      try {
        // Both layers have had their turn after start-up.
        await mutationsOverFrames(page, 2);
        const shown = await page.evaluate((selectors) => selectors.map((s) => document.querySelector(s).textContent.trim()),
          STATIC_TEXTS.map(([selector]) => selector));
        assert.deepEqual(shown, STATIC_TEXTS.map((row) => row[column]));
        assert.deepEqual(await mutationsOverFrames(page), [], 'the page has settled');
      } finally {
        await context.close();
      }
    });
  }
});

test('the overlay translates the page on its own when the main script does not load', async () => {
  const context = await newIsolatedContext(app.browser, {
    routes: [[/\/assets\/app\.js$/, (route) => route.abort('blockedbyclient')]],
  });
  try {
    await context.addInitScript(() => localStorage.setItem('orbelin_lang', 'en'));
    const page = await context.newPage();
    await page.goto(app.server.url(APP_PATH));
    await page.waitForFunction(() => document.querySelector('.nav-drawer .nav-section').textContent === 'Navigation');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.evaluate(() => typeof window.setLanguage), 'undefined');
  } finally {
    await context.close();
  }
});

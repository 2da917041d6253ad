// The language selector and what a language change does to the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mutationsOverFrames, pauseClock, useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

function selectorState(page) {
  return page.evaluate(() => ({
    current: document.getElementById('lang-current').textContent,
    options: [...document.querySelectorAll('#lang-menu .lang-option')]
      .map((el) => `${el.textContent}${el.classList.contains('active') ? ' (active)' : ''}`),
    menuOpen: document.getElementById('lang-menu').classList.contains('show'),
    stored: localStorage.getItem('orbelin_lang'),
    lang: [window.currentLang, document.documentElement.lang],
    toast: document.getElementById('toast').classList.contains('show') ? document.getElementById('toast').textContent : null,
  }));
}

async function chooseLanguage(page, label) {
  await page.locator('#s1 .home-settings-btn').click();
  await page.locator('#lang-current').click();
  await page.locator('#lang-menu .lang-option', { hasText: label }).click();
}

test('the selector lists the languages and opens and closes from its button', async () => {
  const { context, page } = await app.open();
  try {
    await page.locator('#s1 .home-settings-btn').click();
    const closed = await selectorState(page);
    assert.deepEqual(closed.options, ['🇮🇹 Italiano (active)', '🇬🇧 English']);
    assert.equal(closed.current, '🇮🇹 IT');
    assert.equal(closed.menuOpen, false);
    await page.locator('#lang-current').click();
    assert.equal(await page.locator('#lang-menu').isVisible(), true);
    await page.locator('#lang-current').click();
    assert.equal(await page.locator('#lang-menu').isVisible(), false);
  } finally {
    await context.close();
  }
});

test('choosing the current language changes nothing and shows no notice', async () => {
  const { context, page } = await app.open();
  try {
    await pauseClock(page);
    await chooseLanguage(page, 'Italiano');
    await page.clock.runFor(100);
    assert.deepEqual(await selectorState(page), {
      current: '🇮🇹 IT',
      options: ['🇮🇹 Italiano (active)', '🇬🇧 English'],
      menuOpen: false,
      stored: null,
      lang: ['it', 'it'],
      toast: null,
    });
  } finally {
    await context.close();
  }
});

// A few results-screen texts drawn after start-up, as the ranking will.
// A card of our own on the results screen: the ranking redraws its list when
// the screen is shown, so the card lives beside it.
function drawResults(page) {
  return page.evaluate(() => {
    document.getElementById('s3').insertAdjacentHTML('beforeend', `
      <div id="i18n-probe"><span class="badge">ATTENZIONE</span> <span class="badge">12 casi</span>
        <button type="button" class="btn" data-t="use_hypothesis"></button></div>`);
  });
}

function resultsTexts(page) {
  return page.evaluate(() => [
    ...[...document.querySelectorAll('#i18n-probe .badge, #i18n-probe .btn')].map((el) => el.textContent),
    document.querySelector('#s3 .screen-title').textContent,
    document.querySelector('#advanced-box h2:nth-of-type(2)').textContent,
  ]);
}

// The console layout of wide windows swaps emoji for icons 200 ms after a
// redraw, by design later than the frames in which the translation is
// expected to settle: this test watches the translation alone.
const NARROW = { contextOptions: { viewport: { width: 800, height: 780 } } };

test('switching language stores it, updates the selector, translates the page and names the language', async () => {
  const { context, page } = await app.open(NARROW);
  try {
    await drawResults(page);
    await page.evaluate(() => navigateTo('s1'));
    await chooseLanguage(page, 'English');
    await page.evaluate(() => navigateTo('s3'));
    await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
    const state = await selectorState(page);
    assert.deepEqual(state, {
      current: '🇬🇧 EN',
      options: ['🇮🇹 Italiano', '🇬🇧 English (active)'],
      menuOpen: false,
      stored: 'en',
      lang: ['en', 'en'],
      toast: 'English',
    });
    await mutationsOverFrames(page, 2);
    assert.deepEqual(await resultsTexts(page), ['WARNING', '12 cases', 'Use this hypothesis', 'Guided diagnosis', 'History']);
    assert.deepEqual(await visibleScreens(page), ['s3']);

    // Back in Italian every text reads as it was written, not as the
    // overlay would reword the English ("History" is also "Storico").
    await page.evaluate(() => setLanguage('it'));
    assert.deepEqual(await resultsTexts(page), ['ATTENZIONE', '12 casi', 'Usa questa ipotesi', 'Diagnosi guidata', 'Precedenti']);
    // The overlay rewords its own words on the next frame; then all is still.
    await mutationsOverFrames(page, 2);
    assert.deepEqual(await mutationsOverFrames(page), []);
    assert.equal(await page.evaluate(() => localStorage.getItem('orbelin_lang')), 'it');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('a language chosen before is kept across a restart', async () => {
  const { context, page } = await app.open();
  try {
    await page.evaluate(() => setLanguage('en'));
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('screens-ready').length > 0);
    assert.deepEqual(await page.evaluate(() => [window.currentLang, document.querySelector('#s1 .home-primary').textContent]),
      ['en', 'Open diagnosis →']);
  } finally {
    await context.close();
  }
});

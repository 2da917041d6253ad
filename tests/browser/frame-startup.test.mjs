import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

test('start-up ends on the home screen with the settings closed and no page error', async () => {
  const { context, page } = await app.open();
  try {
    assert.deepEqual(await visibleScreens(page), ['s1']);
    const screens = await page.evaluate(() => [...document.querySelectorAll('.screen')].map((el) => el.id));
    assert.deepEqual(screens, ['s1', 's2', 's3', 's4', 's5', 's6', 's7', 's8', 's9', 's10']);
    assert.equal(await page.locator('#settings-panel').isVisible(), false);
    assert.equal(await page.locator('.overlay.show').count(), 0);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'it');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('a stored language choice is applied before start-up', async () => {
  const { context, page } = await app.open({ initScript: () => localStorage.setItem('orbelin_lang', 'EN') });
  try {
    assert.deepEqual(await page.evaluate(() => [window.currentLang, document.documentElement.lang]), ['en', 'en']);
  } finally {
    await context.close();
  }
});

// The first script of the page starts the reads and the database opening;
// the main script must take them over, not start its own next to them.
test('start-up reads each knowledge-base file once, in the language it starts in, and opens the photo database', async () => {
  for (const lang of ['it', 'en']) {
    const { context, page } = await app.open({ initScript: `localStorage.setItem('orbelin_lang', '${lang}')` });
    try {
      // Start-up does not wait for the database; its step's mark tells it is open.
      await page.waitForFunction(() => performance.getEntriesByName('startup: photo database').length > 0);
      const { reads, cached, dbOpen } = await page.evaluate(() => ({
        reads: performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname)
          .filter((p) => p.endsWith('.json') && !p.endsWith('manifest.json')),
        cached: [...window.vocabolarioCache.keys()].map((key) => `/app/kvr-d9e4c1/${key}`),
        dbOpen: window.db?.objectStoreNames.contains('photos') ?? false,
      }));
      for (const path of cached) assert.equal(reads.filter((p) => p === path).length, 1, `${lang}: ${path} read once`);
      if (lang === 'en') assert.ok(cached.some((p) => p.includes('/vocabolario/en/')), 'English files are read in English');
      assert.equal(dbOpen, true);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  }
});

// Sorting loads the engine's collation data, tens of milliseconds on a cold
// page; the home screen shows no sorted list, so none is sorted before it
// is up. The lists are still sorted for the form once it is.
test('no list is sorted in Italian collation before app-ready, and the form\'s lists are sorted after it', async () => {
  const { context, page } = await app.open({
    initScript: () => {
      const Collator = Intl.Collator;
      window.collatorsBeforeReady = 0;
      Intl.Collator = new Proxy(Collator, {
        construct(target, args) {
          if (!performance.getEntriesByName('app-ready').length) window.collatorsBeforeReady += 1;
          return Reflect.construct(target, args);
        },
      });
    },
  });
  try {
    const { before, manufacturers } = await page.evaluate(() => ({
      before: window.collatorsBeforeReady,
      manufacturers: [...document.querySelectorAll('#manufacturer-list option')].map((o) => o.value),
    }));
    assert.equal(before, 0);
    assert.ok(manufacturers.length > 20);
    const collator = new Intl.Collator('it', { sensitivity: 'base' });
    assert.deepEqual(manufacturers, [...manufacturers].sort(collator.compare));
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

const GLOBAL_FUNCTIONS = [
  'navigateTo', 'navTo', 'navToSection', 'toggleNavDrawer', 'closeNavDrawer', 'toggleSettingsPanel', 'toast',
  'apriEsterno', 'resolveAppApiUrl', 'resolveAppAssetUrl', 'createUuid', 'compactObject', 'uniqueValues',
  'sanitizeText', 'sanitizeTag', 'escapeHtml',
  'normalizeText', 'containsToken', 'containsStem', 'containsAnyStem', 'containsNegatedToken',
  'containsNegatedStem', 'matchesNormalized', 'containsKeywords', 'canonicalBrand', 'matchesBrand',
  'matchesBrandCollection', 'isGenericBrandSet', 'pickCandidateByText', 'sanitizeLongText', 'localeSort',
  'startNuovaDiagnosi', 'resetTriage',
  'getInitialLang', 'getLangPath', 'setLanguage', 'refreshLocalizedViews', 'initLangSelector', 'updateLangSelector',
  'toggleLangMenu', 't', 'applyTranslations', 'queueTranslationPass', 'initTranslationObserver', 'localizeLooseText',
  'getCurrentLocale', 'formatLocalizedDate',
];

const GLOBAL_STATE = [
  'currentLang', 'triageData', 'selectedMachineId', 'selectedComponentId', 'catalogoContext', 'assetCatalog',
  'currentIpotesi', 'currentVisibleIpotesi', 'historyBoostEnabled', 'lastDiagnosticContext', 'selectedCausa',
  'chiusuraData', 'viewingInterventoId', 'diagnosticTimerState', 'db', 'extractionReviewState',
  'pendingToolId', 'toolCatalogCache', 'indexData',
];

test('named operations and page-wide state are reachable on the page object', async () => {
  const { context, page } = await app.open();
  try {
    const missing = await page.evaluate((names) => names.filter((n) => typeof window[n] !== 'function'), GLOBAL_FUNCTIONS);
    assert.deepEqual(missing, []);
    const state = await page.evaluate((names) => names.filter((n) => !(n in window)), GLOBAL_STATE);
    assert.deepEqual(state, []);
    const timer = await page.evaluate(() => window.diagnosticTimerState);
    assert.deepEqual(timer, { startedAt: null, stoppedAt: null, elapsedMs: 0, intervalId: null, reason: null });
  } finally {
    await context.close();
  }
});

test('resolveAppApiUrl falls back to the page origin when no public site is configured', async () => {
  const { context, page } = await app.open();
  try {
    const [a, b] = await page.evaluate(() => [resolveAppApiUrl('api/feedback.php'), resolveAppApiUrl('/api/feedback.php')]);
    assert.equal(a, `${app.server.origin}/app/kvr-d9e4c1/api/feedback.php`);
    assert.equal(b, a);
    assert.equal(await page.evaluate(() => resolveAppAssetUrl('./data/core/map.json')),
      `${app.server.origin}/app/kvr-d9e4c1/data/core/map.json`);
  } finally {
    await context.close();
  }
});

// A setting that storage refuses to keep says so, instead of flipping back
// (the sharing switch) or being forgotten at the next start (the language)
// without a word.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

function refuseWrites(page) {
  return page.evaluate(() => {
    Storage.prototype.setItem = function full() {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
}

const cases = [
  [
    'the sharing switch',
    async (page) => {
      await page.evaluate(() => toggleSettingsPanel());
      await page.locator('label.switch:has(#sharing-toggle)').click();
    },
    'Impostazione non salvata: spazio di archiviazione esaurito. Elimina vecchi interventi per liberare spazio.',
    async (page) => assert.equal(await page.locator('#sharing-toggle').isChecked(), false),
  ],
  [
    'the language',
    (page) => page.evaluate(() => setLanguage('en')),
    'Language changed for this session only: it could not be saved.',
    async (page) => assert.equal(await page.evaluate(() => window.currentLang), 'en'),
  ],
];

for (const [name, act, message, check] of cases) {
  test(`${name}: a refused write is told`, () => app.run(async (page) => {
    await refuseWrites(page);
    await act(page);
    await page.waitForFunction((text) => document.getElementById('toast').textContent === text, message);
    await check(page);
  }));
}

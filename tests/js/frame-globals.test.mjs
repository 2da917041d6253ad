import { test } from 'node:test';
import assert from 'node:assert/strict';
import { exposeGlobals, GLOBAL_STATE } from '../../src/app/globals.js';
import { engineState } from '../../src/engine/state.js';
import { referenceState } from '../../src/reference/state.js';

test('state variables on the page object and in their module are one value', () => {
  const page = {};
  exposeGlobals(page);

  const ranked = [{ causa: 'Sonda guasta' }];
  page.currentIpotesi = ranked;
  assert.equal(engineState.currentIpotesi, ranked);

  referenceState.indexData = { sections: [] };
  assert.equal(page.indexData, referenceState.indexData);

  for (const [store, names] of GLOBAL_STATE) {
    for (const name of names) assert.ok(name in store, `${name} has an initial value in its state module`);
  }
});

test('initial state matches the page-wide table', () => {
  const page = {};
  exposeGlobals(page);
  assert.deepEqual(page.triageData, {});
  assert.equal(page.currentVisibleIpotesi, 3);
  assert.equal(page.historyBoostEnabled, true);
  assert.deepEqual(page.lastDiagnosticContext, { mapMatch: null, machine: null, component: null });
  assert.deepEqual(page.chiusuraData, { ricambi: [], foto: [] });
  assert.equal(page.db, null);
});

test('the photo-reading engines are reachable by name', async () => {
  const page = {};
  exposeGlobals(page);
  for (const name of ['getLocalTesseractWorker', 'runOptionalLocalOcr', 'detectCodesFromPhoto']) {
    assert.equal(typeof page[name], 'function', name);
  }
  assert.equal(page.LOCAL_TESSERACT_LANGS, 'ita+eng');
  assert.equal(page.LOCAL_TESSERACT_BASE_PATH, 'assets/lib/tesseract');
  // without a browser there is no engine, and the names say so quietly
  assert.deepEqual(await page.runOptionalLocalOcr(new Blob(['x'])), { text: '', engine: '' });
});

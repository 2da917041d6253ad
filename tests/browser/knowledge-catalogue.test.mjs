// The catalogue built at start-up from the shipped files, and rebuilt from
// the English files after a language change.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

const snapshot = (page) => page.evaluate(() => ({
  rows: window.catalogoContext.faultCodeEntries.length,
  lists: Object.fromEntries(['manufacturer-list', 'faultcode-list', 'component-list', 'machine-list', 'model-list']
    .map((id) => [id, [...document.querySelectorAll(`#${id} option`)].map((o) => o.value)])),
  keys: [...window.vocabolarioCache.keys()],
  machines: window.assetCatalog.machines.length,
}));

test('start-up fills the suggestion lists from the shipped knowledge base', async () => {
  const { context, page } = await app.open();
  try {
    const s = await snapshot(page);
    assert.equal(s.rows, 196);
    assert.equal(s.machines, 6);
    assert.ok(s.lists['manufacturer-list'].includes('La Cimbali'));
    assert.ok(s.lists['faultcode-list'].includes('Service 11'));
    assert.ok(s.lists['component-list'].includes('Elettrovalvola carico acqua'));
    assert.deepEqual(s.lists['machine-list'], ['BAR-COF-01', 'COLD-ABB-01', 'COLD-ICE-01', 'KIT-HOOD-01', 'KIT-OVN-01', 'KIT-WSH-01']);
    assert.ok(s.lists['model-list'].includes('Forno combinato - sonda temperatura camera'));
    assert.ok(s.keys.includes('vocabolario/blocco_01_cottura.json'));
    assert.ok(s.keys.includes('data/domains/horeca_water_steam.json'));

    // Models follow the manufacturer typed in the form.
    await page.evaluate(() => {
      document.getElementById('ctx-costruttore').value = 'rational';
      window.updateModelSuggestions();
    });
    const models = await page.evaluate(() => [...document.querySelectorAll('#model-list option')].map((o) => o.value));
    assert.ok(models.includes('SelfCookingCenter / iCombi Classic'));
    assert.ok(!models.includes('M100'));
  } finally {
    await context.close();
  }
});

test('a language change rebuilds the catalogue from the English files', async () => {
  const { context, page } = await app.open();
  try {
    await page.evaluate(() => window.setLanguage('en'));
    const s = await snapshot(page);
    assert.equal(s.rows, 196);
    assert.ok(s.keys.includes('vocabolario/en/blocco_01_cottura.json'));
    assert.ok(s.keys.includes('data/domains/en/horeca_water_steam.json'));
    assert.ok(s.keys.includes('data/core/map.json'));
    assert.ok(!s.keys.includes('vocabolario/blocco_01_cottura.json'), 'the Italian files are gone from the cache');
    assert.ok(s.lists['model-list'].includes('Combi oven - cooking cabinet temperature probe'));
    // Every field still offers the refilled list, and its names are never reworded.
    const fields = await page.evaluate(() => [...document.querySelectorAll('input[list]')]
      .map((input) => [input.id, input.list?.options.length ?? 0, input.list?.getAttribute('translate')]));
    assert.equal(fields.length, 9);
    for (const [id, options, translate] of fields) {
      assert.ok(options > 0, `${id} offers suggestions`);
      assert.equal(translate, 'no', id);
    }
  } finally {
    await context.close();
  }
});

test('a missing knowledge-base file leaves the rest of the catalogue working', async () => {
  const { context, page } = await app.open({
    contextOptions: { routes: [[/fault_codes\/rational\.json$/, (route) => route.fulfill({ status: 404, body: 'asset not found' })]] },
  });
  try {
    const s = await snapshot(page);
    assert.equal(s.rows, 196 - 20);
    assert.ok(!s.keys.includes('vocabolario/fault_codes/rational.json'), 'a failed read is not cached');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

// The console layout of wide windows and the update notice: the sidebar
// built from the menu and its marks, the launcher home and its tiles, icons
// in place of emoji drawn after start, taking it all apart below 960 px;
// the notice against a manifest answered by a stand-in of the vendor's site.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();
const SITE = 'https://www.kalvira.example';
const MANIFEST = `${SITE}/desktop/kvr-d9e4c1/latest.json`;

const marked = (page) => page.locator('#desk-sidebar .nav-item.desk-active .nav-label').allTextContents();

test('the sidebar copies the menu without the app switcher and the company entry, and follows navigation', async () => {
  await app.run(async (page) => {
    const sidebar = await page.evaluate(() => [...document.querySelectorAll('#desk-sidebar .nav-item, #desk-sidebar .nav-section')]
      .map((el) => (el.classList.contains('nav-section') ? `[${el.textContent.trim()}]` : el.querySelector('.nav-label').textContent.trim())));
    assert.deepEqual(sidebar, [
      '[Navigazione]', 'Home', 'Nuova diagnosi', 'Storico interventi', '[Formazione]', 'Impara', '[Contenuti]',
      'Vocabolario tecnico', 'Fault map', 'Schemi tecnici', 'Schede costruttore', '[Strumenti]', 'Strumenti tecnici',
      'Assistente AI', '[Impostazioni]', 'Impostazioni',
    ]);
    // Every entry's emoji became a line icon.
    assert.equal(await page.locator('#desk-sidebar .nav-icon svg').count(), 11);
    assert.equal(await page.locator('#desk-sidebar .nav-icon:not([data-desk-ic])').count(), 0);
    assert.deepEqual(await marked(page), ['Home', 'Impostazioni']);
    assert.equal(await page.locator('#nav-menu-btn').isVisible(), false);

    await page.locator('#desk-sidebar .nav-item', { hasText: 'Storico interventi' }).click();
    await page.waitForFunction(() => document.getElementById('s5').classList.contains('active'));
    assert.deepEqual(await marked(page), ['Storico interventi']);

    await page.locator('#desk-sidebar .nav-item', { hasText: 'Schede costruttore' }).click();
    assert.deepEqual(await marked(page), ['Schede costruttore']);

    // A screen with no entry leaves none marked; the back arrow to the home marks Home and Settings.
    await page.locator('#s8 .back-btn').click();
    assert.deepEqual(await marked(page), ['Home', 'Impostazioni']);
    await page.evaluate(() => navigateTo('s8'));
    assert.deepEqual(await marked(page), []);
  });
});

test('the home is a launcher with tiles; its buttons keep their icons through a language change', async () => {
  await app.run(async (page) => {
    const tiles = page.locator('#s1 .desk-tile');
    assert.deepEqual(await tiles.allTextContents(),
      ['Vocabolario tecnico', 'Fault map', 'Schemi tecnici', 'Schede costruttore', 'Assistente AI']);
    assert.equal(await page.locator('#s1 .desk-tile svg').count(), 5);
    assert.equal(await page.locator('#s1 [data-desk-prep] .desk-prep svg').count(), 5);
    assert.ok(await page.locator('#s1 .desk-tagline').isVisible());
    // Five columns, the first button alone on the first row.
    const boxes = await page.locator('#s1 .home-buttons > .btn').evaluateAll((els) => els.map((el) => el.getBoundingClientRect().top));
    assert.equal(boxes.filter((top) => top === boxes[0]).length, 1);
    assert.equal(boxes.filter((top) => top === boxes[1]).length, 5);

    await page.evaluate(() => setLanguage('en'));
    await page.waitForFunction(() => document.querySelector('#s1 [data-desk-prep="browse_content"]').textContent === 'Browse content');
    assert.equal(await page.locator('#s1 [data-desk-prep] .desk-prep svg').count(), 5);
    await page.waitForFunction(() => document.querySelector('#s1 .desk-tagline').textContent.startsWith('Guided diagnosis'));
    assert.deepEqual(await tiles.allTextContents(),
      ['Technical Glossary', 'Fault map', 'Technical Diagrams', 'Manufacturer Sheets', 'AI Assistant']);

    await tiles.filter({ hasText: 'Manufacturer Sheets' }).click();
    await page.waitForSelector('.idx-section[data-section="refcards"].open');
    assert.deepEqual(await marked(page), ['Manufacturer Sheets']);
  });
});

test('content drawn after start gets line icons once the page settles', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => {
      const box = document.createElement('div');
      box.id = 'late';
      box.innerHTML = '<span class="icon">🔥</span><button type="button" class="btn">💾 Salva</button>'
        + '<button type="button" class="btn">🦄 Nuovo</button>';
      document.getElementById('s1').append(box);
    });
    await page.waitForFunction(() => document.querySelector('#late .icon svg') && document.querySelector('#late .btn svg'));
    // The label shows the icon and its words; its text still reads as written.
    const saved = page.locator('#late .btn').first();
    assert.equal(await saved.innerText(), 'Salva');
    assert.equal(await saved.textContent(), '💾 Salva');
    // An emoji without an icon stays as it is.
    assert.equal(await page.locator('#late .btn').nth(1).innerText(), '🦄 Nuovo');
  });
});

test('below 960 px the console takes itself apart, and comes back above', async () => {
  await app.run(async (page) => {
    await page.setViewportSize({ width: 800, height: 780 });
    await page.waitForFunction(() => !document.body.classList.contains('desk-console'));
    assert.equal(await page.locator('#desk-sidebar').count(), 0);
    assert.equal(await page.locator('#s1 .desk-tile, #s1 .desk-tagline, #s1 [data-desk-prep]').count(), 0);
    const buttons = await page.locator('#s1 .home-buttons > .btn').evaluateAll((els) => els.map((el) => [el.dataset.t, el.textContent]));
    assert.deepEqual(buttons, [
      ['open_diagnosis', 'Apri diagnosi →'], ['history', 'Storico interventi'], ['learn', 'Impara'],
      ['browse_content', 'Sfoglia contenuti'], ['technical_tools', 'Strumenti tecnici'],
    ]);
    assert.ok(await page.locator('#nav-menu-btn').isVisible());
    await page.click('#nav-menu-btn');
    await page.waitForFunction(() => document.getElementById('nav-drawer-backdrop').classList.contains('open'));
    await page.keyboard.press('Escape');

    await page.setViewportSize({ width: 1180, height: 780 });
    await page.waitForSelector('#desk-sidebar');
    assert.equal(await page.locator('#s1 .desk-tile').count(), 5);
    assert.equal(await page.locator('#s1 [data-desk-prep]').count(), 5);
  });
});

// A stand-in of the vendor's site: the manifest answers `reply`.
function vendorSite(reply) {
  return { contextOptions: { routes: [[MANIFEST, reply]] } };
}

const json = (body) => (route) => route.fulfill({ status: 200, contentType: 'application/json', body });

test('the update notice appears only for a newer valid version', async () => {
  for (const [name, reply, shown] of [
    ['newer', json('{"version":"1.3.0","url":"https://dl.kalvira.example/1.3"}'), true],
    ['newer, written with two groups', json('{"version":"1.3"}'), true],
    ['same', json('{"version":"1.2.4"}'), false],
    ['older', json('{"version":"1.2.3"}'), false],
    ['not JSON', (route) => route.fulfill({ status: 200, body: '<html>oops</html>' }), false],
    ['no version', json('{"url":"https://dl.kalvira.example"}'), false],
    ['malformed version', json('{"version":"v1.3.0"}'), false],
    ['refused', (route) => route.fulfill({ status: 500, body: '' }), false],
    ['offline', (route) => route.abort('internetdisconnected'), false],
  ]) {
    await app.run(async (page) => {
      const result = await page.evaluate((site) => desktopUpdateCheck({ site }), SITE);
      assert.equal(result, shown, name);
      assert.equal(await page.locator('#desk-update-banner').count(), shown ? 1 : 0, name);
    }, vendorSite(reply));
  }
});

test('a manifest that never arrives is given up on without a notice', async () => {
  await app.run(async (page) => {
    const result = await page.evaluate((site) => desktopUpdateCheck({ site, timeoutMs: 50 }), SITE);
    assert.equal(result, false);
    assert.equal(await page.locator('#desk-update-banner').count(), 0);
  }, vendorSite(() => {}));
});

test('the notice opens the download page through the host and, once closed, is not offered again', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => {
      window.opened = [];
      window.__KALVIRA_HOST__ = { core: { invoke: (command, args) => window.opened.push([command, args.url]) } };
    });
    await page.evaluate((site) => desktopUpdateCheck({ site }), SITE);
    const banner = page.locator('#desk-update-banner');
    assert.equal(await banner.locator('.desk-update-open').textContent(), 'Aggiornamento disponibile (v1.3.0) — tocca per scaricarlo');
    await banner.locator('.desk-update-open').click();
    assert.deepEqual(await page.evaluate(() => window.opened), [['open_external', `${'https://www.kalvira.example'}/#download`]]);
    assert.equal(await banner.count(), 1, 'the notice stays after opening the page');
    await banner.locator('.desk-update-close').click();
    assert.equal(await banner.count(), 0);
    assert.equal(await page.evaluate((site) => desktopUpdateCheck({ site }), SITE), false);
  }, vendorSite(json('{"version":"1.3.0"}')));
});

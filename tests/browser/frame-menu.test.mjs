import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawerIsOpen, pauseClock, useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();
// The menu drawer serves windows narrower than the console layout.
const NARROW = { contextOptions: { viewport: { width: 800, height: 780 } } };

const MENU = [
  ['entry', '⊞', 'Cambia app — Orbelin'],
  ['label', 'Navigazione'],
  ['entry', '🏠', 'Home'],
  ['entry', '⚡', 'Nuova diagnosi'],
  ['entry', '📋', 'Storico interventi'],
  ['label', 'Formazione'],
  ['entry', '🎓', 'Impara'],
  ['label', 'Contenuti'],
  ['entry', '📖', 'Vocabolario tecnico'],
  ['entry', '🗂', 'Fault map'],
  ['entry', '🔌', 'Schemi tecnici'],
  ['entry', '📄', 'Schede costruttore'],
  ['label', 'Strumenti'],
  ['entry', '🔧', 'Strumenti tecnici'],
  ['entry', '🤖', 'Assistente AI'],
  ['label', 'Azienda'],
  ['entry', '🏢', 'Area Azienda'],
  ['label', 'Impostazioni'],
  ['entry', '⚙', 'Impostazioni'],
];

test('the menu lists its entries and section labels in order, each entry with its icon', async () => {
  const { context, page } = await app.open(NARROW);
  try {
    const items = await page.evaluate(() => [...document.querySelectorAll('.nav-drawer .nav-item, .nav-drawer .nav-section')]
      .map((el) => (el.classList.contains('nav-section')
        ? ['label', el.textContent.trim()]
        : ['entry', String.fromCodePoint(el.querySelector('.nav-icon').textContent.codePointAt(0)),
          el.querySelector('.nav-label').textContent.trim()])));
    assert.deepEqual(items, MENU);
    assert.equal(await page.locator('.nav-drawer-title').textContent(), 'Menu');
  } finally {
    await context.close();
  }
});

test('the drawer opens from the menu button and closes from the backdrop, not from inside', async () => {
  const { context, page } = await app.open(NARROW);
  try {
    const button = page.locator('#nav-menu-btn');
    assert.deepEqual(await button.boundingBox().then((b) => [b.width, b.height]), [42, 42]);
    await button.click();
    assert.equal(await drawerIsOpen(page), true);

    await page.locator('.nav-drawer-title').click();
    await page.locator('.nav-section').first().click();
    assert.equal(await drawerIsOpen(page), true, 'a click inside keeps it open');

    await page.mouse.click(40, 400);
    assert.equal(await drawerIsOpen(page), false, 'a click on the backdrop closes it');

    await page.evaluate(() => toggleNavDrawer());
    await page.locator('.nav-drawer-close').click();
    assert.equal(await drawerIsOpen(page), false, 'the close control closes it');

    await page.setViewportSize({ width: 1180, height: 780 });
    await page.waitForFunction(() => document.body.classList.contains('desk-console'));
    assert.equal(await button.isVisible(), false, 'the console layer takes over on a wide window');
  } finally {
    await context.close();
  }
});

async function clickEntry(page, label) {
  await page.evaluate(() => toggleNavDrawer());
  await page.locator('.nav-drawer .nav-item').filter({ has: page.getByText(label, { exact: true }) }).click();
}

const SCREEN_ENTRIES = [
  ['Home', 's1'],
  ['Nuova diagnosi', 's2'],
  ['Storico interventi', 's5'],
  ['Impara', 's9'],
  ['Strumenti tecnici', 's7'],
  ['Assistente AI', 's10'],
];

test('screen entries close the drawer and show their screen', async (t) => {
  const { context, page } = await app.open(NARROW);
  try {
    for (const [label, screen] of SCREEN_ENTRIES) {
      await t.test(label, async () => {
        await page.evaluate(() => navigateTo('s6'));
        await clickEntry(page, label);
        assert.deepEqual(await visibleScreens(page), [screen]);
        assert.equal(await drawerIsOpen(page), false);
      });
    }
  } finally {
    await context.close();
  }
});

const SECTION_ENTRIES = [
  ['Vocabolario tecnico', 'vocabolario'],
  ['Fault map', 'faultmap'],
  ['Schemi tecnici', 'schemi'],
  ['Schede costruttore', 'refcards'],
];

test('content entries open their section of the browse index', async (t) => {
  const { context, page } = await app.open(NARROW);
  try {
    await page.evaluate((ids) => {
      for (const id of ids) {
        const section = document.createElement('div');
        section.className = 'idx-section';
        section.dataset.section = id;
        section.innerHTML = '<div class="idx-section-header"></div>';
        section.firstElementChild.addEventListener('click', () => section.classList.toggle('open'));
        document.getElementById('idx-content').append(section);
      }
    }, SECTION_ENTRIES.map(([, id]) => id));
    for (const [label, sectionId] of SECTION_ENTRIES) {
      await t.test(label, async () => {
        await page.evaluate(() => navigateTo('s1'));
        await clickEntry(page, label);
        assert.deepEqual(await visibleScreens(page), ['s8']);
        assert.equal(await drawerIsOpen(page), false);
        await page.waitForFunction((id) => document.querySelector(`.idx-section[data-section="${id}"]`)
          .classList.contains('open'), sectionId);
      });
    }
  } finally {
    await context.close();
  }
});

test('Impostazioni goes home and opens the settings panel 100 ms later, leaving an open panel open', async (t) => {
  const { context, page } = await app.open(NARROW);
  try {
    const panelShown = () => page.locator('#settings-panel').isVisible();
    await pauseClock(page);
    await t.test('closed panel', async () => {
      await page.evaluate(() => navigateTo('s7'));
      await clickEntry(page, 'Impostazioni');
      assert.deepEqual(await visibleScreens(page), ['s1']);
      await page.clock.runFor(99);
      assert.equal(await panelShown(), false);
      await page.clock.runFor(1);
      assert.equal(await panelShown(), true);
    });
    await t.test('already open panel', async () => {
      await page.evaluate(() => navigateTo('s5'));
      await clickEntry(page, 'Impostazioni');
      await page.clock.runFor(500);
      assert.equal(await panelShown(), true);
    });
  } finally {
    await context.close();
  }
});

test('Area Azienda replaces the page with the company page', async () => {
  const { context, page } = await app.open(NARROW);
  try {
    await clickEntry(page, 'Area Azienda');
    await page.waitForURL(`${app.server.origin}/app/kvr-d9e4c1/azienda/index.html`);
  } finally {
    await context.close();
  }
});

test('Cambia app only closes the drawer in the desktop build', async () => {
  const { context, page } = await app.open(NARROW);
  try {
    await clickEntry(page, 'Cambia app — Orbelin');
    assert.equal(await drawerIsOpen(page), false);
    assert.deepEqual(await visibleScreens(page), ['s1']);
    assert.equal(page.url(), app.server.url());
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

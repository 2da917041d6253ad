import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pauseClock, useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

test('navigateTo shows only the target and scrolls to the top', async () => {
  const { context, page } = await app.open();
  try {
    await page.evaluate(() => {
      document.getElementById('s1').style.minHeight = '4000px';
      window.scrollTo(0, 1500);
    });
    assert.ok(await page.evaluate(() => window.scrollY) > 0);
    await page.evaluate(() => navigateTo('s5'));
    assert.deepEqual(await visibleScreens(page), ['s5']);
    assert.equal(await page.evaluate(() => window.scrollY), 0);

    await page.evaluate(() => navigateTo('no-such-screen'));
    assert.deepEqual(await visibleScreens(page), ['s5'], 'an unknown id leaves the current screen');
  } finally {
    await context.close();
  }
});

const PARENTS = [
  ['s2', 's1'], ['s3', 's2'], ['s4', 's3'], ['s5', 's1'], ['s6', 's5'],
  ['s7', 's1'], ['s8', 's1'], ['s9', 's1'], ['s10', 's1'],
];

test('each back arrow returns to its parent screen', async (t) => {
  const { context, page } = await app.open();
  try {
    for (const [screen, parent] of PARENTS) {
      await t.test(`${screen} → ${parent}`, async () => {
        await page.evaluate((id) => navigateTo(id), screen);
        await page.locator(`#${screen} .back-btn`).click();
        assert.deepEqual(await visibleScreens(page), [parent]);
      });
    }
  } finally {
    await context.close();
  }
});

const HOME_BUTTONS = [
  ['Apri diagnosi →', 's2'],
  ['Storico interventi', 's5'],
  ['Impara', 's9'],
  ['Sfoglia contenuti', 's8'],
  ['Strumenti tecnici', 's7'],
];

test('home buttons open their screens', async (t) => {
  const { context, page } = await app.open();
  try {
    for (const [label, screen] of HOME_BUTTONS) {
      await t.test(label, async () => {
        await page.evaluate(() => navigateTo('s1'));
        await page.locator('#s1 .home-buttons').getByRole('button', { name: label, exact: true }).click();
        assert.deepEqual(await visibleScreens(page), [screen]);
      });
    }
  } finally {
    await context.close();
  }
});

test('the settings button switches the panel', async () => {
  const { context, page } = await app.open();
  try {
    const toggle = page.locator('#s1 .home-settings-btn');
    await toggle.click();
    assert.equal(await page.locator('#settings-panel').isVisible(), true);
    for (const id of ['sharing-toggle', 'sharing-status', 'lang-current', 'lang-menu']) {
      assert.equal(await page.locator(`#settings-panel #${id}`).count(), 1, id);
    }
    assert.equal(await page.locator('#settings-panel input[type=file]').getAttribute('accept'), '.json');
    await toggle.click();
    assert.equal(await page.locator('#settings-panel').isVisible(), false);
  } finally {
    await context.close();
  }
});

// A section of the drawn browse index whose header counts its clicks and
// whose scrolling into view is recorded; `open` sets where it starts.
function watchSection(page, sectionId, { open }) {
  return page.evaluate(async ([id, isOpen]) => {
    if (!window.indexData) await window.buildIndex();
    const section = document.querySelector(`.idx-section[data-section="${id}"]`);
    if (section.classList.contains('open') !== isOpen) toggleIdxSection(id);
    section.dataset.clicks = '0';
    section.querySelector('.idx-section-header').addEventListener('click', () => {
      section.dataset.clicks = String(Number(section.dataset.clicks) + 1);
    });
    section.scrollIntoView = (options) => { section.dataset.scrolled = options?.behavior ?? 'instant'; };
  }, [sectionId, open]);
}

function sectionState(page, sectionId) {
  return page.evaluate((id) => {
    const el = document.querySelector(`.idx-section[data-section="${id}"]`);
    return { open: el.classList.contains('open'), clicks: Number(el.dataset.clicks), scrolled: el.dataset.scrolled ?? null };
  }, sectionId);
}

test('navToSection opens a closed section 150 ms after showing the index', async () => {
  const { context, page } = await app.open();
  try {
    await watchSection(page, 'schemi', { open: false });
    await pauseClock(page);
    await page.evaluate(() => { toggleNavDrawer(); navToSection('schemi'); });
    assert.deepEqual(await visibleScreens(page), ['s8']);
    assert.equal(await page.evaluate(() => document.getElementById('nav-drawer-backdrop').classList.contains('open')), false);
    await page.clock.runFor(149);
    assert.deepEqual(await sectionState(page, 'schemi'), { open: false, clicks: 0, scrolled: null });
    await page.clock.runFor(1);
    assert.deepEqual(await sectionState(page, 'schemi'), { open: true, clicks: 1, scrolled: 'smooth' });
  } finally {
    await context.close();
  }
});

test('navToSection leaves an open section open and ignores a missing one', async () => {
  const { context, page } = await app.open();
  try {
    await watchSection(page, 'refcards', { open: true });
    await pauseClock(page);
    await page.evaluate(() => { navToSection('refcards'); navToSection('nessuna'); });
    await page.clock.runFor(200);
    assert.deepEqual(await sectionState(page, 'refcards'), { open: true, clicks: 0, scrolled: 'smooth' });
    assert.deepEqual(await visibleScreens(page), ['s8']);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('the assistant screen is one window high and only its chat scrolls', async () => {
  const { context, page } = await app.open();
  try {
    await page.evaluate(() => {
      navigateTo('s10');
      const chat = document.getElementById('ai-chat');
      for (let i = 0; i < 80; i += 1) chat.append(Object.assign(document.createElement('p'), { textContent: `riga ${i}` }));
    });
    await page.waitForFunction(() => document.getElementById('s10').getAnimations().every((a) => a.playState === 'finished'));
    const m = await page.evaluate(() => {
      const chat = document.getElementById('ai-chat');
      return {
        screen: document.getElementById('s10').offsetHeight,
        window: window.innerHeight,
        page: document.documentElement.scrollHeight,
        chatScrolls: chat.scrollHeight > chat.clientHeight,
        inputVisible: document.getElementById('ai-input').getBoundingClientRect().bottom <= window.innerHeight,
      };
    });
    assert.deepEqual(m, { screen: m.window, window: m.window, page: m.window, chatScrolls: true, inputVisible: true });
  } finally {
    await context.close();
  }
});

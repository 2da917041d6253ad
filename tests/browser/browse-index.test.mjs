// The browse index in the page: typing filters what is drawn and opens
// the sections that match, details and the content each kind of item
// opens, and the index rebuilt in English.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

async function openBrowse(page) {
  await page.click('#s1 [data-desk-prep="browse_content"], #s1 [data-t="browse_content"]');
  await page.waitForSelector('#idx-content .idx-section');
}

// Sections, with their open state and the names of the items on show.
function shownIndex(page) {
  return page.evaluate(() => [...document.querySelectorAll('#idx-content .idx-section')].map((section) => ({
    id: section.dataset.section,
    hidden: section.hidden,
    open: section.classList.contains('open'),
    items: [...section.querySelectorAll('.idx-item')].filter((el) => !el.hidden && !el.closest('.idx-group').hidden)
      .map((el) => el.querySelector('.idx-item-name').textContent),
    emptyGroups: [...section.querySelectorAll('.idx-group')]
      .filter((g) => !g.hidden && [...g.querySelectorAll('.idx-item')].every((el) => el.hidden)).length,
  })));
}

const stats = (page) => page.locator('#idx-stats').textContent();
const itemCount = (sections) => sections.reduce((sum, s) => sum + s.items.length, 0);

test('typing filters on every keystroke, opens matching sections and never closes one', async () => {
  await app.run(async (page) => {
    await openBrowse(page);
    const all = await shownIndex(page);
    assert.deepEqual(all.map((s) => s.id), ['vocabolario', 'faultmap', 'schemi', 'strumenti', 'refcards']);
    assert.ok(all.every((s) => !s.open && !s.hidden));
    const total = itemCount(all);
    assert.equal(await stats(page), `${total} contenuti tecnici disponibili`);

    const box = page.locator('#idx-search');
    await box.click();
    await box.pressSequentially('pomp');
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('"pomp"'));
    await box.press('a');
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('"pompa"'));
    const found = await shownIndex(page);
    const shown = found.filter((s) => !s.hidden);
    assert.ok(shown.length > 0);
    assert.ok(shown.every((s) => s.open && s.items.length > 0 && s.emptyGroups === 0));
    assert.ok(found.filter((s) => s.hidden).every((s) => s.items.length === 0));
    assert.equal(await stats(page), `${itemCount(found)} risultati per "pompa"`);
    // Every item on show has the word in what it is searched by.
    const searchTexts = await page.evaluate(() => indexData.flatMap((s) => s.groups.flatMap((g) => g.items))
      .map((item) => item._searchText));
    assert.equal(searchTexts.filter((text) => text.includes('pompa')).length, itemCount(found));

    // An accent typed matches the text written without one.
    await box.fill('caffè');
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('caffè'));
    assert.ok(itemCount(await shownIndex(page)) > 0);

    await box.fill('zzzqqq');
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.startsWith('0 '));
    const none = await shownIndex(page);
    assert.ok(none.every((s) => s.hidden));
    assert.equal(await stats(page), '0 risultati per "zzzqqq"');
    const opened = none.filter((s) => s.open).map((s) => s.id);
    assert.ok(shown.every((s) => opened.includes(s.id)));

    await box.fill('');
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('disponibili'));
    const cleared = await shownIndex(page);
    assert.equal(itemCount(cleared), total);
    // The sections the searches opened are still open, and only those.
    assert.deepEqual(cleared.filter((s) => s.open).map((s) => s.id), opened);
  });
});

test('a search text with markup or of any length is shown and searched as text', async () => {
  await app.run(async (page) => {
    await openBrowse(page);
    const box = page.locator('#idx-search');
    const markup = '<img src=x onerror="window.__hit=1"><b>e6</b>';
    await box.fill(markup);
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('risultati'));
    assert.equal(await page.locator('#idx-stats img, #idx-stats b').count(), 0);
    assert.ok((await stats(page)).endsWith(`"${markup}"`));
    assert.equal(await page.evaluate(() => window.__hit), undefined);
    await box.fill('x'.repeat(20000));
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.startsWith('0 risultati'));
    // The long value wraps inside the column instead of widening the page.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  });
});

test('each kind of item opens its content; a detail shows its related tools and closes', async () => {
  await app.run(async (page) => {
    await openBrowse(page);
    const open = async (section, name) => {
      await page.evaluate((id) => toggleIdxSection(id), section);
      await page.locator(`.idx-section[data-section="${section}"] .idx-item`, { hasText: name }).first().click();
    };

    await open('vocabolario', 'Forno combinato - sonda temperatura camera');
    await page.waitForSelector('#idx-detail-overlay.show');
    assert.equal(await page.locator('#idx-detail-title').textContent(), 'Forno combinato - sonda temperatura camera');
    const detail = page.locator('#idx-detail-content');
    assert.ok((await detail.textContent()).includes('Sintomi osservabili:'));
    assert.ok(await detail.locator('.idx-hypothesis').count() > 0);
    assert.equal(await detail.locator('.tool-hints .card-title').textContent(), 'Strumenti collegati');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#idx-detail-overlay:not(.show)', { state: 'attached' });

    await open('faultmap', 'Ignition Failure');
    await page.waitForSelector('#idx-detail-overlay.show');
    assert.ok((await detail.textContent()).includes('Codici costruttore:'));
    assert.ok(await detail.locator('.schema-btn').count() > 0, 'a gas fault proposes a gas diagram');
    await detail.locator('.idx-walk-btn').click();
    await page.waitForSelector('#faultmap-overlay.show');
    assert.equal(await page.locator('#idx-detail-overlay.show').count(), 0);
    await page.evaluate(() => closeFaultMapOverlay());

    await open('schemi', 'Termocoppia');
    await page.waitForSelector('#schema-overlay.show');
    await page.evaluate(() => closeSchema());

    await open('refcards', '—');
    await page.waitForSelector('#refcard-overlay.show');
    await page.evaluate(() => closeRefCard());

    await open('strumenti', 'Portata acqua');
    await page.waitForFunction(() => document.getElementById('s7').classList.contains('active'));

    // An item that no longer exists does nothing.
    await page.evaluate(() => openIdxItem('vocabolario', 'Nessun gruppo', 0));
    assert.equal(await page.locator('.overlay.show').count(), 0);
  });
});

test('a language change rebuilds the index on show, in English and closed', async () => {
  await app.run(async (page) => {
    await openBrowse(page);
    await page.evaluate(() => toggleIdxSection('faultmap'));
    await page.evaluate(() => setLanguage('en'));
    await page.waitForFunction(() => document.getElementById('idx-stats').textContent.includes('technical resources available'));
    const labels = await page.locator('.idx-section-label').allTextContents();
    assert.deepEqual(labels, ['Technical Glossary', 'Fault map by domain', 'Wiring diagrams', 'Technical Tools', 'Manufacturer Sheets']);
    assert.equal(await page.locator('.idx-section.open').count(), 0);
    const box = page.locator('#idx-search');
    await box.fill('thermocouple');
    await page.waitForFunction(() => /^\d+ results? for "thermocouple"$/.test(document.getElementById('idx-stats').textContent));
    assert.ok(itemCount(await shownIndex(page)) > 0);
  });
});

// Values of 5,000 characters without a single break (a machine code, a
// site, a model, a pasted cause) wrap inside the window: no screen of the
// diagnosis loop grows wider than the window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import { makePng, seedStores } from './interventions-fixture.mjs';

const app = useApp();

const LONG = (prefix) => `${prefix}${'X7'.repeat(2500)}`.slice(0, 5000);

// The page's width, and any shown element of the active screen (or an open
// layer) that reaches past the right edge of the window.
const overflow = (page) => page.evaluate(() => {
  const width = document.documentElement.clientWidth;
  const roots = [document.querySelector('.screen.active'), ...document.querySelectorAll('.overlay.show')];
  const wide = [];
  for (const root of roots) {
    for (const el of [root, ...root.querySelectorAll('*')]) {
      const box = el.getBoundingClientRect();
      if (box.width > 0 && box.right > width + 1) wide.push(`${el.tagName.toLowerCase()}.${el.className} ${Math.round(box.right)}px`);
    }
  }
  return { page: document.documentElement.scrollWidth, width, wide: wide.slice(0, 5) };
});

async function assertFits(page, state) {
  const seen = await overflow(page);
  assert.ok(seen.page <= seen.width, `${state}: the page is ${seen.page}px wide in a ${seen.width}px window`);
  assert.deepEqual(seen.wide, [], `${state}: elements past the right edge`);
}

const RECORD = {
  id: 9, data: new Date().toISOString(), tipo_impianto: 'cottura', sintomo: 'allarme',
  cliente: LONG('CLIENTE'), impianto: LONG('SITE'), machine_code: LONG('MC'), machine_name: LONG('NAME'),
  costruttore: LONG('BRAND'), modello: LONG('MODEL'), fault_code: LONG('FC'), componente: LONG('COMP'),
  canonical_fault_id: LONG('STD'), canonical_symptom: LONG('SYM'), causa: LONG('CAUSE'), soluzione: LONG('SOL'),
  note: LONG('NOTE'), ricambi: [LONG('PART')], durata: '2h', diagnostic_tdr_ms: 60000, foto: [],
};

test('5,000-character values fit the window on the form, results, closing form, history and detail', async () => {
  await app.run(async (page) => {
    await page.click('#s1 .home-primary');
    await page.fill('#ctx-machine', LONG('MC'));
    await page.fill('#ctx-faultcode', LONG('FC'));
    await page.click('#advanced-box > summary');
    await page.fill('#ctx-componente', LONG('COMP'));
    await page.fill('#ctx-costruttore', LONG('BRAND'));
    await page.fill('#ctx-modello', LONG('MODEL'));
    await page.click('#s2 .option-card[data-value="cottura"]');
    await page.click('#s2 .option-card[data-value="allarme"]');
    await assertFits(page, 'form');

    await page.click('#triage-next-btn');
    await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card, #ipotesi-list .empty-state'));
    await page.evaluate(() => document.querySelectorAll('#ipotesi-list .ipotesi-card').forEach((card) => card.classList.add('open')));
    await assertFits(page, 'results');

    await page.click('#s3-final-details-btn');
    for (const [id, prefix] of [
      ['#chiusura-causa', 'CAUSE'], ['#chiusura-soluzione', 'SOL'], ['#chiusura-machine', 'MC'], ['#chiusura-cliente', 'CLIENTE'],
      ['#chiusura-impianto', 'SITE'], ['#chiusura-costruttore', 'BRAND'], ['#chiusura-modello', 'MODEL'],
      ['#chiusura-faultcode', 'FC'], ['#chiusura-note', 'NOTE'],
    ]) await page.fill(id, LONG(prefix));
    await page.fill('#ricambio-input', LONG('PART'));
    await page.press('#ricambio-input', 'Enter');
    await assertFits(page, 'closing form');

    await seedStores(page, { interventi: [RECORD] });
    await page.evaluate(() => window.navigateTo('s5'));
    await assertFits(page, 'history');
    await page.click('#storico-list .storico-card');
    await assertFits(page, 'detail');
  });
});

test('a pasted read-out and a photo name without breaks fit the review dialog and the form', async () => {
  await app.run(async (page) => {
    await page.click('#s1 .home-primary');
    await page.click('#intake-tab-foto');
    await page.setInputFiles('#ocr-photo-input', { name: `${LONG('PLATE').slice(0, 200)}.png`, mimeType: 'image/png', buffer: makePng(4, 4) });
    await page.fill('#ocr-review-text', JSON.stringify({
      machine_code: LONG('MC'), brand: LONG('BRAND'), model: LONG('MODEL'), fault_code: LONG('FC'), component: LONG('COMP'),
    }));
    await page.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0');
    assert.equal(await page.locator('#ocr-review-output .extraction-field').count(), 5);
    await assertFits(page, 'review dialog, JSON');

    await page.fill('#ocr-review-text', LONG('OCR'));
    await page.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0');
    await assertFits(page, 'review dialog, read-out');

    await page.click('#ocr-review-overlay .dialog-close');
    await assertFits(page, 'form, status line');
  });
});

test('5,000-character searches and readings fit the window on the tools screen', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.navigateTo('s7'));
    await page.fill('#tool-search', LONG('BOILER'));
    await assertFits(page, 'tools, long search');
    await page.fill('#tool-search', `boiler ${LONG('X')}`.slice(0, 5000));
    await assertFits(page, 'tools, long search, nothing found');
    await page.fill('#tool-search', '');
    // The longest figures a card prints, and a long slip in every field.
    await page.fill('#tool-flow-volume', '999999999');
    await page.fill('#tool-flow-time', '1');
    await page.fill('#tool-pt-ohm', '9'.repeat(5000));
    for (const id of ['tool-heat-volume', 'tool-heater-r', 'tool-dose-ml']) await page.fill(`#${id}`, LONG('7'));
    for (const button of await page.locator('#s7 .tool-card .btn-primary').all()) await button.click();
    assert.match(await page.innerText('#tool-flow-result'), /Portata reale: 59999999940\.00 L\/min/);
    await assertFits(page, 'tools, computed');
  });
});

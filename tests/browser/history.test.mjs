// The history, the detail and deletion through the real page, over records
// written to storage the way the page keeps them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import {
  activeScreen, seedStores, storedCases, storedInterventi, storedPhotos, waitForToast,
} from './interventions-fixture.mjs';

const app = useApp();

const withApp = (run) => app.run(run);

const PNG_1PX = {
  type: 'image/png',
  base64: 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC',
};

// Three records dated from the page's own clock: today, the same day last
// year, and two months back.
async function seedHistory(page) {
  const dates = await page.evaluate(() => {
    const now = new Date();
    const shift = (years, months) => new Date(now.getFullYear() + years, now.getMonth() + months, Math.min(now.getDate(), 28), 9, 30).toISOString();
    return { today: now.toISOString(), lastYear: shift(-1, 0), earlier: shift(0, -2) };
  });
  const interventi = [
    {
      id: 3, data: dates.today, tipo_impianto: 'cottura', sintomo: 'allarme', cliente: 'Hotel Lago',
      machine_code: 'KIT-OVN-01', machine_name: 'Forno combinato 10 teglie', costruttore: 'Rational', modello: 'iCombi Pro',
      canonical_fault_id: 'STD-HORECA-001', canonical_symptom: 'Mancata accensione', causa: 'Sonda interrotta',
      durata: '2h', diagnostic_tdr_ms: 125000, foto: ['photo_3_a', 'photo_3_missing'], ricambi: ['Sonda PT100'],
      safety_precheck: { loto: true, epi: false, utilities: false, area: false },
    },
    {
      id: 2, data: dates.lastYear, tipo_impianto: 'lavaggio', sintomo: 'acqua', impianto: 'Lavaggio piatti',
      costruttore: 'Winterhalter', causa: 'Pompa scarico bloccata', durata: '<30min', diagnostic_tdr_ms: 60000,
      foto: ['photo_2_a'],
    },
    { id: 1, data: dates.earlier, causa: '', durata: '>4h', foto: [] },
  ];
  await seedStores(page, {
    interventi,
    cases: [{ id: 'case-3', source_intervento_id: 3, state: 'ready_local' }],
    photos: { photo_3_a: PNG_1PX, photo_2_a: PNG_1PX },
  });
  return interventi;
}

const counters = (page) => page.evaluate(() => ['stat-totale', 'stat-mese', 'stat-ore']
  .map((id) => document.getElementById(id).textContent));
const cardTitles = (page) => page.locator('#storico-list .storico-title').allTextContents();
const tdrRows = (page) => page.evaluate(() => {
  const card = document.getElementById('tdr-summary-card');
  return card.hidden ? null : [...card.querySelectorAll('.tdr-summary-type strong')].map((el) => el.textContent);
});

test('the list, its search and counters: the counters follow the whole list, the TDR summary the search', async () => {
  await withApp(async (page) => {
    await seedHistory(page);
    await page.evaluate(() => window.navigateTo('s5'));
    // Last year's record on today's day and month is not "this month".
    assert.deepEqual(await counters(page), ['3', '1', '2.5h']);
    assert.deepEqual(await cardTitles(page), ['Hotel Lago', 'Lavaggio piatti', 'Intervento rapido']);
    assert.deepEqual(await tdrRows(page), ['Acqua / Idraulica', 'Allarme / errore']);
    const first = page.locator('#storico-list .storico-card').first();
    assert.deepEqual(await first.locator('.badge').allTextContents(), ['Cottura / Forni', 'STD-HORECA-001']);
    assert.equal(await first.locator('.storico-line.mono').textContent(), 'KIT-OVN-01 · Forno combinato 10 teglie');
    assert.equal(await page.locator('#storico-list .storico-cause').last().textContent(), 'Nessuna causa');

    await page.fill('#search-input', 'RATIONAL');
    assert.deepEqual(await cardTitles(page), ['Hotel Lago']);
    assert.deepEqual(await counters(page), ['3', '1', '2.5h']);
    assert.deepEqual(await tdrRows(page), ['Allarme / errore']);

    // Nothing found: the empty state, and no summary.
    await page.fill('#search-input', 'nessuno così');
    assert.equal(await tdrRows(page), null);
    assert.equal(await page.locator('#storico-list').textContent(), '📋Nessun intervento trovato.');
  });
});

test('the detail shows the record in sections with the photos that exist', async () => {
  await withApp(async (page) => {
    await seedHistory(page);
    await page.evaluate(() => window.navigateTo('s5'));
    await page.locator('#storico-list .storico-card').first().click();
    await page.waitForFunction(() => document.getElementById('s6').classList.contains('active'));
    const detail = page.locator('#dettaglio-content');
    assert.deepEqual(
      await detail.locator('.detail-section > .card-title').allTextContents(),
      ['Identificazione', 'Diagnosi', 'TDR e sicurezza', 'Ricambi', 'Foto'],
    );
    assert.deepEqual(
      await detail.locator('.detail-section').first().locator('.badge').allTextContents(),
      ['Cottura / Forni', 'Allarme / errore', 'Rational iCombi Pro', 'STD-HORECA-001'],
    );
    assert.equal(await detail.locator('.detail-section').nth(2).locator('.badge').first().textContent(), '02:05');
    assert.match(await detail.textContent(), /ISA-95: — · Durata: 2h/);
    // One of the two photo ids has no image behind it.
    assert.equal(await detail.locator('img.detail-photo').count(), 1);
    await page.waitForFunction(() => document.querySelector('img.detail-photo').naturalWidth === 1);
    assert.equal(await page.evaluate(() => window.viewingInterventoId), 3);

    // Leaving for the list releases the image.
    const url = await page.evaluate(() => document.querySelector('img.detail-photo').src);
    await page.evaluate(() => window.navigateTo('s5'));
    const released = await page.evaluate((src) => fetch(src).then(() => false, () => true), url);
    assert.equal(released, true);
  });
});

test('deleting asks first, then removes the record and its photos but not its anonymous case', async () => {
  await withApp(async (page) => {
    await seedHistory(page);
    await page.evaluate(() => window.navigateTo('s5'));
    await page.locator('#storico-list .storico-card').first().click();
    await page.waitForFunction(() => document.getElementById('s6').classList.contains('active'));

    await page.click('#s6 .btn-danger');
    assert.equal(await page.locator('#delete-overlay').isVisible(), true);
    await page.click('#delete-overlay .btn-secondary');
    assert.equal(await page.locator('#delete-overlay').isVisible(), false);
    assert.equal((await storedInterventi(page)).length, 3);

    await page.click('#s6 .btn-danger');
    await page.click('#delete-overlay .btn-danger');
    await waitForToast(page, 'Intervento eliminato');
    assert.equal(await activeScreen(page), 's5');
    assert.equal(await page.locator('#delete-overlay').isVisible(), false);
    assert.deepEqual((await storedInterventi(page)).map((r) => r.id), [2, 1]);
    assert.deepEqual(await cardTitles(page), ['Lavaggio piatti', 'Intervento rapido']);
    assert.deepEqual(await counters(page), ['2', '0', '2.8h']);
    await page.waitForFunction(async () => (await window.getPhoto('photo_3_a')) === null);
    assert.deepEqual(Object.keys(await storedPhotos(page)), ['photo_2_a']);
    assert.deepEqual((await storedCases(page)).map((c) => c.id), ['case-3']);
  });
});

test('record values read as typed: the translation layers never reword them', async () => {
  await withApp(async (page) => {
    // "Camera" and "Verifica" are words the page translates in its own texts.
    await seedStores(page, {
      interventi: [{
        id: 9, data: new Date().toISOString(), tipo_impianto: 'cottura', cliente: 'Camera', impianto: 'Camera',
        componente: 'Verifica', causa: 'Verifica', soluzione: 'Camera', durata: '1h', foto: [], ricambi: ['Camera'],
      }],
    });
    await page.evaluate(() => window.navigateTo('s5'));
    await page.waitForFunction(() => document.querySelectorAll('#storico-list .storico-card').length === 1);
    await page.evaluate(() => window.viewIntervento(9));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const texts = await page.evaluate(() => [...document.querySelectorAll('#dettaglio-content [translate="no"]')]
      .map((el) => el.textContent.trim()));
    assert.ok(texts.includes('Camera') && texts.includes('Verifica'), texts.join(' | '));
    assert.ok(!texts.some((text) => /Fotocamera|Check/.test(text)), texts.join(' | '));
  });
});

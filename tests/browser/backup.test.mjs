// Backup files through the real page: the file an export writes, importing
// it back, importing into an empty history, files that are refused, and
// imported records that carry markup.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import {
  makePng, seedStores, storedCases, storedInterventi, storedPhotos, waitForToast, writeFiles,
} from './interventions-fixture.mjs';

const app = useApp();

const withApp = (run) => app.run(run);

const IMPORT_INPUT = '#backup-import-input';
const image = (width, height) => ({ type: 'image/png', base64: makePng(width, height).toString('base64') });
const dataUrl = ({ type, base64 }) => `data:${type};base64,${base64}`;

const PHOTO_A = image(4, 3);
const PHOTO_B = image(2, 2);

const SEEDED = {
  interventi: [
    {
      id: 1773480000000, data: '2026-03-14T09:20:00.000Z', cliente: 'Hotel Lago', causa: 'Sonda interrotta',
      durata: '2h', foto: ['photo_1_a', 'photo_1_gone', 'photo_1_b'],
    },
    { id: 1773300000000, data: '2026-03-12T07:20:00.000Z', causa: 'Filtro intasato', durata: '1h', foto: [] },
  ],
  cases: [{ id: 'case-1', source_intervento_id: 1773480000000, state: 'ready_local' }],
  photos: { photo_1_a: PHOTO_A, photo_1_b: PHOTO_B },
};

async function importFile(page, text, name = 'backup.json') {
  await page.setInputFiles(IMPORT_INPUT, writeFiles([{ name, buffer: Buffer.from(text) }]));
}

async function exportBackup(page) {
  await page.evaluate(() => window.toggleSettingsPanel());
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#backup-export-btn')]);
  await waitForToast(page, 'Backup esportato');
  return { name: download.suggestedFilename(), text: await readFile(await download.path(), 'utf8') };
}

test('export writes the whole history with its photos; importing the same file adds nothing', async () => {
  await withApp(async (page) => {
    await seedStores(page, SEEDED);
    const before = Date.now();
    const { name, text } = await exportBackup(page);
    assert.equal(name, `kalvira_backup_${new Date().toISOString().slice(0, 10)}.json`);
    const backup = JSON.parse(text);
    assert.equal(text, JSON.stringify(backup, null, 2));
    assert.deepEqual(Object.keys(backup), ['version', 'date', 'interventi', 'anonymous_cases']);
    assert.equal(backup.version, 1);
    assert.ok(Date.parse(backup.date) >= before - 1000, backup.date);
    assert.deepEqual(backup.anonymous_cases, SEEDED.cases);
    assert.deepEqual(backup.interventi.map(({ foto_data: _, ...record }) => record), SEEDED.interventi);
    assert.deepEqual(backup.interventi[0].foto_data, [
      { id: 'photo_1_a', data: dataUrl(PHOTO_A) },
      { id: 'photo_1_b', data: dataUrl(PHOTO_B) },
    ]);
    assert.deepEqual(backup.interventi[1].foto_data, []);

    await importFile(page, text);
    await waitForToast(page, 'Importati 0 nuovi interventi');
    assert.deepEqual(await storedInterventi(page), SEEDED.interventi);
    assert.deepEqual(await storedCases(page), SEEDED.cases);
    assert.deepEqual(await storedPhotos(page), { photo_1_a: PHOTO_A, photo_1_b: PHOTO_B });
    // The picker is cleared, so the same file can be chosen again.
    assert.equal(await page.inputValue(IMPORT_INPUT), '');
  });
});

test('an import into an empty history restores records in date order, their photos and the cases', async () => {
  await withApp(async (page) => {
    const file = {
      version: 1,
      date: '2026-03-15T08:00:00.000Z',
      interventi: [
        { id: 10, data: '2026-03-01T08:00:00.000Z', causa: 'older', foto: ['photo_10'], foto_data: [{ id: 'photo_10', data: dataUrl(PHOTO_A) }] },
        { id: 11, data: 'ieri', causa: 'no date', foto: [] },
        { id: 12, data: '2026-03-09T08:00:00.000Z', causa: 'newer', foto: ['photo_12'], foto_data: [{ id: 'photo_12', data: dataUrl(PHOTO_B) }] },
      ],
      anonymous_cases: [{ id: 'case-12' }, { id: 'case-10' }],
    };
    await importFile(page, JSON.stringify(file));
    await waitForToast(page, 'Importati 3 nuovi interventi');
    const stored = await storedInterventi(page);
    assert.deepEqual(stored.map((r) => r.causa), ['newer', 'older', 'no date']);
    assert.ok(stored.every((r) => !Object.hasOwn(r, 'foto_data')));
    assert.deepEqual(await storedPhotos(page), { photo_10: PHOTO_A, photo_12: PHOTO_B });
    assert.deepEqual((await storedCases(page)).map((c) => c.id), ['case-12', 'case-10']);
    assert.equal(await page.textContent('#stat-totale'), '3');

    // Shown in the detail from the restored store.
    await page.evaluate(() => window.viewIntervento(12));
    await page.waitForFunction(() => document.querySelector('img.detail-photo')?.naturalWidth === 2);
  });
});

test('refused files change nothing', async () => {
  const goodEntry = { id: 20, data: '2026-03-10T00:00:00.000Z', causa: 'x', foto: ['photo_20'], foto_data: [{ id: 'photo_20', data: dataUrl(PHOTO_A) }] };
  const cases = [
    ['not JSON', '{"interventi": [', "Errore durante l'importazione"],
    ['interventi is an object', JSON.stringify({ version: 1, interventi: { 20: goodEntry } }), 'File non valido'],
    ['no interventi', JSON.stringify({ version: 1, anonymous_cases: [{ id: 'case-x' }] }), 'File non valido'],
    [
      'a photo that is not an image data URL',
      JSON.stringify({
        interventi: [goodEntry, { id: 21, data: '2026-03-11T00:00:00.000Z', foto: ['photo_21'], foto_data: [{ id: 'photo_21', data: 'data:text/html;base64,PHNjcmlwdD4=' }] }],
        anonymous_cases: [{ id: 'case-x' }],
      }),
      "Errore durante l'importazione",
    ],
  ];
  await withApp(async (page) => {
    await seedStores(page, SEEDED);
    for (const [label, text, message] of cases) {
      await page.evaluate(() => {
        document.getElementById('toast').textContent = '';
      });
      await importFile(page, text, `${label.replaceAll(' ', '_')}.json`);
      await waitForToast(page, message);
      assert.deepEqual(await storedInterventi(page), SEEDED.interventi, label);
      assert.deepEqual(await storedCases(page), SEEDED.cases, label);
      assert.deepEqual(Object.keys(await storedPhotos(page)).sort(), ['photo_1_a', 'photo_1_b'], label);
    }
  });
});

test('imported records with markup show as text in the list and the detail', async () => {
  await withApp(async (page) => {
    const markup = (field) => `<img src=x onerror="window.__pwned='${field}'"><b>${field}</b>`;
    const record = {
      id: '"><script>window.__pwned="id"</script>',
      data: '2026-03-10T00:00:00.000Z',
      tipo_impianto: markup('tipo'),
      sintomo: markup('sintomo'),
      cliente: markup('cliente'),
      impianto: markup('impianto'),
      machine_code: markup('code'),
      machine_name: markup('name'),
      componente: markup('componente'),
      component_position: markup('posizione'),
      costruttore: markup('costruttore'),
      modello: markup('modello'),
      fault_code: markup('fault'),
      canonical_fault_id: markup('canonical'),
      canonical_symptom: markup('symptom'),
      canonical_severity: markup('severity'),
      causa: markup('causa'),
      soluzione: markup('soluzione'),
      note: markup('note'),
      livello_isa95: markup('isa'),
      durata: markup('durata'),
      ricambi: [markup('ricambio')],
      foto: [],
    };
    await importFile(page, JSON.stringify({ interventi: [record] }));
    await waitForToast(page, 'Importato 1 nuovo intervento');
    await page.evaluate(() => window.navigateTo('s5'));
    const card = page.locator('#storico-list .storico-card');
    assert.equal(await card.count(), 1);
    assert.equal(await page.locator('#storico-list img, #storico-list b, #storico-list script').count(), 0);
    assert.equal(await card.locator('.storico-title').textContent(), markup('cliente'));

    await card.click();
    await page.waitForFunction(() => document.getElementById('s6').classList.contains('active'));
    const detail = page.locator('#dettaglio-content');
    assert.equal(await detail.locator('img, b, script').count(), 0);
    const text = await detail.textContent();
    for (const field of ['tipo', 'sintomo', 'code', 'posizione', 'costruttore', 'fault', 'symptom', 'causa', 'soluzione', 'note', 'isa', 'ricambio']) {
      assert.ok(text.includes(markup(field)), field);
    }
    assert.equal(await page.evaluate(() => window.__pwned ?? null), null);
  });
});

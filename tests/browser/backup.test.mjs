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

test('refused files change nothing and say why', async () => {
  const goodEntry = { id: 20, data: '2026-03-10T00:00:00.000Z', causa: 'x', foto: ['photo_20'], foto_data: [{ id: 'photo_20', data: dataUrl(PHOTO_A) }] };
  const deep = `${'['.repeat(10000)}"x"${']'.repeat(10000)}`;
  const file = (entries, extra = {}) => JSON.stringify({ version: 1, interventi: entries, anonymous_cases: [{ id: 'case-x' }], ...extra });
  const cases = [
    ['not JSON', '{"interventi": [', 'File non valido: non è un backup Kalvira.'],
    ['interventi is an object', JSON.stringify({ version: 1, interventi: { 20: goodEntry } }), 'File non valido: non è un backup Kalvira.'],
    ['no interventi', JSON.stringify({ version: 1, anonymous_cases: [{ id: 'case-x' }] }), 'File non valido: non è un backup Kalvira.'],
    ['a newer version', file([goodEntry], { version: 7 }), 'File non valido: backup creato da una versione più recente di Kalvira.'],
    [
      'a photo that is not an image data URL',
      file([goodEntry, { id: 21, data: '2026-03-11T00:00:00.000Z', foto: ['photo_21'], foto_data: [{ id: 'photo_21', data: 'data:text/html;base64,PHNjcmlwdD4=' }] }]),
      "Backup rifiutato: l'intervento 2 contiene una foto non leggibile.",
    ],
    [
      'a cause nested 10,000 deep',
      `{"version":1,"interventi":[${JSON.stringify(goodEntry)},{"id":22,"data":"2026-03-11T00:00:00.000Z","causa":${deep}}]}`,
      "Backup rifiutato: l'intervento 2 ha il campo causa non valido.",
    ],
    [
      'a stored photo listed by a new record',
      file([{ id: 23, data: '2026-03-11T00:00:00.000Z', causa: 'x', foto: ['photo_1_a'], foto_data: [{ id: 'photo_1_a', data: dataUrl(PHOTO_B) }] }]),
      "Backup rifiutato: l'intervento 1 usa una foto di un altro intervento.",
    ],
    ['an id that is no number', file([{ ...goodEntry, id: 'abc' }]), "Backup rifiutato: l'intervento 1 non ha un id valido."],
  ];
  await withApp(async (page) => {
    await seedStores(page, SEEDED);
    const before = { interventi: await storedInterventi(page), cases: await storedCases(page), photos: await storedPhotos(page) };
    for (const [label, text, message] of cases) {
      await page.evaluate(() => {
        document.getElementById('toast').textContent = '';
      });
      await importFile(page, text, `${label.replaceAll(' ', '_')}.json`);
      await waitForToast(page, message);
      assert.deepEqual(await storedInterventi(page), before.interventi, label);
      assert.deepEqual(await storedCases(page), before.cases, label);
      assert.deepEqual(await storedPhotos(page), before.photos, label);
    }
  });
});

// The case queue is written last: storage that fills up there must take
// back the photos and the records already written.
test('storage running out during an import changes nothing and says so', async () => {
  const entry = { id: 30, data: '2026-03-10T00:00:00.000Z', causa: 'x', foto: ['photo_30'], foto_data: [{ id: 'photo_30', data: dataUrl(PHOTO_A) }] };
  await withApp(async (page) => {
    await seedStores(page, SEEDED);
    const before = { interventi: await storedInterventi(page), cases: await storedCases(page), photos: await storedPhotos(page) };
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function full(key, value) {
        if (key === 'kalvira_anonymous_cases') throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await importFile(page, JSON.stringify({ version: 1, interventi: [entry], anonymous_cases: [{ id: 'case-30' }] }));
    await waitForToast(page, "Errore durante l'importazione: spazio di archiviazione esaurito, nessun dato modificato.");
    assert.deepEqual(await storedInterventi(page), before.interventi);
    assert.deepEqual(await storedCases(page), before.cases);
    assert.deepEqual(await storedPhotos(page), before.photos);
  });
});

test('deleting a record removes only it and the photos no other record lists', async () => {
  await withApp(async (page) => {
    await seedStores(page, {
      interventi: [
        { id: 1773480000000, data: '2026-03-14T09:20:00.000Z', causa: 'Numero', foto: ['photo_1_a', 'photo_1_b'] },
        // Left by an older import: the same id as text, and a photo of the other record.
        { id: '1773480000000', data: '2026-03-13T09:20:00.000Z', causa: 'Testo', foto: ['photo_1_a'] },
      ],
      photos: SEEDED.photos,
    });
    await page.evaluate(async () => {
      await window.viewIntervento(1773480000000);
      window.eliminaIntervento();
    });
    await waitForToast(page, 'Intervento eliminato');
    assert.deepEqual((await storedInterventi(page)).map((r) => r.causa), ['Testo']);
    await page.waitForFunction(async () => {
      const db = await window.openDB();
      const keys = await new Promise((resolve) => {
        const request = db.transaction('photos').objectStore('photos').getAllKeys();
        request.onsuccess = () => resolve(request.result);
      });
      return keys.join() === 'photo_1_a';
    });
  });
});

test('imported records with markup show as text in the list and the detail', async () => {
  await withApp(async (page) => {
    const markup = (field) => `<img src=x onerror="window.__pwned='${field}'"><b>${field}</b>`;
    // An import refuses such an id; an older one may have stored it.
    await seedStores(page, { interventi: [{ id: '"><script>window.__pwned="id"</script>', data: '2026-03-01T00:00:00.000Z', causa: 'x' }] });
    const record = {
      id: 1773100000000,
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
    assert.equal(await page.locator('#storico-list .storico-card').count(), 2);
    const card = page.locator('#storico-list .storico-card').first();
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

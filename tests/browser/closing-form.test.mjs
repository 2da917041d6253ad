// The closing form through the real page: what a save stores and where it
// refuses, the hand-over from the results, and photos as they are picked.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import {
  activeScreen, makeBmp, makePng, recordToasts, storedCases, storedInterventi, storedPhotos, toastsSeen, waitForToast,
  writeFiles,
} from './interventions-fixture.mjs';

const app = useApp();

const SAVE = '#s4 [data-t="save_intervention"]';

const withApp = (run) => app.run(run);

// A new diagnosis taken straight to the closing screen, the way the
// results hand it over.
async function openClosingForm(page) {
  await page.evaluate(() => {
    window.startNuovaDiagnosi();
    window.prefillChiusuraContext();
    window.navigateTo('s4');
  });
}

const thumbnails = (page) => page.locator('#photo-grid .photo-thumb');

test('a save stores the record at the head of the history, queues its case and returns home', async () => {
  await withApp(async (page) => {
    await page.evaluate(() => localStorage.setItem('kalvira_interventi', JSON.stringify([{ id: 1, data: '2025-01-01T00:00:00.000Z', causa: 'old' }])));
    await openClosingForm(page);
    await page.fill('#chiusura-causa', '  Sonda camera interrotta  ');
    await page.fill('#chiusura-soluzione', 'Sostituita la sonda');
    await page.fill('#chiusura-cliente', 'Hotel Lago');
    await page.fill('#chiusura-faultcode', 'E 34');
    for (const part of ['Sonda PT100', 'Sonda PT100']) {
      await page.fill('#ricambio-input', part);
      await page.click('#s4 button[aria-label="Aggiungi"]');
    }
    await page.fill('#ricambio-input', 'Guarnizione');
    await page.press('#ricambio-input', 'Enter');
    assert.deepEqual(await page.locator('#ricambi-chips .chip').allTextContents(), ['Sonda PT100 ✕', 'Sonda PT100 ✕', 'Guarnizione ✕']);
    // The first of the two equal parts goes; the chip of the other stays.
    await page.locator('#ricambi-chips .chip').first().click();
    await page.click('#s4 .option-card[data-value="<30min"]');
    await page.click('#s4 .option-card[data-value="2h"]');
    assert.deepEqual(await page.locator('#s4 .option-card.selected').allTextContents(), ['~2h']);
    await page.click(SAVE);
    await waitForToast(page, 'Intervento salvato');
    assert.equal(await activeScreen(page), 's1');

    const [record, old] = await storedInterventi(page);
    assert.equal(old.causa, 'old');
    assert.deepEqual(
      [record.causa, record.soluzione, record.cliente, record.fault_code, record.durata, record.ricambi],
      ['Sonda camera interrotta', 'Sostituita la sonda', 'Hotel Lago', 'E 34', '2h', ['Sonda PT100', 'Guarnizione']],
    );
    assert.match(record.data, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.equal(record.id, Date.parse(record.data));
    // The timer was running since the new diagnosis began.
    assert.ok(record.diagnostic_tdr.elapsed_ms > 0);
    assert.equal(record.diagnostic_tdr_ms, record.diagnostic_tdr.elapsed_ms);
    const keys = Object.keys(record);
    assert.deepEqual(keys.slice(-2), ['anonymous_case_id', 'anonymous_case_state']);
    const [queued] = await storedCases(page);
    assert.equal(queued.id, record.anonymous_case_id);
    assert.equal(queued.state, record.anonymous_case_state);
    assert.equal(queued.source_intervento_id, record.id);
  });
});

test('without a chosen duration the record says 1h', async () => {
  await withApp(async (page) => {
    await openClosingForm(page);
    await page.fill('#chiusura-causa', 'Filtro intasato');
    await page.click(SAVE);
    await waitForToast(page, 'Intervento salvato');
    const [record] = await storedInterventi(page);
    assert.equal(record.durata, '1h');
  });
});

test('a missing cause is refused: nothing stored, the form stays', async () => {
  await withApp(async (page) => {
    await openClosingForm(page);
    await page.fill('#chiusura-causa', '   ');
    await page.fill('#chiusura-note', 'nota');
    await page.click(SAVE);
    await waitForToast(page, 'Inserisci la causa del guasto');
    assert.equal(await activeScreen(page), 's4');
    assert.equal(await storedInterventi(page), null);
    assert.equal(await page.inputValue('#chiusura-note'), 'nota');
  });
});

const HISTORY_FULL = 'Storage pieno: intervento non salvato. Elimina vecchi interventi dallo storico (prima esporta un backup) per liberare spazio.';

// The record fits but its anonymous case does not: neither is kept, and the
// technician is not told the job was saved.
test('a save whose case cannot be queued keeps neither and says the history is full', async () => {
  await withApp(async (page) => {
    await page.evaluate(() => localStorage.setItem('kalvira_interventi', '[{"id":1,"data":"2026-03-01T00:00:00.000Z","causa":"vecchio"}]'));
    await openClosingForm(page);
    await page.fill('#chiusura-causa', 'Resistenza bruciata');
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      window.restoreSetItem = () => { Storage.prototype.setItem = setItem; };
      Storage.prototype.setItem = function full(key, value) {
        if (key === 'kalvira_anonymous_cases') throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await page.click(SAVE);
    await waitForToast(page, HISTORY_FULL);
    assert.equal(await activeScreen(page), 's4');
    assert.equal(await page.evaluate(() => localStorage.getItem('kalvira_interventi')),
      '[{"id":1,"data":"2026-03-01T00:00:00.000Z","causa":"vecchio"}]');
    assert.equal(await storedCases(page), null);

    await page.evaluate(() => window.restoreSetItem());
    await page.click(SAVE);
    await waitForToast(page, 'Intervento salvato');
    const [record] = await storedInterventi(page);
    const [caseRecord] = await storedCases(page);
    assert.equal(record.anonymous_case_id, caseRecord.id);
  });
});

test('a history that cannot be written keeps the form as it was; the same save then goes through', async () => {
  await withApp(async (page) => {
    await openClosingForm(page);
    await page.fill('#chiusura-causa', 'Resistenza bruciata');
    await page.fill('#chiusura-cliente', 'Bar Centrale');
    await page.fill('#ricambio-input', 'Resistenza 3 kW');
    await page.click('#s4 button[aria-label="Aggiungi"]');
    await page.click('#s4 .option-card[data-value=">4h"]');
    // Fill Web Storage until not even a short value fits any more.
    const fillers = await page.evaluate(() => {
      const keys = [];
      for (let size = 1 << 20; size >= 8; size >>= 1) {
        for (;;) {
          const key = `filler_${keys.length}`;
          try {
            localStorage.setItem(key, 'x'.repeat(size));
            keys.push(key);
          } catch {
            break;
          }
        }
      }
      return keys;
    });
    await page.click(SAVE);
    await waitForToast(page, HISTORY_FULL);
    assert.equal(await activeScreen(page), 's4');
    assert.equal(await storedInterventi(page), null);
    assert.deepEqual(await page.locator('#ricambi-chips .chip').allTextContents(), ['Resistenza 3 kW ✕']);
    assert.deepEqual(await page.locator('#s4 .option-card.selected').allTextContents(), ['>4h']);

    await page.evaluate((keys) => keys.forEach((key) => localStorage.removeItem(key)), fillers);
    await page.click(SAVE);
    await waitForToast(page, 'Intervento salvato');
    const [record] = await storedInterventi(page);
    assert.deepEqual(
      [record.causa, record.cliente, record.ricambi, record.durata],
      ['Resistenza bruciata', 'Bar Centrale', ['Resistenza 3 kW'], '>4h'],
    );
  });
});

test('the hand-over fills only empty fields; a new cause replaces the old one and parts are not repeated', async () => {
  await withApp(async (page) => {
    await page.evaluate(() => {
      window.startNuovaDiagnosi();
      document.getElementById('ctx-faultcode').value = 'E 34';
      document.getElementById('ctx-costruttore').value = 'Rational';
      window.selectedMachineId = 'mach_oven_001';
      window.navigateTo('s4');
    });
    await page.fill('#chiusura-costruttore', 'Unox');
    const hypothesis = {
      causa: 'Sonda al cuore interrotta',
      verifica: [{ azione: 'Misura la sonda' }, { azione: 'Controlla il connettore' }],
      _ricambi: [{ descrizione: 'Sonda al cuore', codice: '40.03.345' }, { descrizione: 'Connettore' }],
    };
    const handOver = (causa) => page.evaluate(([c, h]) => {
      window.prefillChiusuraContext();
      window.prefillChiusuraCausa(c, h, null);
    }, [causa, hypothesis]);
    await handOver('Sonda al cuore interrotta');
    await page.fill('#chiusura-soluzione', 'Sostituita la sonda');
    await handOver('Connettore ossidato');
    const values = await page.evaluate(() => Object.fromEntries([
      'chiusura-machine', 'chiusura-cliente', 'chiusura-impianto', 'chiusura-costruttore', 'chiusura-faultcode',
      'chiusura-causa', 'chiusura-soluzione',
    ].map((id) => [id, document.getElementById(id).value])));
    assert.deepEqual(values, {
      'chiusura-machine': 'KIT-OVN-01',
      'chiusura-cliente': 'Ristorante Demo',
      'chiusura-impianto': 'Linea cottura · Forno combinato 10 teglie',
      'chiusura-costruttore': 'Unox',
      'chiusura-faultcode': 'E 34',
      'chiusura-causa': 'Connettore ossidato',
      'chiusura-soluzione': 'Sostituita la sonda',
    });
    assert.deepEqual(
      await page.locator('#ricambi-chips .chip').allTextContents(),
      ['Sonda al cuore (40.03.345) ✕', 'Connettore ✕'],
    );
  });
});

// What one pick shows, and how many photos it adds.
const PICKS = [
  {
    label: 'a 12 MB file and a 3 MB one',
    files: [
      { name: 'big.bmp', buffer: makeBmp(2048, 2048) },
      { name: 'ok.bmp', buffer: makeBmp(1024, 1024) },
    ],
    messages: ['Foto troppo grande (12.0 MB). Massimo 10 MB.'],
    added: 1,
  },
  {
    label: 'a file that is no image, then a good one',
    files: [
      { name: 'broken.jpg', buffer: Buffer.from('not an image at all') },
      { name: 'ok.png', buffer: makePng(320, 200) },
    ],
    messages: ['Errore salvataggio foto: Image load failed'],
    added: 1,
  },
];

test('picking photos: oversized and undecodable files are skipped with one message each, the rest are added', async () => {
  for (const pick of PICKS) {
    await withApp(async (page) => {
      await openClosingForm(page);
      await recordToasts(page);
      await page.setInputFiles('#photo-input', writeFiles(pick.files));
      await thumbnails(page).nth(pick.added - 1).waitFor();
      assert.deepEqual(await toastsSeen(page), pick.messages, pick.label);
      assert.equal(await thumbnails(page).count(), pick.added, pick.label);
      assert.equal(await page.inputValue('#photo-input'), '', pick.label);
      const stored = await storedPhotos(page);
      const draft = await page.evaluate(() => window.chiusuraData.foto);
      assert.deepEqual(Object.keys(stored), draft, pick.label);
      for (const id of draft) assert.match(id, /^photo_\d+_[0-9a-z]{1,6}$/);
    });
  }
});

test('photos are stored as JPEG within 1920 × 1080, never enlarged; a thumbnail click removes one', async () => {
  await withApp(async (page) => {
    await openClosingForm(page);
    await page.setInputFiles('#photo-input', writeFiles([
      { name: 'wide.png', buffer: makePng(4000, 3000) },
      { name: 'small.png', buffer: makePng(1000, 800) },
    ]));
    await thumbnails(page).nth(1).waitFor();
    const sizes = await page.evaluate(async () => {
      const out = [];
      for (const id of window.chiusuraData.foto) {
        const blob = await window.getPhoto(id);
        const bitmap = await createImageBitmap(blob);
        out.push([blob.type, bitmap.width, bitmap.height]);
      }
      return out;
    });
    assert.deepEqual(sizes, [['image/jpeg', 1440, 1080], ['image/jpeg', 1000, 800]]);

    const [first, second] = await page.evaluate(() => [...window.chiusuraData.foto]);
    await page.locator(`#photo-grid .photo-thumb[data-photo-id="${first}"]`).click();
    await page.waitForFunction(() => document.querySelectorAll('#photo-grid .photo-thumb').length === 1);
    assert.deepEqual(await page.evaluate(() => window.chiusuraData.foto), [second]);
    await page.waitForFunction(async (id) => (await window.getPhoto(id)) === null, first);
    // The add tile stays last.
    assert.equal(await page.evaluate(() => document.getElementById('photo-grid').lastElementChild.className), 'photo-add');

    // Back to the results and in again: the thumbnail is drawn anew; a new
    // diagnosis shows none.
    await page.evaluate(() => window.navigateTo('s3'));
    assert.equal(await thumbnails(page).count(), 0);
    await page.evaluate(() => {
      window.prefillChiusuraContext();
      window.navigateTo('s4');
    });
    await page.waitForFunction(() => document.querySelector('#photo-grid .photo-thumb img')?.naturalWidth === 1000);
    await page.evaluate(() => window.startNuovaDiagnosi());
    assert.equal(await thumbnails(page).count(), 0);
  });
});

test('a full photo store stops the pick: the photo before it stays, those after are not tried', async () => {
  await withApp(async (page, context) => {
    await openClosingForm(page);
    await recordToasts(page);
    const cdp = await context.newCDPSession(page);
    const { usage } = await cdp.send('Storage.getUsageAndQuota', { origin: new URL(page.url()).origin });
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(page.url()).origin, quotaSize: usage + 256 * 1024 });
    await page.setInputFiles('#photo-input', writeFiles([
      { name: 'small-1.png', buffer: makePng(64, 64) },
      { name: 'noise.png', buffer: makePng(1900, 1000, { noise: true }) },
      { name: 'small-2.png', buffer: makePng(64, 64) },
    ]));
    await waitForToast(page, 'Storage pieno! Elimina vecchie foto o interventi per liberare spazio.');
    await thumbnails(page).first().waitFor();
    assert.equal(await thumbnails(page).count(), 1);
    assert.equal((await page.evaluate(() => window.chiusuraData.foto)).length, 1);
    assert.deepEqual(await toastsSeen(page), ['Storage pieno! Elimina vecchie foto o interventi per liberare spazio.']);
  });
});

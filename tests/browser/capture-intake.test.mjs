// The extraction intake as the technician uses it: a read-out pasted,
// reviewed, ticked and applied to the diagnosis form; a JSON record; a
// photo with no recognition engine, with a file that is no image, and with
// an OCR engine that takes its time; and a new diagnosis clearing it all.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import { makePng, recordToasts, toastsSeen } from './interventions-fixture.mjs';

const app = useApp();

const PNG = { name: 'targa-forno.png', mimeType: 'image/png', buffer: makePng(8, 6) };

async function openForm(page) {
  await page.click('#s1 .home-primary');
  await page.click('#intake-tab-foto');
}

const overlayShown = (page) => page.evaluate(() => document.getElementById('ocr-review-overlay').classList.contains('show'));

const status = (page) => page.evaluate(() => {
  const line = document.getElementById('ocr-intake-status');
  return { text: line.textContent, tone: line.dataset.tone };
});

// The review rows as the technician reads them.
const reviewRows = (page) => page.evaluate(() => [...document.querySelectorAll('#ocr-review-output .extraction-field')]
  .map((row) => {
    const box = row.querySelector('input[type="checkbox"]');
    return [
      row.querySelector('.extraction-field-label').textContent,
      row.querySelector('.badge').textContent,
      row.querySelector('.extraction-field-value').textContent,
      box.checked ? 'ticked' : box.disabled ? 'locked' : 'open',
    ];
  }));

const formFields = (page) => page.evaluate(() => ({
  machine: document.getElementById('ctx-machine').value,
  faultCode: document.getElementById('ctx-faultcode').value,
  componente: document.getElementById('ctx-componente').value,
  costruttore: document.getElementById('ctx-costruttore').value,
  modello: document.getElementById('ctx-modello').value,
  machineId: window.selectedMachineId,
  componentId: window.selectedComponentId,
  type: window.triageData.tipo_impianto ?? null,
  canContinue: !document.getElementById('triage-next-btn').disabled,
}));

async function pasteAndAnalyse(page, text) {
  await page.click('#intake-panel-foto button:has-text("Incolla testo OCR o JSON")');
  assert.ok(await overlayShown(page));
  await page.fill('#ocr-review-text', text);
  await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
}

test('a pasted display read-out: reviewed, one more field ticked, applied to the form', async () => {
  await app.run(async (page) => {
    await recordToasts(page);
    await openForm(page);
    assert.deepEqual(await status(page), { text: 'OCR locale attivo sul dispositivo. Puoi partire da una foto.', tone: 'neutral' });
    // What the technician typed and did not tick is left alone.
    await page.click('#s2 .option-card[data-value="caldo"]');

    await pasteAndAnalyse(page, 'IRINOX\nALARM: Allarme sonda cella\nasset COLD-ABB-01\nAbbattitore di temperatura\nVentola condensatore');
    assert.deepEqual(await reviewRows(page), [
      ['Codice macchina', 'Coerente', 'COLD-ABB-01', 'ticked'],
      ['Costruttore', 'Coerente', 'Irinox', 'ticked'],
      ['Modello', 'Coerente', 'Abbattitore di temperatura', 'ticked'],
      ['Fault code', 'Coerente', 'Allarme sonda cella', 'ticked'],
      ['Componente', 'Coerente', 'Ventola condensatore', 'ticked'],
    ]);
    assert.deepEqual(await status(page), { text: 'Bozza pronta: 5 campi coerenti trovati. Verifica e conferma.', tone: 'success' });
    assert.equal(await page.textContent('#ocr-review-status'), 'Bozza pronta: 5 campi coerenti trovati. Verifica e conferma.');

    // The technician is not sure of the part: it stays out; the counts follow.
    await page.uncheck('#extraction-pick-component');
    assert.match(await page.textContent('#ocr-review-output .extraction-summary'), /Campi coerenti: 5 · parziali: 0 · selezionati: 4/);
    assert.equal(await page.isEnabled('#ocr-review-apply'), true);
    await page.click('#ocr-review-apply');

    assert.equal(await overlayShown(page), false);
    assert.deepEqual(await formFields(page), {
      machine: 'COLD-ABB-01', faultCode: 'Allarme sonda cella', componente: '', costruttore: 'Irinox',
      modello: 'Abbattitore di temperatura', machineId: 'mach_chill_001', componentId: null, type: 'freddo', canContinue: true,
    });
    assert.deepEqual(await status(page), {
      text: 'Campi applicati alla diagnosi: Codice macchina, Costruttore, Modello, Fault code.', tone: 'success',
    });
    assert.ok(await page.evaluate(() => document.getElementById('advanced-box').open), 'the filled fields are on show');
    assert.equal(await page.evaluate(() => window.triageData.sintomo), 'caldo', 'the chosen symptom stays');
    assert.deepEqual(await toastsSeen(page), ['Contesto tecnico aggiornato dalla bozza strutturata']);

    // Opened again, text and review are as they were; the part, ticked now,
    // brings its own manufacturer and model.
    await page.click('#intake-panel-foto button:has-text("Incolla testo OCR o JSON")');
    assert.match(await page.inputValue('#ocr-review-text'), /^IRINOX\nALARM/);
    assert.equal((await reviewRows(page))[4][3], 'open');
    await page.check('#extraction-pick-component');
    await page.click('#ocr-review-apply');
    assert.deepEqual(await formFields(page), {
      machine: 'COLD-ABB-01', faultCode: 'Allarme sonda cella', componente: 'Ventola condensatore', costruttore: 'Irinox',
      modello: 'Motoventilatore del condensatore', machineId: 'mach_chill_001', componentId: 'cmp_chill_002',
      type: 'freddo', canContinue: true,
    });
  });
});

test('only partial fields: nothing ticked, nothing applied until the technician ticks one', async () => {
  await app.run(async (page) => {
    await openForm(page);
    await pasteAndAnalyse(page, '{"asset_code": "IRIN", "modello": "SelfCookingCenter / iCombi Classic"}');
    assert.deepEqual(await reviewRows(page), [
      ['Codice macchina', 'Parziale', 'IRIN', 'open'],
      ['Costruttore', 'Assente', '—', 'locked'],
      ['Modello', 'Parziale', 'SelfCookingCenter / iCombi Classic', 'open'],
      ['Fault code', 'Assente', '—', 'locked'],
      ['Componente', 'Assente', '—', 'locked'],
    ]);
    assert.deepEqual(await status(page), { text: 'Bozza generata ma senza campi coerenti da applicare.', tone: 'warn' });
    assert.equal(await page.isEnabled('#ocr-review-apply'), false);

    await page.check('#extraction-pick-machine_code');
    await page.click('#ocr-review-apply');
    const fields = await formFields(page);
    assert.equal(fields.machineId, 'mach_chill_001', 'the single close match is selected');
    assert.equal(fields.machine, 'COLD-ABB-01');
    assert.equal(fields.modello, '', 'the unticked model is not written');
  });
});

test('a JSON record: an alias becomes its machine, a text component goes in as written', async () => {
  await app.run(async (page) => {
    await openForm(page);
    await page.evaluate(() => window.ingestStructuredExtractionDraft({
      machine_code: 'forno-1', brand: 'Rational', fault_code: 'Service 11', component: 'Boiler vapore principale',
      fields: { fault_code: { value: 'E3' }, model: { value: 'iCombi/SCC a gas' } },
    }));
    assert.ok(await overlayShown(page));
    assert.match(await page.inputValue('#ocr-review-text'), /^\{\n {2}"machine_code": "forno-1",/);
    assert.deepEqual(await reviewRows(page), [
      ['Codice macchina', 'Coerente', 'KIT-OVN-01', 'ticked'],
      ['Costruttore', 'Coerente', 'Rational', 'ticked'],
      ['Modello', 'Coerente', 'iCombi/SCC a gas', 'ticked'],
      ['Fault code', 'Coerente', 'Service 11', 'ticked'],
      ['Componente', 'Parziale', 'Boiler vapore', 'open'],
    ]);
    assert.equal(JSON.parse(await page.textContent('#ocr-review-output .extraction-json')).machine_code, 'KIT-OVN-01');
    await page.check('#extraction-pick-component');
    await page.click('#ocr-review-apply');
    assert.deepEqual(await formFields(page), {
      machine: 'KIT-OVN-01', faultCode: 'Service 11', componente: 'Boiler vapore', costruttore: 'Rational',
      modello: 'iCombi/SCC a gas', machineId: 'mach_oven_001', componentId: null, type: 'cottura', canContinue: true,
    });
  });
});

test('bad input: empty text, a list, wrong types, markup and 10,000 characters never break the page', async () => {
  await app.run(async (page) => {
    await openForm(page);
    await pasteAndAnalyse(page, '   \n  ');
    assert.deepEqual(await status(page), { text: 'Manca il testo OCR o JSON strutturato da analizzare.', tone: 'danger' });
    assert.match(await page.textContent('#ocr-review-output'), /Nessuna bozza strutturata disponibile/);

    await page.fill('#ocr-review-text', '[1, 2, {"brand": "Unox"}]');
    await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
    assert.deepEqual((await reviewRows(page))[1], ['Costruttore', 'Coerente', 'Unox', 'ticked']);

    await page.fill('#ocr-review-text', '{"machine_code": null, "brand": {"name": "Rational"}, "fault_code": 11, "model": [1]}');
    await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
    assert.equal((await reviewRows(page)).length, 5);

    const markup = '{"brand": "<img src=x onerror=\\"window.__hacked=1\\">", "component": "<b>Pompa</b>"}';
    await page.fill('#ocr-review-text', markup);
    await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
    assert.equal(await page.evaluate(() => document.querySelectorAll('#ocr-review-output img, #ocr-review-output b').length), 0);
    assert.equal(await page.evaluate(() => window.__hacked), undefined);
    assert.match(await page.textContent('#ocr-review-output .extraction-json'), /<img src=x onerror/);

    const long = `${'Z'.repeat(3995)} Rational ${'Q'.repeat(6000)}`;
    await page.fill('#ocr-review-text', long);
    await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
    const draft = await page.evaluate(() => window.extractionReviewState.draft);
    assert.equal(draft.raw_text.length, 4000);
    assert.equal(draft.brand, '', 'the name cut at 4000 characters is not found');
  });
});

test('a photo without recognition engines: preview, the reason, and the pasted text kept', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.useCaptureEngines({
      isLocalOcrAvailable: () => false,
      hasBarcodeDetector: () => false,
      runOptionalLocalOcr: async () => ({ text: '', engine: '' }),
      detectCodesFromPhoto: async () => [],
    }));
    await openForm(page);
    await page.click('#intake-panel-foto button:has-text("Incolla testo OCR o JSON")');
    await page.fill('#ocr-review-text', 'Winterhalter Error 6');
    await page.click('#ocr-review-overlay .dialog-close');

    await page.setInputFiles('#ocr-photo-input', PNG);
    assert.ok(await overlayShown(page));
    assert.deepEqual(await status(page), {
      text: "Foto acquisita: targa-forno.png. Ora puoi avviare l'estrazione locale e confermare i campi coerenti.", tone: 'warn',
    });
    assert.equal(await page.textContent('#ocr-review-preview figcaption'), 'Foto acquisita · targa-forno.png');
    await page.waitForFunction(() => document.querySelector('#ocr-review-preview img')?.naturalWidth === 8);
    assert.equal(await page.getAttribute('#ocr-review-preview img', 'alt'), 'Anteprima foto diagnostica');
    assert.equal(await page.inputValue('#ocr-review-text'), 'Winterhalter Error 6', 'the typed text is not lost');
    assert.equal(await page.inputValue('#ocr-photo-input'), '', 'the same photo can be chosen again');

    await page.click('#ocr-review-overlay button:has-text("Estrai localmente dalla foto")');
    await page.waitForFunction(() => document.getElementById('ocr-intake-status').dataset.tone === 'danger');
    assert.deepEqual(await status(page), {
      text: 'Questo browser non offre rilevamento barcode locale e non è presente un motore OCR locale.', tone: 'danger',
    });
    assert.ok(await overlayShown(page));
    assert.equal(await page.inputValue('#ocr-review-text'), 'Winterhalter Error 6');

    // A document chosen by mistake leaves the photo as it was.
    await page.setInputFiles('#ocr-photo-input', { name: 'listino.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4') });
    assert.deepEqual(await status(page), {
      text: "Il file scelto non è un'immagine: scegli una foto della targhetta o del display.", tone: 'danger',
    });
    assert.equal(await page.evaluate(() => window.extractionReviewState.photoName), 'targa-forno.png');

    // Clearing keeps the photo.
    await page.click('#ocr-review-overlay button:has-text("Svuota")');
    assert.equal(await page.inputValue('#ocr-review-text'), '');
    assert.deepEqual(await status(page), { text: 'Foto pronta: targa-forno.png. Puoi estrarla localmente.', tone: 'warn' });
    assert.equal(await page.locator('#ocr-review-preview img').count(), 1);
  });
});

test('extraction without a photo asks for one', async () => {
  await app.run(async (page) => {
    await openForm(page);
    await page.click('#intake-panel-foto button:has-text("Incolla testo OCR o JSON")');
    await page.click('#ocr-review-overlay button:has-text("Estrai localmente dalla foto")');
    assert.deepEqual(await status(page), { text: 'Prima acquisisci una foto da elaborare localmente.', tone: 'danger' });
  });
});

// An OCR engine that reports its progress and finishes when the test says.
const SLOW_ENGINES = () => {
  window.__ocrCalls = [];
  let finish;
  window.__finishOcr = (text) => finish(text);
  window.useCaptureEngines({
    isLocalOcrAvailable: () => true,
    hasBarcodeDetector: () => true,
    detectCodesFromPhoto: async (image) => {
      window.__ocrCalls.push(['barcode', image.name]);
      return ['KIT-WSH-01'];
    },
    runOptionalLocalOcr: (image, { onProgress }) => {
      window.__ocrCalls.push(['ocr', image.name]);
      onProgress({ phase: 'loading', progress: null });
      return new Promise((resolve) => {
        window.__ocrLoaded = () => onProgress({ phase: 'recognizing', progress: 0.4 });
        finish = (text) => resolve({ text, engine: 'tesseract-local' });
      });
    },
  });
};

test('a photo read by the engines: progress while it waits, then the draft of both readings', async () => {
  await app.run(async (page) => {
    await page.evaluate(SLOW_ENGINES);
    await openForm(page);
    assert.equal((await status(page)).text, 'OCR locale attivo sul dispositivo. Puoi partire da una foto.');
    await page.setInputFiles('#ocr-photo-input', PNG);
    await page.click('#ocr-review-overlay button:has-text("Estrai localmente dalla foto")');
    await page.waitForFunction(() => document.getElementById('ocr-intake-status').textContent === 'Carico il motore OCR locale…');
    assert.equal(await page.textContent('#ocr-review-status'), 'Carico il motore OCR locale…');
    await page.evaluate(() => window.__ocrLoaded());
    await page.waitForFunction(() => document.getElementById('ocr-review-status').textContent === 'Riconoscimento testo… 40%');
    await page.evaluate(() => window.__finishOcr('Winterhalter\nErrore: Error 6'));
    await page.waitForFunction(() => document.getElementById('ocr-intake-status').dataset.tone === 'success');

    assert.deepEqual(await page.evaluate(() => window.__ocrCalls), [['barcode', 'targa-forno.png'], ['ocr', 'targa-forno.png']]);
    assert.equal(await page.inputValue('#ocr-review-text'), 'KIT-WSH-01\n\nWinterhalter\nErrore: Error 6');
    assert.deepEqual(await status(page), {
      text: 'Estrazione locale completata da barcode/QR locale + tesseract-local. Verifica i campi prima di usarli.',
      tone: 'success',
    });
    assert.deepEqual((await reviewRows(page)).map((row) => row.slice(0, 3)), [
      ['Codice macchina', 'Coerente', 'KIT-WSH-01'],
      ['Costruttore', 'Coerente', 'Winterhalter'],
      ['Modello', 'Assente', '—'],
      ['Fault code', 'Coerente', 'Error 6'],
      ['Componente', 'Assente', '—'],
    ]);
  });
});

test('a new diagnosis empties the intake and lets the photo go', async () => {
  await app.run(async (page) => {
    await openForm(page);
    await page.setInputFiles('#ocr-photo-input', PNG);
    await page.fill('#ocr-review-text', 'Rational Service 11');
    await page.click('#ocr-review-overlay button:has-text("Genera bozza strutturata")');
    const url = await page.evaluate(() => window.extractionReviewState.photoUrl);
    assert.match(url, /^blob:/);

    await page.evaluate(() => window.startNuovaDiagnosi());
    assert.equal(await overlayShown(page), false);
    assert.deepEqual(await page.evaluate(() => window.extractionReviewState), {
      photoName: '', photoUrl: '', photoBlob: null, rawText: '', draft: null, review: null, selections: {},
    });
    assert.equal(await page.inputValue('#ocr-review-text'), '');
    assert.equal(await page.evaluate(() => document.getElementById('ocr-review-preview').innerHTML), '');
    assert.match(await page.textContent('#ocr-review-output'), /Nessuna bozza strutturata disponibile/);
    assert.deepEqual(await status(page), { text: 'OCR locale attivo sul dispositivo. Puoi partire da una foto.', tone: 'neutral' });
    const released = await page.evaluate((old) => fetch(old).then(() => false, () => true), url);
    assert.ok(released, 'the old preview address no longer answers');
  });
});

test('the tabs: a click or the arrow keys show one panel, marked for assistive technology', async () => {
  await app.run(async (page) => {
    await page.click('#s1 .home-primary');
    const tabs = () => page.evaluate(() => [...document.querySelectorAll('.intake-tab')].map((tab) => [
      tab.dataset.tab, tab.getAttribute('aria-selected'), tab.tabIndex,
      document.getElementById(tab.getAttribute('aria-controls')).classList.contains('active'),
    ]));
    assert.deepEqual(await tabs(), [['scanner', 'true', 0, true], ['foto', 'false', -1, false]]);
    await page.click('#intake-tab-foto');
    assert.deepEqual(await tabs(), [['scanner', 'false', -1, false], ['foto', 'true', 0, true]]);
    assert.equal(await page.isVisible('#ctx-machine'), false);
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(await tabs(), [['scanner', 'true', 0, true], ['foto', 'false', -1, false]]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'intake-tab-scanner');
    await page.keyboard.press('End');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'intake-tab-foto');
    await page.evaluate(() => window.switchIntakeTab('scanner'));
    assert.deepEqual(await tabs(), [['scanner', 'true', 0, true], ['foto', 'false', -1, false]]);
  });
});

// Reading a photo with whatever engines the device has, the review output
// as drawn, and which machine a scanned label names.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { CAPTURE_ENGINE_NAMES, captureEngines, useCaptureEngines } from '../../src/capture/engines.js';
import { extractionOutputHtml, extractionPreviewHtml } from '../../src/capture/photo/render.js';
import { reviewStructuredExtraction } from '../../src/capture/photo/review.js';
import { getDefaultExtractionIntakeStatus } from '../../src/capture/intake-status.js';
import { extractPhotoText, nothingFoundText } from '../../src/capture/photo/extraction.js';
import { matchScannedCode, scanFoundText } from '../../src/capture/scanner/match.js';
import { buildCatalogue } from '../../src/knowledge/catalogue-build.js';
import { shippedCatalogue } from './kb-fixture.mjs';

const PHOTO = { name: 'targa.jpg' };

// Engines that answer as told and record what they were asked.
function fakeEngines({ ocr = false, detector = false, codes = [], text = '', engine = 'tesseract-local', fail = false } = {}) {
  const calls = [];
  return {
    calls,
    isLocalOcrAvailable: () => ocr,
    hasBarcodeDetector: () => detector,
    detectCodesFromPhoto: async (image) => {
      calls.push(['barcode', image]);
      if (fail) throw new Error('decoder crashed');
      return codes;
    },
    runOptionalLocalOcr: async (image, { onProgress } = {}) => {
      calls.push(['ocr', image]);
      if (fail) throw new Error('worker crashed');
      onProgress?.({ phase: 'loading', progress: null });
      onProgress?.({ phase: 'recognizing', progress: 0.4 });
      return { text, engine: text ? engine : '' };
    },
  };
}

describe('reading a photo on the device', () => {
  // [engines, text to analyse, status]
  const cases = [
    ['barcode and OCR text', { ocr: true, detector: true, codes: ['KIT-OVN-01', 'OVN-WTR-VALVE'], text: 'Rational\n\nService 11  \n' },
      'KIT-OVN-01\nOVN-WTR-VALVE\n\nRational\nService 11',
      'Estrazione locale completata da barcode/QR locale + tesseract-local. Verifica i campi prima di usarli.'],
    ['barcode only', { detector: true, codes: ['BAR-COF-01'] }, 'BAR-COF-01',
      'Estrazione locale completata da barcode/QR locale. Verifica i campi prima di usarli.'],
    ['OCR text from an engine that gives no name', { ocr: true, text: 'Error 6', engine: '' }, 'Error 6',
      'Estrazione locale completata da OCR locale. Verifica i campi prima di usarli.'],
    ['nothing read, with an OCR engine', { ocr: true, detector: true }, '', 'Nessun testo utile rilevato dalla foto.'],
    ['nothing read, a detector but no OCR', { detector: true }, '',
      'Barcode/QR non rilevato. Per OCR testo serve una libreria locale dedicata.'],
    ['nothing read, no engine at all', {}, '',
      'Questo browser non offre rilevamento barcode locale e non è presente un motore OCR locale.'],
    ['both engines failing count as nothing read', { ocr: true, detector: true, fail: true }, '',
      'Nessun testo utile rilevato dalla foto.'],
  ];
  for (const [name, options, text, message] of cases) {
    test(name, async () => {
      const engines = fakeEngines(options);
      const progress = [];
      const result = await extractPhotoText(PHOTO, engines, { onProgress: (event) => progress.push(event.phase) });
      assert.equal(result.text, text);
      assert.equal(result.message, message);
      assert.deepEqual(engines.calls, [['barcode', PHOTO], ['ocr', PHOTO]], 'both engines, barcodes first');
      if (!options.fail) assert.deepEqual(progress, ['loading', 'recognizing'], 'the OCR reports its progress through');
    });
  }

  test('an engine whose availability check throws counts as absent', () => {
    assert.equal(nothingFoundText({
      isLocalOcrAvailable: () => { throw new Error('no wasm'); },
      hasBarcodeDetector: () => true,
    }), 'Barcode/QR non rilevato. Per OCR testo serve una libreria locale dedicata.');
  });
});

describe('the engines in use', () => {
  test('stand-ins replace the packaged engines by name and are put back', async () => {
    const packaged = captureEngines();
    assert.deepEqual(Object.keys(packaged), CAPTURE_ENGINE_NAMES);
    assert.equal(getDefaultExtractionIntakeStatus(), 'Nessuna acquisizione attiva. Puoi partire da una foto.');
    try {
      useCaptureEngines({ isLocalOcrAvailable: () => true, unknown: () => 1, detectCodesFromPhoto: 'not a function' });
      assert.equal(getDefaultExtractionIntakeStatus(), 'OCR locale attivo sul dispositivo. Puoi partire da una foto.');
      assert.equal(captureEngines().detectCodesFromPhoto, packaged.detectCodesFromPhoto);
      assert.ok(!('unknown' in captureEngines()));
    } finally {
      useCaptureEngines();
    }
    assert.deepEqual({ ...captureEngines() }, { ...packaged });
    assert.deepEqual(await captureEngines().runOptionalLocalOcr(PHOTO), { text: '', engine: '' });
  });
});

describe('the review output as drawn', () => {
  const catalog = shippedCatalogue('it');

  test('markup in any value is shown as text', () => {
    const review = reviewStructuredExtraction({
      source_type: '<b>x</b>', machine_code: '<img src=x onerror=alert(1)>', brand: '"><script>alert(1)</script>',
      raw_text: '</pre><script>alert(2)</script>',
    }, catalog);
    const html = extractionOutputHtml(review, { machine_code: true });
    assert.ok(!/<script|<img|<b>/i.test(html), html);
    assert.match(html, /&lt;img src=x onerror=alert\(1\)&gt;/);
    assert.ok(!extractionPreviewHtml('blob:x"onload="alert(1)', '<i>foto</i>.jpg').includes('"onload'));
    assert.match(extractionPreviewHtml('blob:1', '<i>foto</i>.jpg'), /&lt;i&gt;foto&lt;\/i&gt;\.jpg/);
  });

  test('only known values can be ticked, and the counts follow the ticks', () => {
    const review = reviewStructuredExtraction({ machine_code: 'KIT-OVN-01', brand: 'Unox', model: 'zzz' }, catalog);
    const html = extractionOutputHtml(review, { machine_code: true, brand: false, model: true, fault_code: true });
    const box = (key) => html.match(new RegExp(`<input[^>]*data-field-key="${key}"[^>]*>`))[0]
      .replace(/onchange="[^"]*"/, '');
    const ticked = (key) => / checked[ >]/.test(box(key));
    const locked = (key) => / disabled[ >]/.test(box(key));
    assert.deepEqual(['machine_code', 'brand', 'model', 'fault_code'].map((key) => [key, ticked(key), locked(key)]), [
      ['machine_code', true, false],
      ['brand', false, false],
      // A stale tick on a field that cannot be applied is not shown.
      ['model', false, true],
      ['fault_code', false, true],
    ]);
    assert.match(html, /Campi coerenti: 1 · parziali: 1 · selezionati: 1/);
    for (const badge of ['Coerente', 'Parziale', 'Non coerente', 'Assente']) assert.ok(html.includes(badge), badge);
    assert.match(html, /JSON normalizzato/);
    assert.ok(html.includes(escapeJson(review.normalized)));
  });

  test('without a review: the note, and no photo: no preview', () => {
    assert.match(extractionOutputHtml(null), /Nessuna bozza strutturata disponibile/);
    assert.equal(extractionPreviewHtml('', 'x.jpg'), '');
  });
});

function escapeJson(value) {
  return JSON.stringify(value, null, 2).replaceAll('&', '&amp;').replaceAll('"', '&quot;');
}

describe('which machine a scanned label names', () => {
  const { assetCatalog } = shippedCatalogue('it');
  // [decoded text, machine id, component id] — null machine: no match.
  const cases = [
    ['KIT-OVN-01', 'mach_oven_001', null],
    ['  kit-ovn-01 ', 'mach_oven_001', null],
    ['forno-1', 'mach_oven_001', null],
    ['OVN-WTR-VALVE', 'mach_oven_001', 'cmp_oven_001'],
    ['cof-pump-01', 'mach_coffee_001', 'cmp_coffee_001'],
    ['inv-cappa-01', 'mach_hood_001', 'cmp_hood_004'],
    // Separators and spaces must agree exactly.
    ['KIT OVN 01', null, null],
    ['KITOVN01', null, null],
    ['KIT-OVN', null, null],
    ['', null, null],
    [null, null, null],
  ];
  for (const [decoded, machineId, componentId] of cases) {
    test(JSON.stringify(decoded), () => {
      const found = matchScannedCode(decoded, assetCatalog);
      assert.equal(found?.machine.id ?? null, machineId);
      assert.equal(found?.component?.id ?? null, componentId);
    });
  }

  const small = buildCatalogue({
    machines: [{ id: 'm1', asset_code: 'SHARED-01', name: 'Forno' }, { id: 'm2', asset_code: 'ZZ-02', name: 'Friggitrice' }],
    components: [
      { id: 'c1', asset_code: 'SHARED-01', label: 'Pompa', machine_id: 'm2' },
      { id: 'c2', asset_code: 'ORPHAN-01', label: 'Sonda', machine_id: 'gone' },
      { id: 'c3', asset_code: 'P-3', aliases: ['ZZ-02'], label: 'Valvola', machine_id: 'm1' },
    ],
  }).assetCatalog;
  test('a machine\'s code wins over a component with the same code or alias', () => {
    assert.deepEqual(matchScannedCode('shared-01', small), { machine: small.machineById.get('m1'), component: null });
    assert.deepEqual(matchScannedCode('ZZ-02', small), { machine: small.machineById.get('m2'), component: null });
  });
  test('a component whose machine is not in the catalogue names nothing', () => {
    assert.equal(matchScannedCode('ORPHAN-01', small), null);
  });

  test('the notice names the machine, and the component after ">"', () => {
    const found = matchScannedCode('OVN-WTR-VALVE', assetCatalog);
    assert.equal(scanFoundText(found.machine, found.component), 'Trovato: Forno combinato 10 teglie > Elettrovalvola carico acqua');
    assert.equal(scanFoundText(found.machine, null), 'Trovato: Forno combinato 10 teglie');
  });
});

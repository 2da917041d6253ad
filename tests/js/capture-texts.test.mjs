// Every text the intake and the scanner can show reads in English on the
// English interface, whole or through a pattern, and every operation the
// page's handlers call is reachable by name.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { EXTRACTION_FIELD_LABELS } from '../../src/capture/photo/fields.js';
import {
  REVIEW_NOTES, faultOfBrandNote, faultOfOtherBrandNote, nearMachineNote,
} from '../../src/capture/photo/review.js';
import {
  INTAKE_TEXTS, STATUS_BADGES, appliedFieldsText, draftReadyText, draftSummaryText, extractionDoneText,
  photoReadyText, photoTakenText, recognisingText,
} from '../../src/capture/photo/texts.js';
import { SCANNER_TEXTS } from '../../src/capture/scanner/scanner.js';
import { scanFoundText } from '../../src/capture/scanner/match.js';
import { exposeGlobals } from '../../src/app/globals.js';
import { localizeLooseText } from '../../src/frame/i18n.js';

const english = (text) => localizeLooseText(text, 'en');

test('every fixed text has its English', () => {
  const texts = [
    ...Object.values(INTAKE_TEXTS), ...Object.values(REVIEW_NOTES), ...Object.values(SCANNER_TEXTS),
    ...Object.values(STATUS_BADGES).map((badge) => badge.text),
    ...Object.values(EXTRACTION_FIELD_LABELS).filter((label) => label !== 'Fault code'),
  ];
  const untranslated = texts.filter((text) => english(text) === text);
  assert.deepEqual(untranslated, []);
  assert.equal(english('Fault code'), 'Fault code');
});

test('texts with a value: the value kept, the sentence in English', () => {
  const cases = [
    [draftReadyText(3), 'Draft ready: 3 consistent fields found. Check and confirm.'],
    [draftReadyText(1), 'Draft ready: 1 consistent field found. Check and confirm.'],
    [draftSummaryText({ coherent: 2, partial: 1, selected: 3 }), 'Consistent fields: 2 · partial: 1 · selected: 3'],
    [recognisingText(0.4), 'Recognising text… 40%'],
    [recognisingText(null), 'Recognising text…'],
    [photoTakenText('targa.jpg'), 'Photo taken: targa.jpg. You can now run the local extraction and confirm the consistent fields.'],
    [photoTakenText(''), 'Photo taken. You can now run the local extraction and confirm the consistent fields.'],
    [photoReadyText('targa.jpg'), 'Photo ready: targa.jpg. You can extract it on this device.'],
    [nearMachineNote('COLD-ABB-01'), 'Single close match: COLD-ABB-01'],
    [faultOfOtherBrandNote('Winterhalter'), 'Code found but linked to Winterhalter.'],
    [faultOfBrandNote('Rational'), 'Fault code recognised for Rational.'],
    [faultOfBrandNote(''), 'Fault code recognised in the catalogue.'],
    [scanFoundText({ name: 'Forno' }, { label: 'Pompa' }), 'Found: Forno > Pompa'],
  ];
  for (const [italian, expected] of cases) assert.equal(english(italian), expected, italian);
  // The page builds these in its own language; their fixed parts are
  // translated before they are joined.
  assert.equal(appliedFieldsText(['Codice macchina', 'Fault code']), 'Campi applicati alla diagnosi: Codice macchina, Fault code.');
  assert.equal(extractionDoneText(['barcode/QR locale', 'tesseract-local']),
    'Estrazione locale completata da barcode/QR locale + tesseract-local. Verifica i campi prima di usarli.');
  assert.equal(english('Campi applicati alla diagnosi: Machine code, Manufacturer.'),
    'Fields applied to the diagnosis: Machine code, Manufacturer.');
  assert.equal(english('Estrazione locale completata da local barcode/QR + tesseract-local. Verifica i campi prima di usarli.'),
    'Local extraction completed from local barcode/QR + tesseract-local. Check the fields before using them.');
});

test('the capture operations and tables are on the page by the names handlers use', () => {
  const page = {};
  exposeGlobals(page);
  for (const name of [
    'handleExtractionPhoto', 'runLocalPhotoExtraction', 'analyzeExtractionDraft', 'ingestStructuredExtractionDraft',
    'applyReviewedExtraction', 'toggleExtractionFieldSelection', 'clearExtractionDraft', 'openExtractionReviewOverlay',
    'closeExtractionReviewOverlay', 'switchIntakeTab', 'resetExtractionReviewState', 'updateExtractionIntakeStatus',
    'getDefaultExtractionIntakeStatus', 'parseStructuredExtractionInput', 'reviewStructuredExtraction',
    'reviewExtractionField', 'detectCodesFromPhoto', 'runOptionalLocalOcr', 'getLocalTesseractWorker',
    'renderExtractionReviewOutput', 'renderExtractionReviewPreview', 'startScanner', 'stopScanner', 'onScanSuccess',
    'onIntakeTabKeydown', 'syncExtractionRawText',
  ]) assert.equal(typeof page[name], 'function', name);
  assert.equal(page.PHOTO_EXTRACTION_SCHEMA_VERSION, '1.0');
  assert.deepEqual(Object.keys(page.EXTRACTION_FIELD_LABELS), ['machine_code', 'brand', 'model', 'fault_code', 'component']);
  assert.deepEqual(page.extractionReviewState, {
    photoName: '', photoUrl: '', photoBlob: null, rawText: '', draft: null, review: null, selections: {},
  });
});

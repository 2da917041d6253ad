// The photo reader's and label scanner's own rules, without a browser:
// formats, canvas sizes, cleaning of decoded values, the scan box, progress,
// and the one-shared-object rule behind the OCR worker and the detectors.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  cleanCodeValue, collectCodeValues, detectCodesFromPhoto, hasBarcodeDetector, PHOTO_BARCODE_FORMATS,
  PHOTO_CODE_MAX_LENGTH, PHOTO_SCALES, scaledSize,
} from '../../src/capture/scanner/barcode-photo.js';
import {
  cameraConstraints, createCameraScanner, frameInterval, getScannerFormats, scanBoxRegion, SCANNER_DEFAULTS,
} from '../../src/capture/scanner/camera.js';
import {
  getLocalTesseractWorker, isLocalOcrAvailable, LOCAL_OCR_PARAMETERS, LOCAL_TESSERACT_BASE_PATH,
  LOCAL_TESSERACT_LANGS, runOptionalLocalOcr,
} from '../../src/capture/photo/local-ocr.js';
import { forwardOnly, loadingProgressOf, recognizingProgressOf } from '../../src/capture/photo/ocr-progress.js';
import { createSharedInstance } from '../../src/capture/scanner/shared-instance.js';

describe('formats and settings', () => {
  test('a still photo and the camera look for the same seven formats, each in its own order', () => {
    assert.deepEqual(PHOTO_BARCODE_FORMATS, ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'itf', 'data_matrix']);
    assert.deepEqual(getScannerFormats(), ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'data_matrix', 'itf']);
    // callers may change the list they are given without changing the next one
    getScannerFormats().pop();
    assert.equal(getScannerFormats().length, 7);
  });

  test('OCR languages, folder and engine parameters', () => {
    assert.equal(LOCAL_TESSERACT_LANGS, 'ita+eng');
    assert.equal(LOCAL_TESSERACT_BASE_PATH, 'assets/lib/tesseract');
    assert.deepEqual({ ...LOCAL_OCR_PARAMETERS }, {
      tessedit_pageseg_mode: '11', preserve_interword_spaces: '1', user_defined_dpi: '300',
    });
  });

  test('camera defaults: rear camera, 10 frames a second, a 250 × 150 box, square picture', () => {
    assert.deepEqual(JSON.parse(JSON.stringify(SCANNER_DEFAULTS)), {
      facingMode: 'environment', fps: 10, qrbox: { width: 250, height: 150 }, aspectRatio: 1,
    });
  });
});

describe('still photo rules', () => {
  test('each canvas side is the photo side times the scale, rounded, at least one pixel', () => {
    assert.deepEqual(PHOTO_SCALES, [1, 1.5]);
    const cases = [
      [[1200, 900, 1], { width: 1200, height: 900 }],
      [[1200, 900, 1.5], { width: 1800, height: 1350 }],
      [[333, 101, 1.5], { width: 500, height: 152 }], // 499.5 and 151.5 round up
      [[1, 1, 1.5], { width: 2, height: 2 }],
      [[0, 0, 1], { width: 1, height: 1 }],
      [[0.2, 0.3, 1.5], { width: 1, height: 1 }],
    ];
    for (const [args, expected] of cases) assert.deepEqual(scaledSize(...args), expected, args.join(' × '));
  });

  test('a decoded value has its white space collapsed and is cut to 240 characters', () => {
    assert.equal(PHOTO_CODE_MAX_LENGTH, 240);
    const cases = [
      ['  FORNO-1 ', 'FORNO-1'],
      ['RATIONAL\nSCC\t61   E34', 'RATIONAL SCC 61 E34'],
      ['x'.repeat(300), 'x'.repeat(240)],
      // collapsed first, then cut: the cut may end on the collapsed space
      [`  ${'y'.repeat(239)}   z`, `${'y'.repeat(239)} `],
      [' \n\t ', ''],
      [undefined, ''],
      [null, ''],
      [4006381333931, '4006381333931'],
    ];
    for (const [raw, expected] of cases) assert.equal(cleanCodeValue(raw), expected, JSON.stringify(raw)?.slice(0, 40));
  });

  test('values are collected without empties and without repeats, first seen first', () => {
    const found = collectCodeValues([{ rawValue: 'B' }, { rawValue: ' ' }, { rawValue: 'A ' }, {}, null, { rawValue: 'B' }]);
    assert.deepEqual(found, ['B', 'A']);
    // a later pass adds only what is new, after what was there
    assert.deepEqual(collectCodeValues([{ rawValue: 'C' }, { rawValue: ' A' }], found), ['B', 'A', 'C']);
    // a value repeated with other spacing is the same value once cleaned
    assert.deepEqual(collectCodeValues([{ rawValue: 'M 1' }, { rawValue: 'M  1\n' }]), ['M 1']);
    assert.deepEqual(collectCodeValues(undefined), []);
  });
});

describe('camera rules', () => {
  test('the scan box is cut from the middle of the frame, in camera pixels', () => {
    const box = { width: 250, height: 150 };
    const cases = [
      // shown at half the camera size: the box covers twice as many camera pixels
      [{ videoWidth: 1280, videoHeight: 720, shownWidth: 640, shownHeight: 360, box }, { x: 390, y: 210, width: 500, height: 300 }],
      // shown at camera size
      [{ videoWidth: 640, videoHeight: 480, shownWidth: 640, shownHeight: 480, box }, { x: 195, y: 165, width: 250, height: 150 }],
      // not shown (hidden dialog): the box is taken in camera pixels
      [{ videoWidth: 640, videoHeight: 480, shownWidth: 0, shownHeight: 0, box }, { x: 195, y: 165, width: 250, height: 150 }],
      // a box larger than the frame is the whole frame
      [{ videoWidth: 320, videoHeight: 240, shownWidth: 160, shownHeight: 120, box }, { x: 0, y: 0, width: 320, height: 240 }],
      // no box: the whole frame
      [{ videoWidth: 320, videoHeight: 240, shownWidth: 320, shownHeight: 240 }, { x: 0, y: 0, width: 320, height: 240 }],
    ];
    for (const [input, expected] of cases) assert.deepEqual(scanBoxRegion(input), expected, JSON.stringify(input));
  });

  test('frames are read at the rate asked for, within 1 to 60 a second', () => {
    const cases = [[10, 100], [30, 33], [1, 1000], [0.2, 1000], [120, 17], [0, 100], [-5, 100], [undefined, 100], ['x', 100]];
    for (const [fps, ms] of cases) assert.equal(frameInterval(fps), ms, String(fps));
  });

  test('the camera is asked for, not demanded: facing mode, ratio and rate are preferences', () => {
    assert.deepEqual(cameraConstraints({ facingMode: 'environment', fps: 10, aspectRatio: 1 }), {
      audio: false,
      video: { facingMode: 'environment', aspectRatio: { ideal: 1 }, frameRate: { ideal: 10 } },
    });
    assert.deepEqual(cameraConstraints({}), { audio: false, video: { facingMode: 'environment' } });
    assert.deepEqual(cameraConstraints({ facingMode: 'user', aspectRatio: 0, fps: 'x' }), { audio: false, video: { facingMode: 'user' } });
  });
});

describe('OCR progress', () => {
  test('the engine start is one loading bar over its four steps', () => {
    const cases = [
      [{ status: 'loading tesseract core', progress: 0 }, 0],
      [{ status: 'loading tesseract core', progress: 1 }, 0.15],
      [{ status: 'initializing tesseract', progress: 1 }, 0.35],
      [{ status: 'loading language traineddata', progress: 0.5 }, 0.625],
      [{ status: 'initializing api', progress: 0 }, 0.9],
      [{ status: 'initializing api', progress: 1 }, 1],
      [{ status: 'initializing api', progress: 7 }, 1],
      [{ status: 'initializing api' }, 0.9],
      [{ status: 'recognizing text', progress: 0.5 }, null],
      [{ status: 'something new', progress: 0.5 }, null],
      [null, null],
    ];
    for (const [message, expected] of cases) {
      const got = loadingProgressOf(message);
      if (expected === null) assert.equal(got, null, JSON.stringify(message));
      else assert.ok(Math.abs(got - expected) < 1e-9, `${JSON.stringify(message)} → ${got}`);
    }
  });

  test('recognition progress comes only from recognition messages', () => {
    assert.equal(recognizingProgressOf({ status: 'recognizing text', progress: 0.4 }), 0.4);
    assert.equal(recognizingProgressOf({ status: 'recognizing text', progress: -1 }), 0);
    assert.equal(recognizingProgressOf({ status: 'recognizing text' }), null);
    assert.equal(recognizingProgressOf({ status: 'initializing api', progress: 1 }), null);
  });

  test('a bar never moves back; an unknown position passes as null', () => {
    const seen = [];
    const bar = forwardOnly((p) => seen.push(p));
    for (const p of [0, 0.5, 0.4, null, 0.6, 1]) bar(p);
    assert.deepEqual(seen, [0, 0.5, 0.5, null, 0.6, 1]);
  });
});

// A creation that the test settles by hand.
function controlledCreation() {
  const calls = [];
  const create = (report) => new Promise((resolve, reject) => calls.push({ report, resolve, reject }));
  return { calls, create };
}

describe('one shared object', () => {
  test('callers during the creation share it, and later callers get the same object', async () => {
    const { calls, create } = controlledCreation();
    const shared = createSharedInstance(create);
    const first = shared.get();
    const second = shared.get();
    await Promise.resolve();
    assert.equal(calls.length, 1);
    const worker = { id: 'w' };
    calls[0].resolve(worker);
    assert.equal(await first, worker);
    assert.equal(await second, worker);
    assert.equal(await shared.get(), worker);
    assert.equal(calls.length, 1);
  });

  test('a failed creation goes to every waiting caller and is forgotten: the next call tries again', async () => {
    const { calls, create } = controlledCreation();
    const shared = createSharedInstance(create);
    const waiting = [shared.get(), shared.get()];
    await Promise.resolve();
    calls[0].reject(new Error('language data missing'));
    for (const p of waiting) await assert.rejects(p, /language data missing/);
    assert.equal(shared.isPending(), false);

    const retry = shared.get();
    await Promise.resolve();
    assert.equal(calls.length, 2);
    calls[1].resolve('second');
    assert.equal(await retry, 'second');
  });

  test('a creation that throws at once is a failed creation too', async () => {
    let attempts = 0;
    const shared = createSharedInstance(() => {
      attempts += 1;
      if (attempts === 1) throw new Error('no engine');
      return 'ok';
    });
    await assert.rejects(shared.get(), /no engine/);
    assert.equal(await shared.get(), 'ok');
  });

  test('every caller waiting on the creation hears its progress; a broken listener stops no one', async () => {
    const { calls, create } = controlledCreation();
    const shared = createSharedInstance(create);
    const heardA = [];
    const heardB = [];
    const done = Promise.all([
      shared.get((e) => heardA.push(e)),
      shared.get(() => { throw new Error('display gone'); }),
      shared.get((e) => heardB.push(e)),
    ]);
    await Promise.resolve();
    calls[0].report({ phase: 'loading', progress: 0.5 });
    calls[0].resolve('w');
    await done;
    assert.deepEqual(heardA, [{ phase: 'loading', progress: 0.5 }]);
    assert.deepEqual(heardB, heardA);
    // once created there is nothing more to report
    const heardLater = [];
    await shared.get((e) => heardLater.push(e));
    calls[0].report({ phase: 'loading', progress: 1 });
    assert.deepEqual(heardLater, []);
  });

  test('a broken object is forgotten only if it is still the current one', async () => {
    let n = 0;
    const shared = createSharedInstance(() => ({ n: ++n }));
    const first = await shared.get();
    shared.forget({ n: 99 });
    assert.equal(await shared.get(), first);
    shared.forget(first);
    assert.deepEqual(await shared.get(), { n: 2 });
  });
});

describe('without a browser', () => {
  test('there is no engine: OCR answers empty, codes answer none, and nothing throws', async () => {
    assert.equal(isLocalOcrAvailable(), false);
    assert.equal(await getLocalTesseractWorker(), null);
    const photo = new Blob([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], { type: 'image/png' });
    for (const image of [photo, null, undefined, 'https://example.com/a.png', {}]) {
      assert.deepEqual(await runOptionalLocalOcr(image), { text: '', engine: '' });
    }
    assert.equal(hasBarcodeDetector(), false);
    for (const image of [photo, null]) assert.deepEqual(await detectCodesFromPhoto(image), []);
  });

  test('a camera scanner needs a picture area', () => {
    for (const area of [null, undefined, {}, 'scanner-reader']) {
      assert.throws(() => createCameraScanner(area));
    }
  });
});

// Reading a photo in the page with the real engines: OCR of a drawn
// nameplate through runOptionalLocalOcr (tesseract.js, its worker and the
// packed language data), codes through detectCodesFromPhoto (ZXing), and
// the rules around them: one shared worker, a failed start retried,
// nothing fetched from outside, nothing loaded at start-up.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { codeImage, drawPhoto } from './capture-fixture.mjs';
import { useApp } from './frame-fixture.mjs';
import { newIsolatedContext, openApp } from './harness.mjs';

const app = useApp();

// The application page with the picture helper, and every address the
// page and its workers asked for once started (start-up's own requests,
// such as the optional web font, are the frame's business).
async function openCapturePage(context) {
  const page = await openApp(context, app.server);
  const requested = [];
  context.on('request', (request) => requested.push(request.url()));
  await page.evaluate(`window.drawPhoto = ${drawPhoto}`);
  page.requested = requested;
  return page;
}

// The OCR workers running in the page (tesseract.js's worker script).
const ocrWorkers = (page) => page.workers().filter((worker) => worker.url().endsWith('/assets/lib/tesseract/worker.min.js'));

const NAMEPLATE = {
  width: 1200,
  height: 620,
  lines: [
    { text: 'RATIONAL  SCC 61', x: 70, y: 120, size: 54, bold: true },
    { text: 'Mod. SCCWE61', x: 70, y: 220, size: 44 },
    { text: 'Matricola 2107-55318', x: 70, y: 310, size: 38 },
    { text: '400 V 3N~  50 Hz  10,8 kW', x: 70, y: 400, size: 34 },
    { text: 'Error 34', x: 70, y: 530, size: 58, bold: true },
  ],
};

describe('OCR of a photo', () => {
  let context;
  let page;
  before(async () => {
    context = await newIsolatedContext(app.browser);
    page = await openCapturePage(context);
  });
  after(async () => { await context?.close(); });

  test('start-up loads none of the engines', async () => {
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name));
    assert.ok(loaded.some((url) => url.endsWith('/assets/app.js')), 'resource timing sees the page script');
    assert.deepEqual(loaded.filter((url) => url.includes('/assets/lib/')), []);
  });

  test('a nameplate photo is read through the shared worker, with progress', async () => {
    const run = await page.evaluate(async (plate) => {
      const photo = new File([await window.drawPhoto(plate)], 'targhetta.png', { type: 'image/png' });
      const events = [];
      // two callers while the worker is being created share it
      const [first, second] = await Promise.all([window.getLocalTesseractWorker(), window.getLocalTesseractWorker()]);
      const read = await window.runOptionalLocalOcr(photo, { onProgress: (e) => events.push(e) });
      const again = await window.runOptionalLocalOcr(photo);
      return { shared: first === second && first !== null, same: (await window.getLocalTesseractWorker()) === first, read, again, events };
    }, NAMEPLATE);
    assert.ok(run.shared, 'both callers get the one worker');
    assert.ok(run.same, 'later callers get it too');
    assert.equal(ocrWorkers(page).length, 1);
    assert.equal(run.read.engine, 'tesseract-local');
    for (const token of [/RATIONAL/, /SCC ?61/, /SCCWE61/, /Matricola 2107-55318/, /Error ?34/]) assert.match(run.read.text, token);
    // cleaned as long text: no carriage returns, no blank lines, trimmed
    assert.doesNotMatch(run.read.text, /\r|\n\s*\n|^\s|\s$/);
    assert.deepEqual(run.again, run.read);
    // the worker existed already: this reading only recognises
    assert.deepEqual([...new Set(run.events.map((e) => e.phase))], ['recognizing']);
    assert.ok(run.events.every((e) => e.progress === null || (e.progress >= 0 && e.progress <= 1)));
    assert.equal(run.events.at(-1).progress, 1);
  });

  test('the engine, its module and the language data came from the application, from nowhere else', async () => {
    const outside = page.requested.filter((url) => !url.startsWith(app.server.origin) && !/^(data|blob):/.test(url));
    assert.deepEqual(outside, []);
    const lib = page.requested.filter((url) => url.includes('/assets/lib/tesseract/')).map((url) => url.split('/assets/lib/tesseract/')[1]);
    assert.ok(lib.includes('tesseract-loader.js'), lib.join(' '));
    assert.ok(lib.includes('worker.min.js'), lib.join(' '));
    assert.ok(lib.includes('lang-data/ita.traineddata.gz') && lib.includes('lang-data/eng.traineddata.gz'), lib.join(' '));
    assert.ok(lib.some((name) => /^tesseract-core-.*lstm\.wasm$/.test(name)), lib.join(' '));
    assert.deepEqual(page.pageErrors, []);
  });

  test('what cannot be read gives the empty result, never an error', async () => {
    const results = await page.evaluate(async () => {
      const blank = await window.drawPhoto({ width: 600, height: 300 });
      const notAnImage = new Blob(['questa non è una foto'], { type: 'image/jpeg' });
      const inputs = [blank, notAnImage, new Blob([]), null, undefined, 'assets/app.css', {}];
      const out = [];
      for (const input of inputs) out.push(await window.runOptionalLocalOcr(input));
      // and the worker still reads afterwards
      const plate = await window.drawPhoto({ width: 700, height: 160, lines: [{ text: 'FRIMA VarioCooking', x: 30, y: 100, size: 48 }] });
      out.push(await window.runOptionalLocalOcr(plate));
      return out;
    });
    const last = results.pop();
    for (const result of results) assert.deepEqual(result, { text: '', engine: '' });
    assert.match(last.text, /FRIMA/);
    assert.deepEqual(page.pageErrors, []);
  });
});

test('a failed engine start is forgotten: the next reading starts the engine again', async () => {
  const context = await newIsolatedContext(app.browser);
  try {
    const page = await openCapturePage(context);
    // a worker left over from the failed start must end
    const ended = [];
    page.on('worker', (worker) => ended.push(new Promise((resolve) => worker.once('close', resolve))));
    const missing = (route) => route.fulfill({ status: 404, contentType: 'text/plain', body: 'asset not found' });
    await context.route(/\/lang-data\/ita\.traineddata\.gz$/, missing);
    const failed = await page.evaluate(async () => {
      const plate = await window.drawPhoto({ width: 700, height: 160, lines: [{ text: 'Errore E34', x: 30, y: 100, size: 48 }] });
      const read = await window.runOptionalLocalOcr(plate);
      const worker = await window.getLocalTesseractWorker().then(() => 'created', (err) => `rejected: ${err.message}`);
      return { read, worker };
    });
    assert.deepEqual(failed.read, { text: '', engine: '' });
    assert.match(failed.worker, /^rejected: /);
    assert.equal(ended.length, 2, 'each failed start spawned one worker');
    await Promise.all(ended);
    assert.deepEqual(ocrWorkers(page), []);

    await context.unroute(/\/lang-data\/ita\.traineddata\.gz$/, missing);
    const { read, events } = await page.evaluate(async () => {
      const plate = await window.drawPhoto({ width: 700, height: 160, lines: [{ text: 'Errore E34', x: 30, y: 100, size: 48 }] });
      const seen = [];
      return { read: await window.runOptionalLocalOcr(plate, { onProgress: (e) => seen.push(e) }), events: seen };
    });
    assert.equal(read.engine, 'tesseract-local');
    assert.match(read.text, /E34/);
    // this reading started the engine: loading first, up to 1, then recognizing
    const phases = events.map((e) => e.phase);
    assert.deepEqual([...new Set(phases)], ['loading', 'recognizing']);
    assert.equal(phases.lastIndexOf('loading') < phases.indexOf('recognizing'), true);
    const loading = events.filter((e) => e.phase === 'loading').map((e) => e.progress);
    assert.deepEqual(loading, [...loading].sort((a, b) => a - b), 'the loading bar never moves back');
    assert.equal(loading[0], 0);
    assert.equal(loading.at(-1), 1);
    assert.equal(ocrWorkers(page).length, 1);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

describe('codes in a photo', () => {
  let context;
  let page;
  let codes;
  before(async () => {
    codes = {
      qr: await codeImage('FORNO-1', 'QRCode', 4),
      code128: await codeImage('KVR-00417', 'Code128', 2),
      matrix: await codeImage('CELLA-FR-03', 'DataMatrix', 4),
    };
    context = await newIsolatedContext(app.browser);
    page = await openCapturePage(context);
  });
  after(async () => { await context?.close(); });

  const photoCases = [
    ['a QR code on a nameplate photo (JPEG)', (c) => ({ codes: [{ png: c.qr.png, x: 760, y: 90 }], type: 'image/jpeg' }), ['FORNO-1']],
    ['a Code 128 label', (c) => ({ codes: [{ png: c.code128.png, x: 120, y: 420 }] }), ['KVR-00417']],
    ['a Data Matrix label', (c) => ({ codes: [{ png: c.matrix.png, x: 500, y: 360 }] }), ['CELLA-FR-03']],
    ['two labels, each read once', (c) => ({
      codes: [{ png: c.qr.png, x: 760, y: 90 }, { png: c.code128.png, x: 120, y: 420 }, { png: c.qr.png, x: 980, y: 400 }],
    }), ['FORNO-1', 'KVR-00417']],
    ['a photo with text but no code', () => ({}), []],
  ];
  for (const [name, layout, expected] of photoCases) {
    test(name, async () => {
      const photo = { ...NAMEPLATE, ...layout(codes) };
      const found = await page.evaluate(async (p) => window.detectCodesFromPhoto(await window.drawPhoto(p)), photo);
      assert.deepEqual([...found].sort(), [...expected].sort());
    });
  }

  test('what cannot be decoded gives no codes, never an error', async () => {
    const results = await page.evaluate(async () => [
      await window.detectCodesFromPhoto(new Blob(['non una foto'], { type: 'image/png' })),
      await window.detectCodesFromPhoto(new Blob([])),
      await window.detectCodesFromPhoto(null),
      await window.detectCodesFromPhoto(undefined),
    ]);
    assert.deepEqual(results, [[], [], [], []]);
  });

  test('ZXing and its module came from the application, from nowhere else', async () => {
    const outside = page.requested.filter((url) => !url.startsWith(app.server.origin) && !/^(data|blob):/.test(url));
    assert.deepEqual(outside, []);
    const lib = page.requested.filter((url) => url.includes('/assets/lib/')).map((url) => url.split('/assets/lib/')[1]);
    assert.deepEqual([...new Set(lib)].sort(), ['zxing/barcode-reader.js', 'zxing/zxing_reader.wasm']);
    assert.deepEqual(page.pageErrors, []);
  });
});

// A platform detector (as some browsers have) stands in here, so that what
// it is given and what it answers are under the test's control.
describe('the still-photo passes, with a platform detector', () => {
  let context;
  let page;
  before(async () => {
    context = await newIsolatedContext(app.browser);
    await context.addInitScript(() => {
      // Bitmap decoding that can be switched off, and the temporary
      // addresses made and released meanwhile.
      const decode = window.createImageBitmap.bind(window);
      window.__refuseBitmaps = false;
      window.createImageBitmap = (...args) => (window.__refuseBitmaps ? Promise.reject(new Error('unsupported')) : decode(...args));
      window.__objectUrls = { made: [], released: [] };
      const make = URL.createObjectURL.bind(URL);
      const release = URL.revokeObjectURL.bind(URL);
      URL.createObjectURL = (blob) => {
        const url = make(blob);
        if (window.__refuseBitmaps) window.__objectUrls.made.push(url);
        return url;
      };
      URL.revokeObjectURL = (url) => {
        if (window.__refuseBitmaps) window.__objectUrls.released.push(url);
        release(url);
      };
      window.__detector = { plan: [], calls: [], formats: null, supported: null };
      window.BarcodeDetector = class {
        static async getSupportedFormats() {
          return window.__detector.supported ?? ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'itf', 'data_matrix', 'upc_a'];
        }

        constructor({ formats }) { window.__detector.formats = formats; }

        async detect(canvas) {
          const { plan, calls } = window.__detector;
          calls.push([canvas.width, canvas.height]);
          const step = plan.shift() ?? [];
          if (step === 'error') throw new Error('detector failure');
          return step.map((rawValue) => ({ rawValue }));
        }
      };
    });
    page = await openCapturePage(context);
  });
  after(async () => { await context?.close(); });

  const cases = [
    ['found at the photo size: no enlarged pass', [['M-1', 'M-1', ' ']], [[333, 101]], ['M-1']],
    ['nothing at the photo size: the enlarged pass, sides rounded', [[], ['  C\n 2 ', 'C 2', 'D']], [[333, 101], [500, 152]], ['C 2', 'D']],
    ['a failing pass counts as nothing found', ['error', ['E']], [[333, 101], [500, 152]], ['E']],
    ['both passes fail', ['error', 'error'], [[333, 101], [500, 152]], []],
    ['long values are cut', [[`${'x'.repeat(250)}`]], [[333, 101]], ['x'.repeat(240)]],
  ];
  for (const [name, plan, calls, expected] of cases) {
    test(name, async () => {
      const run = await page.evaluate(async (p) => {
        window.__detector.plan = p;
        window.__detector.calls = [];
        const found = await window.detectCodesFromPhoto(await window.drawPhoto({ width: 333, height: 101 }));
        return { found, calls: window.__detector.calls };
      }, plan);
      assert.deepEqual(run.calls, calls);
      assert.deepEqual(run.found, expected);
    });
  }

  test('a photo the bitmap decoder refuses is read through an image element, its address released', async () => {
    const run = await page.evaluate(async () => {
      const photo = await window.drawPhoto({ width: 333, height: 101, type: 'image/jpeg' });
      window.__detector.plan = [['FOTO-1']];
      window.__detector.calls = [];
      window.__refuseBitmaps = true;
      try {
        const found = await window.detectCodesFromPhoto(photo);
        return { found, calls: window.__detector.calls, urls: window.__objectUrls };
      } finally {
        window.__refuseBitmaps = false;
      }
    });
    assert.deepEqual(run.found, ['FOTO-1']);
    assert.deepEqual(run.calls, [[333, 101]]);
    assert.equal(run.urls.made.length, 1);
    assert.deepEqual(run.urls.released, run.urls.made);
  });

  test('the platform detector is made once, for the seven formats, and ZXing is never loaded', async () => {
    const formats = await page.evaluate(() => window.__detector.formats);
    assert.deepEqual(formats, ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'itf', 'data_matrix']);
    assert.deepEqual(page.requested.filter((url) => url.includes('/assets/lib/')), []);
  });
});

test('a platform detector that lacks a format is passed over for ZXing', async () => {
  const context = await newIsolatedContext(app.browser);
  try {
    await context.addInitScript(() => {
      window.__platformUsed = false;
      window.BarcodeDetector = class {
        static async getSupportedFormats() { return ['qr_code', 'ean_13']; }

        constructor() { window.__platformUsed = true; }

        async detect() { return []; }
      };
    });
    const page = await openCapturePage(context);
    const { png } = await codeImage('KVR-00417', 'Code128', 2);
    const run = await page.evaluate(async (code) => ({
      found: await window.detectCodesFromPhoto(await window.drawPhoto({ width: 640, height: 360, codes: [{ png: code, x: 40, y: 60 }] })),
      platformUsed: window.__platformUsed,
    }), png);
    assert.deepEqual(run, { found: ['KVR-00417'], platformUsed: false });
  } finally {
    await context.close();
  }
});

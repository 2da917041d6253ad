// The label scanner's camera side in Chromium, with its fake camera playing
// a video of a QR code: the picture goes live, the code is decoded from the
// scan box, the camera is released; a refused or missing camera rejects.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { build } from 'esbuild';
import { chromium } from 'playwright-core';
import { after, before, describe, test } from 'node:test';
import { codeImage, codeVideo } from './capture-fixture.mjs';
import { CHROMIUM_ARGS, launchBrowser, newIsolatedContext, openApp, ROOT, startDevServer } from './harness.mjs';

let server;
let dir;
let scannerModule;

// The page script carries the scanner only where the scanner dialog uses
// it; the test loads the module itself, built from the same source, from
// an address on the test server.
const SCANNER_MODULE_PATH = '/test/camera-scanner.js';

before(async () => {
  server = await startDevServer();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-camera-'));
  const bundled = await build({
    entryPoints: [path.join(ROOT, 'src/capture/scanner/camera.js')],
    bundle: true, format: 'esm', write: false, logLevel: 'silent',
  });
  scannerModule = bundled.outputFiles[0].text;
});

after(async () => {
  await server?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

// The application page with the scanner module at window.__testCamera and
// a picture area as the scanner dialog has it, 640 pixels wide.
async function openWithPictureArea(context) {
  await context.route(server.url(SCANNER_MODULE_PATH), (route) => route.fulfill({ contentType: 'text/javascript', body: scannerModule }));
  const page = await openApp(context, server);
  await page.evaluate(async (modulePath) => {
    window.__testCamera = await import(modulePath);
    const area = document.createElement('div');
    area.id = 'test-scanner-reader';
    area.style.width = '640px';
    document.body.prepend(area);
  }, SCANNER_MODULE_PATH);
  return page;
}

const SETTINGS = {
  facingMode: 'environment', fps: 10, qrbox: { width: 250, height: 150 }, aspectRatio: 1.0,
  formats: ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'data_matrix', 'itf'],
};

describe('with a camera showing a QR code', () => {
  let browser;
  let context;
  let page;
  before(async () => {
    const { symbol } = await codeImage('FORNO-1', 'QRCode');
    const video = path.join(dir, 'label.y4m');
    await codeVideo(video, symbol, { module: 5 });
    browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: [...CHROMIUM_ARGS, '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${video}`],
    });
    context = await newIsolatedContext(browser);
    await context.grantPermissions(['camera'], { origin: server.origin });
    page = await openWithPictureArea(context);
  });
  after(async () => {
    await context?.close();
    await browser?.close();
  });

  test('start() resolves with the picture live, and the code in the scan box is handed over', async () => {
    const run = await page.evaluate(async (settings) => {
      const area = document.getElementById('test-scanner-reader');
      const scanner = window.__testCamera.createCameraScanner(area);
      window.__scan = { scanner, decoded: [] };
      await scanner.start(settings, (text) => window.__scan.decoded.push(text));
      const video = area.querySelector('video');
      return {
        live: scanner.hasLivePicture(),
        video: !!video && video.videoWidth > 0 && video.srcObject !== null,
      };
    }, SETTINGS);
    assert.deepEqual(run, { live: true, video: true });
    await page.waitForFunction(() => window.__scan.decoded.length >= 2);
    const decoded = await page.evaluate(() => window.__scan.decoded);
    assert.deepEqual([...new Set(decoded)], ['FORNO-1']);
  });

  test('stop() releases the camera, may be called again, and clear() empties the picture area', async () => {
    const run = await page.evaluate(async () => {
      const { scanner } = window.__scan;
      const area = document.getElementById('test-scanner-reader');
      const tracks = area.querySelector('video').srcObject.getTracks();
      await scanner.stop();
      const afterStop = {
        live: scanner.hasLivePicture(),
        tracks: tracks.map((t) => t.readyState),
        decodedSoFar: window.__scan.decoded.length,
      };
      await scanner.stop();
      scanner.clear();
      return { ...afterStop, children: area.childElementCount };
    });
    assert.deepEqual(run.tracks, ['ended']);
    assert.equal(run.live, false);
    assert.equal(run.children, 0);
    // nothing is decoded once stopped
    const later = await page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.__scan.decoded.length)));
    }));
    assert.equal(later, run.decodedSoFar);
  });

  test('a scanner stopped while the camera starts rejects with AbortError and leaves the camera off', async () => {
    const run = await page.evaluate(async (settings) => {
      const area = document.getElementById('test-scanner-reader');
      const scanner = window.__testCamera.createCameraScanner(area);
      const starting = scanner.start(settings, () => {});
      await scanner.stop();
      const outcome = await starting.then(() => 'started', (err) => err.name);
      return { outcome, live: scanner.hasLivePicture() };
    }, SETTINGS);
    assert.deepEqual(run, { outcome: 'AbortError', live: false });
  });
});

describe('without a usable camera', () => {
  const cases = [
    ['permission refused', ['--use-fake-device-for-media-stream'], false, 'NotAllowedError'],
    ['no camera on the device', [], true, 'NotFoundError'],
  ];
  for (const [name, extraArgs, granted, error] of cases) {
    test(`${name}: start() rejects and nothing stays live`, async () => {
      const browser = extraArgs.length
        ? await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: [...CHROMIUM_ARGS, ...extraArgs] })
        : await launchBrowser();
      try {
        const context = await newIsolatedContext(browser);
        if (granted) await context.grantPermissions(['camera'], { origin: server.origin });
        const page = await openWithPictureArea(context);
        const run = await page.evaluate(async (settings) => {
          const scanner = window.__testCamera.createCameraScanner(document.getElementById('test-scanner-reader'));
          const outcome = await scanner.start(settings, () => {}).then(() => 'started', (err) => `rejected ${err.name}`);
          await scanner.stop();
          return { outcome, live: scanner.hasLivePicture() };
        }, SETTINGS);
        assert.deepEqual(run, { outcome: `rejected ${error}`, live: false });
      } finally {
        await browser.close();
      }
    });
  }
});

// The label scanner with a stand-in camera: a code read selects the
// machine (and its component), a code the catalogue does not know goes to
// the machine field, and every way the camera can fail closes the dialog
// with one notice. Without the decoding component the scanner says so.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pauseClock, useApp } from './frame-fixture.mjs';
import { recordToasts, toastsSeen } from './interventions-fixture.mjs';

const app = useApp();

// A camera scanner whose start the test settles, recording what it was
// asked. `mode`: 'live' (start resolves with a picture), 'pending' (never
// starts), 'refused' (start rejects), 'broken' (cannot be created).
function installCamera(mode) {
  window.__camera = { created: 0, started: [], stops: 0, clears: 0, decode: null, live: false };
  const camera = window.__camera;
  window.useCaptureEngines({
    isScannerAvailable: () => true,
    createCameraScanner: (area) => {
      if (mode === 'broken') throw new Error('no video element');
      camera.created += 1;
      camera.area = area.id;
      return {
        start(settings, onDecoded) {
          camera.started.push(settings);
          camera.decode = onDecoded;
          if (mode === 'refused') return Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
          if (mode === 'pending') return new Promise(() => {});
          camera.live = true;
          return Promise.resolve();
        },
        stop() {
          camera.stops += 1;
          camera.live = false;
          return Promise.resolve();
        },
        clear() {
          camera.clears += 1;
        },
        hasLivePicture: () => camera.live,
      };
    },
  });
}

const camera = (page) => page.evaluate(() => ({ ...window.__camera, decode: undefined }));
const dialogShown = (page) => page.evaluate(() => document.getElementById('scanner-overlay').classList.contains('show'));

const form = (page) => page.evaluate(() => ({
  machine: document.getElementById('ctx-machine').value,
  machineId: window.selectedMachineId,
  componentId: window.selectedComponentId,
  fields: ['ctx-componente', 'ctx-costruttore', 'ctx-modello'].map((id) => document.getElementById(id).value),
}));

async function openScanner(page, mode) {
  await page.evaluate(installCamera, mode);
  await recordToasts(page);
  await page.click('#s1 .home-primary');
  await page.click('#scanner-btn');
}

const EXPECTED_SETTINGS = {
  facingMode: 'environment', fps: 10, qrbox: { width: 250, height: 150 }, aspectRatio: 1,
  formats: ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'data_matrix', 'itf'],
};

// [scanned text, machine field, machine, component, the three fields, notice]
const SCANS = [
  ['forno-1', 'KIT-OVN-01', 'mach_oven_001', null, ['', '', ''], 'Trovato: Forno combinato 10 teglie'],
  ['OVN-WTR-VALVE', 'KIT-OVN-01', 'mach_oven_001', 'cmp_oven_001',
    ['Elettrovalvola carico acqua', 'Rational', 'Kit carico acqua'],
    'Trovato: Forno combinato 10 teglie > Elettrovalvola carico acqua'],
  ['cof-pump-01', 'BAR-COF-01', 'mach_coffee_001', 'cmp_coffee_001',
    ['Pompa volumetrica', 'La Cimbali', 'Pompa rotativa a palette con motore'],
    'Trovato: Macchina espresso 2 gruppi > Pompa volumetrica'],
  // Not a catalogue code as written: the machine field resolves it as typed.
  ['kit wsh 01', 'KIT-WSH-01', 'mach_wash_001', null, ['', '', ''], 'Codice scansionato: nessun match nel catalogo'],
  ['ZX-0042', 'ZX-0042', null, null, ['', '', ''], 'Codice scansionato: nessun match nel catalogo'],
];

for (const [scanned, field, machineId, componentId, fields, notice] of SCANS) {
  test(`a label read as ${JSON.stringify(scanned)}`, async () => {
    await app.run(async (page) => {
      await openScanner(page, 'live');
      assert.ok(await dialogShown(page));
      await page.waitForFunction(() => window.__camera.live);
      const started = await camera(page);
      assert.equal(started.area, 'scanner-reader');
      assert.deepEqual(started.started, [EXPECTED_SETTINGS]);

      await page.evaluate((text) => window.__camera.decode(text), scanned);
      // A second frame with a code after the first changes nothing.
      await page.evaluate(() => window.__camera.decode('KIT-HOOD-01'));
      assert.equal(await dialogShown(page), false);
      assert.deepEqual(await form(page), { machine: field, machineId, componentId, fields });
      assert.deepEqual(await toastsSeen(page), [notice]);
      await page.waitForFunction(() => window.__camera.clears === 1);
      assert.equal((await camera(page)).stops, 1);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'scanner-btn', 'the focus is back on the button');
    });
  });
}

test('closed by hand while scanning: the camera stops and nothing is said', async () => {
  await app.run(async (page) => {
    await openScanner(page, 'live');
    await page.waitForFunction(() => window.__camera.live);
    await page.keyboard.press('Escape');
    assert.equal(await dialogShown(page), false);
    await page.waitForFunction(() => window.__camera.clears === 1);
    await page.click('#scanner-btn');
    await page.waitForFunction(() => window.__camera.live);
    await page.click('#scanner-overlay .dialog-close');
    assert.equal(await dialogShown(page), false);
    await page.waitForFunction(() => window.__camera.stops === 2);
    assert.equal((await camera(page)).created, 2, 'a new scanner for each opening');
    assert.deepEqual(await toastsSeen(page), []);
    assert.deepEqual(await form(page), { machine: '', machineId: null, componentId: null, fields: ['', '', ''] });
  });
});

test('a camera that never shows a picture gives up after 8 seconds', async () => {
  await app.run(async (page) => {
    await pauseClock(page);
    await openScanner(page, 'pending');
    await page.waitForFunction(() => window.__camera.started.length === 1);
    await page.clock.runFor(7900);
    assert.ok(await dialogShown(page), 'still waiting just before the time');
    await page.clock.runFor(200);
    assert.equal(await dialogShown(page), false);
    assert.deepEqual(await toastsSeen(page), ['Fotocamera non disponibile: usa il campo testo']);
    assert.equal((await camera(page)).stops, 1);
  });
});

test('a live picture before the time is not cut off', async () => {
  await app.run(async (page) => {
    await pauseClock(page);
    await openScanner(page, 'pending');
    await page.waitForFunction(() => window.__camera.started.length === 1);
    await page.evaluate(() => { window.__camera.live = true; });
    await page.clock.runFor(9000);
    assert.ok(await dialogShown(page));
    assert.deepEqual(await toastsSeen(page), []);
  });
});

test('a refused camera closes the dialog with the reason', async () => {
  await app.run(async (page) => {
    await openScanner(page, 'refused');
    await page.waitForFunction(() => !document.getElementById('scanner-overlay').classList.contains('show'));
    assert.deepEqual(await toastsSeen(page), ['Impossibile accedere alla fotocamera: verifica i permessi']);
    assert.equal((await camera(page)).stops, 1);
  });
});

test('a scanner that cannot be created', async () => {
  await app.run(async (page) => {
    await openScanner(page, 'broken');
    await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
    assert.equal(await dialogShown(page), false);
    assert.deepEqual(await toastsSeen(page), ['Errore inizializzazione scanner']);
  });
});

test('without the decoding component the dialog does not open', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.useCaptureEngines({ isScannerAvailable: () => false }));
    await recordToasts(page);
    await page.click('#s1 .home-primary');
    await page.click('#scanner-btn');
    assert.equal(await dialogShown(page), false);
    assert.deepEqual(await toastsSeen(page), ['Scanner non disponibile: libreria non caricata']);
    assert.equal(await page.getAttribute('#scanner-btn', 'aria-label'), 'Scansiona');
  });
});

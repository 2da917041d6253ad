// From a photo to the diagnosis form through the real engines, as a
// technician does it: take the photo, "Estrai localmente dalla foto", look
// at the review, confirm. The pictures are drawn by the test itself.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { codeImage, drawPhoto } from './capture-fixture.mjs';
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from './harness.mjs';

let server;
let browser;
let context;
let page;

before(async () => {
  server = await startDevServer();
  browser = await launchBrowser();
  context = await newIsolatedContext(browser);
  page = await openApp(context, server);
  await page.evaluate(`window.drawPhoto = ${drawPhoto}`);
});

after(async () => {
  await context?.close();
  await browser?.close();
  await server?.stop();
});

const PHOTOS = [
  {
    name: 'a nameplate',
    photo: () => ({
      width: 1200,
      height: 560,
      lines: [
        { text: 'RATIONAL', x: 70, y: 130, size: 64, bold: true },
        { text: 'Matricola KIT-OVN-01', x: 70, y: 260, size: 48 },
        { text: '400 V 3N~ 50 Hz  18,9 kW', x: 70, y: 370, size: 40 },
      ],
    }),
    // Serial, voltage and power are no fault code.
    form: { machine: 'mach_oven_001', 'ctx-costruttore': 'Rational', 'ctx-faultcode': '' },
  },
  {
    name: 'a display showing a service code',
    photo: () => ({
      width: 1200,
      height: 500,
      boxes: [{ x: 60, y: 60, width: 1080, height: 300, fill: '#10161c' }],
      lines: [
        { text: 'RATIONAL', x: 90, y: 440, size: 44, bold: true },
        { text: 'Service 11', x: 150, y: 250, size: 96, bold: true, color: '#f2f2f2' },
      ],
    }),
    form: { 'ctx-faultcode': 'Service 11', 'ctx-costruttore': 'Rational' },
  },
  {
    name: 'a QR label on the dishwasher',
    photo: async () => ({
      width: 900,
      height: 600,
      lines: [{ text: 'Asset', x: 80, y: 90, size: 40 }],
      codes: [{ png: (await codeImage('KIT-WSH-01', 'QRCode', 8)).png, x: 300, y: 140 }],
    }),
    form: { machine: 'mach_wash_001' },
  },
];

for (const { name, photo, form } of PHOTOS) {
  test(`${name} fills the form`, async () => {
    await page.evaluate(() => window.startNuovaDiagnosi());
    await page.click('#intake-tab-foto');
    const png = await page.evaluate(async (layout) => {
      const bytes = new Uint8Array(await (await window.drawPhoto(layout)).arrayBuffer());
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      return btoa(binary);
    }, await photo());
    await page.setInputFiles('#ocr-photo-input', { name: 'foto.png', mimeType: 'image/png', buffer: Buffer.from(png, 'base64') });
    await page.getByRole('button', { name: 'Estrai localmente dalla foto' }).click();
    await page.waitForFunction(() => document.getElementById('ocr-intake-status').dataset.tone === 'success', null,
      { timeout: 120000 });
    await page.click('#ocr-review-apply');
    const seen = await page.evaluate(() => ({
      machine: window.selectedMachineId,
      'ctx-costruttore': document.getElementById('ctx-costruttore').value,
      'ctx-faultcode': document.getElementById('ctx-faultcode').value,
    }));
    for (const [field, value] of Object.entries(form)) assert.equal(seen[field], value, field);
    assert.deepEqual(page.pageErrors, []);
  });
}

// Photo reading in the real window (WebKitGTK over the asset scheme): the
// OCR worker starts from its own address, fetches its engine module and the
// language data over the scheme, and reads a drawn nameplate; ZXing reads a
// QR code. A probe script runs it inside the page and reports.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { codeImage, drawPhoto } from '../browser/capture-fixture.mjs';
import { closeWindow, findWindow, runPageProbe, startDesktop } from './desktop.mjs';

// Runs in the window once the page is ready; `drawPhoto` is defined beside it.
async function photoProbe({ qr }) {
  const phases = [];
  const plate = await drawPhoto({
    width: 1000,
    height: 420,
    lines: [
      { text: 'RATIONAL  SCC 61', x: 50, y: 110, size: 52, bold: true },
      { text: 'Mod. SCCWE61', x: 50, y: 210, size: 44 },
      { text: 'Error 34', x: 50, y: 340, size: 56, bold: true },
    ],
  });
  const ocr = await window.runOptionalLocalOcr(plate, { onProgress: (e) => phases.push(e.phase) });
  const labelled = await drawPhoto({ width: 800, height: 500, codes: [{ png: qr, x: 420, y: 120 }], type: 'image/jpeg' });
  const codes = await window.detectCodesFromPhoto(labelled);
  return { type: 'photo-reading', ocr, phases: [...new Set(phases)], codes };
}

// Runs in the window: each photo goes through the intake as a technician
// takes it (the picker, "Estrai localmente dalla foto", confirm), and the
// form fields it filled are reported.
async function photoToFormProbe({ qr }) {
  const photos = {
    display: {
      width: 1200,
      height: 500,
      boxes: [{ x: 60, y: 60, width: 1080, height: 300, fill: '#10161c' }],
      lines: [
        { text: 'RATIONAL', x: 90, y: 440, size: 44, bold: true },
        { text: 'Service 11', x: 150, y: 250, size: 96, bold: true, color: '#f2f2f2' },
      ],
    },
    label: { width: 900, height: 600, codes: [{ png: qr, x: 300, y: 140 }] },
  };
  const statusTone = () => document.getElementById('ocr-intake-status').dataset.tone;
  const until = (condition) => new Promise((resolve, reject) => {
    const started = Date.now();
    const check = () => {
      if (condition()) resolve();
      else if (Date.now() - started > 120000) reject(new Error('timed out'));
      else setTimeout(check, 50);
    };
    check();
  });
  const filled = {};
  for (const [name, layout] of Object.entries(photos)) {
    window.startNuovaDiagnosi();
    const file = new File([await drawPhoto(layout)], `${name}.png`, { type: 'image/png' });
    const input = document.getElementById('ocr-photo-input');
    const transfer = new DataTransfer();
    transfer.items.add(file);
    input.files = transfer.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
    window.runLocalPhotoExtraction();
    await until(() => statusTone() === 'success' || statusTone() === 'danger');
    window.applyReviewedExtraction();
    filled[name] = {
      machine: window.selectedMachineId,
      brand: document.getElementById('ctx-costruttore').value,
      code: document.getElementById('ctx-faultcode').value,
    };
  }
  return { type: 'photo-to-form', filled };
}

let desktop;
let dir;

before(async () => {
  desktop = await startDesktop();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-photo-probe-'));
});

after(async () => {
  await desktop?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

test('the window reads a nameplate with the local OCR and a QR code with ZXing', async () => {
  const { png } = await codeImage('FORNO-1', 'QRCode', 4);
  const { report, line, app } = await runPageProbe(desktop, dir, {
    name: 'photo-reading', body: photoProbe, args: { qr: png }, helpers: { drawPhoto },
  });
  assert.equal(report.type, 'photo-reading', line);
  assert.equal(report.ocr.engine, 'tesseract-local');
  for (const token of [/RATIONAL/, /SCCWE61/, /Error ?34/]) assert.match(report.ocr.text, token);
  assert.deepEqual(report.phases, ['loading', 'recognizing']);
  assert.deepEqual(report.codes, ['FORNO-1']);
  assert.deepEqual(report.errors, []);
  // the OCR worker does not keep the window from closing
  await closeWindow(desktop, await findWindow(desktop));
  assert.deepEqual(await app.exit, { code: 0, signal: null });
});

test('in the window, a display photo and a QR label fill the diagnosis form', async () => {
  const { png } = await codeImage('KIT-WSH-01', 'QRCode', 8);
  const { report, line, app } = await runPageProbe(desktop, dir, {
    name: 'photo-to-form', body: photoToFormProbe, args: { qr: png }, helpers: { drawPhoto },
  });
  assert.equal(report.type, 'photo-to-form', line);
  assert.deepEqual(report.filled.display, { machine: null, brand: 'Rational', code: 'Service 11' });
  assert.equal(report.filled.label.machine, 'mach_wash_001');
  assert.deepEqual(report.errors, []);
  await closeWindow(desktop, await findWindow(desktop));
  assert.deepEqual(await app.exit, { code: 0, signal: null });
});

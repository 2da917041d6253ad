// Photo reading as the technician meets it, in the window (WebKitGTK) and in
// Chromium: the OCR worker's start in a fresh page (engine, module and
// language data loaded and set up), the recognition of a display photo
// about 1200 pixels wide once the worker is up (median of several), and
// the barcode decode of a photo; plus what the engines add to the asset
// table. Each figure is printed beside its goal.
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { codeImage, drawPhoto } from '../../tests/browser/capture-fixture.mjs';
import { launchBrowser, newIsolatedContext, openApp, ROOT, startDevServer } from '../../tests/browser/harness.mjs';
import { closeWindow, findWindow, launch, startDesktop, waitFor } from '../../tests/window/desktop.mjs';

const RUNS = Number(process.env.BENCH_OCR_RUNS || 3);
const REPEATS = Number(process.env.BENCH_OCR_REPEATS || 5);

export const PHOTO_GOALS = {
  workerStartMs: 3000,
  warmOcrMs: 1500,
  decodeMs: 150,
  tableMb: 16.6,
};

// A combi oven's control panel photographed from the front: a dark display
// with its alarm, labels around it, the nameplate strip below.
const DISPLAY_PHOTO = {
  width: 1200,
  height: 800,
  background: ['#8d9196', '#6f7378'],
  boxes: [
    { x: 140, y: 110, width: 920, height: 330, fill: '#0f1a14' },
    { x: 140, y: 620, width: 920, height: 120, fill: '#e8e6e1' },
  ],
  lines: [
    { text: 'E34', x: 190, y: 250, size: 96, bold: true, color: '#c8f7d0' },
    { text: 'ALLARME SONDA CAMERA', x: 190, y: 330, size: 44, color: '#c8f7d0' },
    { text: '185 °C   12:40', x: 190, y: 400, size: 40, color: '#c8f7d0' },
    { text: 'START', x: 150, y: 520, size: 34, bold: true, color: '#f5f5f5' },
    { text: 'STOP', x: 420, y: 520, size: 34, bold: true, color: '#f5f5f5' },
    { text: 'PROGRAMMA', x: 660, y: 520, size: 34, bold: true, color: '#f5f5f5' },
    { text: 'RATIONAL  SCC 61   Mod. SCCWE61', x: 170, y: 695, size: 38 },
  ],
};

// The photo of a machine with its asset label, for the barcode decode.
function labelPhoto(qr) {
  return {
    width: 1200,
    height: 900,
    lines: [{ text: 'Matricola 2107-55318', x: 80, y: 120, size: 40 }],
    codes: [{ png: qr, x: 760, y: 420 }],
    type: 'image/jpeg',
  };
}

// Runs in the page (Chromium's, or the window's as a probe); `drawPhoto`
// is in scope beside it.
async function measureInPage({ display, label, repeats }) {
  const now = () => performance.now();
  const displayPhoto = await drawPhoto(display);
  const labelled = await drawPhoto(label);
  let t = now();
  const worker = await window.getLocalTesseractWorker();
  const workerStart = now() - t;
  t = now();
  const first = await window.runOptionalLocalOcr(displayPhoto);
  const firstRecognition = now() - t;
  const warm = [];
  let text = first.text;
  for (let i = 0; i < repeats; i += 1) {
    t = now();
    text = (await window.runOptionalLocalOcr(displayPhoto)).text;
    warm.push(now() - t);
  }
  t = now();
  const codes = await window.detectCodesFromPhoto(labelled);
  const firstDecode = now() - t;
  const decode = [];
  for (let i = 0; i < repeats; i += 1) {
    t = now();
    await window.detectCodesFromPhoto(labelled);
    decode.push(now() - t);
  }
  return { type: 'photo-bench', ok: !!worker, workerStart, firstRecognition, warm, text, firstDecode, decode, codes };
}

function windowProbe(args) {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const wait = () => {
    if (performance.getEntriesByName('screens-ready').length) {
      // eslint-disable-next-line no-undef
      measureInPage(args).then(send, (err) => send({ type: 'failure', error: String(err) }));
    } else {
      setTimeout(wait, 50);
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
}

async function windowRuns(args) {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-photo-bench-'));
  const desktop = await startDesktop();
  try {
    const script = path.join(dir, 'photo-bench.js');
    await writeFile(script, `(() => {\nconst drawPhoto = ${drawPhoto};\nconst measureInPage = ${measureInPage};\n(${windowProbe})(${JSON.stringify(args)});\n})();\n`);
    const runs = [];
    for (let i = 0; i < RUNS; i += 1) {
      // a fresh profile each time, so that nothing of the last run helps
      const env = { ...desktop.env, XDG_DATA_HOME: path.join(dir, `data-${i}`), XDG_CACHE_HOME: path.join(dir, `cache-${i}`), KALVIRA_PROBE_SCRIPT: script };
      const app = launch(desktop, 'kalvira-probe', env);
      const line = await waitFor('the photo-reading figures', () => {
        if (app.exited) throw new Error(`probe exited: ${app.stderr}`);
        return app.lines.find((l) => l.startsWith('{'));
      }, 10 * 60000);
      const report = JSON.parse(line);
      if (report.type !== 'photo-bench') throw new Error(line);
      runs.push(report);
      await closeWindow(desktop, await findWindow(desktop));
      await app.exit;
    }
    return runs;
  } finally {
    await desktop.stop();
    await rm(dir, { recursive: true, force: true });
  }
}

async function chromiumRuns(args) {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const runs = [];
    for (let i = 0; i < RUNS; i += 1) {
      const context = await newIsolatedContext(browser);
      try {
        const page = await openApp(context, server);
        await page.evaluate(`window.drawPhoto = ${drawPhoto}; window.measureInPage = ${measureInPage};`);
        runs.push(await page.evaluate((a) => window.measureInPage(a), args));
      } finally {
        await context.close();
      }
    }
    return runs;
  } finally {
    await browser.close();
    await server.stop();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const spread = (values) => `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)}, ${values.length} samples)`;
const verdict = (holds) => (holds ? 'holds' : 'NOT MET');
const mb = (bytes) => bytes / 1048576;

function engineLines(name, runs) {
  const all = (key) => runs.flatMap((r) => (Array.isArray(r[key]) ? r[key] : [r[key]]));
  const start = all('workerStart');
  const warm = all('warm');
  const decode = all('decode');
  const read = runs.every((r) => /E34/.test(r.text) && /SONDA/.test(r.text)) ? 'read' : `NOT READ (${JSON.stringify(runs[0].text)})`;
  const decoded = runs.every((r) => r.codes.length === 1 && r.codes[0] === 'KVR-00417') ? 'decoded' : `NOT DECODED (${JSON.stringify(runs[0].codes)})`;
  return [
    `${name}: OCR worker start, cold: ${spread(start)}; goal ≤ ${PHOTO_GOALS.workerStartMs} ms: ${verdict(median(start) <= PHOTO_GOALS.workerStartMs)}`,
    `    first recognition after the start: ${spread(all('firstRecognition'))}`,
    `    OCR of the 1200 × 800 display photo, warm: ${spread(warm)} (${read}); goal ≤ ${PHOTO_GOALS.warmOcrMs} ms: ${verdict(median(warm) <= PHOTO_GOALS.warmOcrMs)}`,
    `    barcode decode of a 1200 × 900 photo: ${spread(decode)} (${decoded}; the first, loading ZXing: ${spread(all('firstDecode'))}); goal ≤ ${PHOTO_GOALS.decodeMs} ms: ${verdict(median(decode) <= PHOTO_GOALS.decodeMs)}`,
  ];
}

// What the engines weigh in the table compiled into the executable: the
// packer's generated table lists every key with its compressed and
// expanded size.
async function tableLines() {
  const generated = path.join(ROOT, 'build/generated');
  const stats = JSON.parse(await readFile(path.join(generated, 'asset-stats.json'), 'utf8'));
  const table = await readFile(path.join(generated, 'asset_table.cpp'), 'utf8');
  let compressed = 0;
  let expanded = 0;
  for (const [, , size, full] of table.matchAll(/\{"([^"]*\/assets\/lib\/[^"]*)", \d+ULL, (\d+)U, (\d+)U\}/g)) {
    compressed += Number(size);
    expanded += Number(full);
  }
  const total = mb(stats.compressed_bytes);
  return [
    `asset table: the OCR and barcode engines (assets/lib/) add ${mb(compressed).toFixed(2)} MB compressed (${mb(expanded).toFixed(2)} MB expanded); `
      + `whole table ${total.toFixed(2)} MB compressed, ${mb(stats.expanded_bytes).toFixed(2)} MB expanded, ${stats.files} files; `
      + `goal ≤ ${PHOTO_GOALS.tableMb} MB: ${verdict(total <= PHOTO_GOALS.tableMb)}`,
  ];
}

// → printable lines.
export async function photoReadingFigures() {
  const { png } = await codeImage('KVR-00417', 'QRCode', 4);
  const args = { display: DISPLAY_PHOTO, label: labelPhoto(png), repeats: REPEATS };
  return [
    `Photo reading (${RUNS} fresh pages each; warm figures ${REPEATS} per page)`,
    ...engineLines('window (WebKitGTK)', await windowRuns(args)),
    ...engineLines('Chromium', await chromiumRuns(args)),
    ...await tableLines(),
  ];
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const line of await photoReadingFigures()) console.log(line);
}

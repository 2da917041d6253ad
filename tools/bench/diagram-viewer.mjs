// The diagram viewer in Chromium, with the heaviest drawing of the index:
// - first paint: openSchema → the drawing on show and the frame after it
//   rendered, in a fresh page (nothing cached) and again in the same page;
//   and, for the drawing a refrigeration fault's card proposes, opened from
//   that card (the card reads its drawings while the technician reads it);
//   baselines: in another fresh page, fetching the same file, decoding it as
//   an image, putting it in the page and rendering a frame; and an empty
//   frame;
// - frame work while dragging at zoom 3 and while stepping the zoom with the
//   wheel about the pointer: for each input, the handler's time plus the
//   main-thread rendering of the frame that follows it (style, layout,
//   paint recording), measured in the page; rasterising runs off the main
//   thread and is not part of it. Baselines: the same drag at zoom 1 (the
//   handlers run, nothing moves) and the same wheel over the toolbar.
// The machine is shared, so each figure is printed beside its baseline.
// Run alone with `node tools/bench/diagram-viewer.mjs`.
import { readFile, readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, newIsolatedContext, openApp, ROOT, startDevServer } from '../../tests/browser/harness.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const REPEATS = 5;
const DRAG_STEPS = 60;
const WHEEL_STEPS = 10;
const FIRST_PAINT_GOAL_MS = 50;
const FRAME_GOAL_MS = 16;
const SCHEMA_DIR = path.join(ROOT, 'content/assets/schemas');

async function heaviestDrawing() {
  const index = JSON.parse(await readFile(path.join(SCHEMA_DIR, 'index.json'), 'utf8'));
  const files = new Set(await readdir(SCHEMA_DIR));
  let best = null;
  for (const entry of index) {
    if (!files.has(entry.file)) continue;
    const { size } = await stat(path.join(SCHEMA_DIR, entry.file));
    if (!best || size > best.size) best = { id: entry.id, file: entry.file, size };
  }
  return best;
}

// In the page: time from openSchema to the end of the frame that shows it.
function timeOpening(id) {
  window.closeSchema();
  const start = performance.now();
  return window.openSchema(id).then(() => new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
  }));
}

// In the page, the least work that shows the same drawing: fetch, decode
// as an image, insert, and the frame after it.
function timeBareImage(file) {
  const start = performance.now();
  return fetch(`assets/schemas/${file}`).then((r) => r.text()).then((text) => {
    const img = new Image();
    img.src = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    return img.decode().then(() => {
      img.style.cssText = 'position:fixed;left:0;top:0;width:1136px;height:639px';
      document.body.append(img);
      return new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(() => {
          img.remove();
          resolve(performance.now() - start);
        }, 0));
      });
    });
  });
}

// In the page: waits until the page has been idle twice, so that what the
// cards scheduled has run.
function idleTwice() {
  const idle = () => new Promise((resolve) => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(resolve);
    else setTimeout(resolve, 300);
  });
  return idle().then(idle);
}

function timeEmptyFrame() {
  const start = performance.now();
  return new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
  });
}

// In the page: arms a one-shot measurement of the next `type` input and the
// frame after it; `window.__frameWork` resolves with the milliseconds.
function armFrameProbe(type) {
  const area = document.getElementById('schema-content');
  let started = 0;
  let handled = 0;
  window.__frameWork = new Promise((resolve) => {
    const before = () => { started = performance.now(); };
    const after = () => {
      handled = performance.now();
      window.removeEventListener(type, before, true);
      window.removeEventListener(type, after);
      requestAnimationFrame(() => {
        const frame = performance.now();
        setTimeout(() => resolve((handled - started) + (performance.now() - frame)), 0);
      });
    };
    window.addEventListener(type, before, true);
    window.addEventListener(type, after);
  });
  return area.getBoundingClientRect().toJSON();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `median ${median(values).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms (${values.length})`;

export async function diagramViewerFigures() {
  const drawing = await heaviestDrawing();
  const server = await startDevServer();
  const browser = await launchBrowser();
  const cold = [];
  const coldBase = [];
  const fromCard = [];
  let cardDrawing = '';
  const warm = [];
  const warmBase = [];
  const drag = [];
  const dragBase = [];
  const wheel = [];
  const wheelBase = [];
  // Drags from 70 % to 30 % of the area, `DRAG_STEPS` moves, one frame each.
  const dragAcross = async (page, box, into) => {
    const x0 = box.x + box.width * 0.7;
    const y0 = box.y + box.height * 0.7;
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    for (let i = 1; i <= DRAG_STEPS; i += 1) {
      await page.evaluate(armFrameProbe, 'pointermove');
      await page.mouse.move(x0 - (i * box.width * 0.4) / DRAG_STEPS, y0 - (i * box.height * 0.4) / DRAG_STEPS);
      into.push(await page.evaluate(() => window.__frameWork));
    }
    await page.mouse.up();
  };
  try {
    for (let run = 0; run < RUNS; run += 1) {
      let context = await newIsolatedContext(browser);
      let page = await openApp(context, server);
      coldBase.push(await page.evaluate(timeBareImage, drawing.file));
      await context.close();

      // A refrigeration fault typed on the form; the first diagram its cards
      // propose is opened.
      context = await newIsolatedContext(browser);
      page = await openApp(context, server);
      await page.click('#s1 .home-primary');
      await page.click('#s2 .option-card[data-field="tipo_impianto"][data-value="freddo"]');
      await page.click('#advanced-box > summary');
      await page.fill('#ctx-componente', 'evaporatore');
      await page.click('#triage-next-btn');
      await page.waitForFunction(() => document.querySelector('#ipotesi-list .schema-btn'));
      cardDrawing = await page.getAttribute('#ipotesi-list .schema-btn', 'data-schema-id');
      await page.evaluate(idleTwice);
      fromCard.push(await page.evaluate(timeOpening, cardDrawing));
      await context.close();

      context = await newIsolatedContext(browser);
      page = await openApp(context, server);
      cold.push(await page.evaluate(timeOpening, drawing.id));
      for (let i = 0; i < REPEATS; i += 1) {
        warm.push(await page.evaluate(timeOpening, drawing.id));
        warmBase.push(await page.evaluate(timeEmptyFrame));
      }

      // Dragging at zoom 1 (nothing moves), then at zoom 3.
      const box = await page.evaluate(() => document.getElementById('schema-content').getBoundingClientRect().toJSON());
      await dragAcross(page, box, dragBase);
      await page.evaluate(() => window.setSchemaZoom(3));
      await dragAcross(page, box, drag);

      // Wheel steps in and out about the pointer, from fitted; the same over
      // the toolbar, where nothing happens.
      await page.evaluate(() => window.resetSchemaZoom());
      const bar = await page.evaluate(() => document.querySelector('#schema-overlay .schema-title').getBoundingClientRect().toJSON());
      for (let i = 0; i < WHEEL_STEPS; i += 1) {
        const delta = i < WHEEL_STEPS / 2 ? -100 : 100;
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.evaluate(armFrameProbe, 'wheel');
        await page.mouse.wheel(0, delta);
        wheel.push(await page.evaluate(() => window.__frameWork));
        await page.mouse.move(bar.x + 10, bar.y + bar.height / 2);
        await page.evaluate(armFrameProbe, 'wheel');
        await page.mouse.wheel(0, delta);
        wheelBase.push(await page.evaluate(() => window.__frameWork));
      }
      await context.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  const holds = (ok) => (ok ? 'holds' : 'NOT MET');
  return [
    `heaviest drawing: ${drawing.file} (${(drawing.size / 1024).toFixed(1)} KB)`,
    `first paint, fresh page: ${ms(cold)}; goal < ${FIRST_PAINT_GOAL_MS} ms: ${holds(Math.max(...cold) < FIRST_PAINT_GOAL_MS)}`,
    `    baseline (fetch, decode, insert the same file, one frame): ${ms(coldBase)}`,
    `first paint, ${cardDrawing} opened from the card that proposes it: ${ms(fromCard)}; goal < ${FIRST_PAINT_GOAL_MS} ms: ${holds(Math.max(...fromCard) < FIRST_PAINT_GOAL_MS)}`,
    `first paint, opened again: ${ms(warm)}; goal < ${FIRST_PAINT_GOAL_MS} ms: ${holds(Math.max(...warm) < FIRST_PAINT_GOAL_MS)}`,
    `    baseline (an empty frame): ${ms(warmBase)}`,
    `frame work while dragging at zoom 3 (handler + main-thread rendering): ${ms(drag)}; `
      + `goal no frame over ${FRAME_GOAL_MS} ms: ${holds(Math.max(...drag) <= FRAME_GOAL_MS)}`,
    `    baseline (the same drag at zoom 1, nothing moves): ${ms(dragBase)}`,
    `frame work per wheel zoom step: ${ms(wheel)}; goal no frame over ${FRAME_GOAL_MS} ms: ${holds(Math.max(...wheel) <= FRAME_GOAL_MS)}`,
    `    baseline (the same wheel over the toolbar): ${ms(wheelBase)}`,
  ];
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  for (const line of await diagramViewerFigures()) console.log(line);
}

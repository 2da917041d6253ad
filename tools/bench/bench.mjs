// Prints the figures we watch, each beside a baseline measured in the same
// run and the ratio between them (the machine is shared, so absolute times
// drift; runs are interleaved and ratios taken pair by pair):
// - window: process start → navigation start and → 'app-ready', against a
//   bare web-view (kalvira-bare: same engine settings and scheme, a one-line
//   page) reaching navigation start and load-finished;
// - page: navigation start → 'app-ready' (window and Chromium), against a
//   bare page that fetches and parses the same knowledge-base files;
// - resident memory of all the window's processes after start-up, against
//   the bare web-view's, and again after a loop of scripted diagnoses;
// - executable and asset sizes, the cost of a translation pass, and the
//   diagram viewer's first paint and frame work (diagram-viewer.mjs);
// - the browse index's build and one keystroke of its search (browse-index.mjs);
// - photo reading: the OCR worker's start, OCR and barcode decode times and
//   what the engines add to the asset table (photo-reading.mjs).
import { mkdtemp, readFile, readdir, rm, stat, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, newIsolatedContext, openApp, ROOT, startDevServer } from '../../tests/browser/harness.mjs';
import { closeWindow, findWindow, launch, sleep, startDesktop, waitFor } from '../../tests/window/desktop.mjs';
import { assistantFigures, assistantWindowFigures } from './assistant.mjs';
import { browseIndexFigures } from './browse-index.mjs';
import { diagramViewerFigures } from './diagram-viewer.mjs';
import { photoReadingFigures } from './photo-reading.mjs';
import { rankingFigures } from './ranking.mjs';
import { toolFigures } from './tools.mjs';
import { translationPassFigures } from './translation-pass.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const DIAGNOSES = Number(process.env.BENCH_DIAGNOSES || 200);
const SETTLE_MS = Number(process.env.BENCH_SETTLE_MS || 3000);
// Memory is read every SAMPLE_EVERY_MS for SAMPLE_MS once the page idles.
// The engine collects garbage and returns freed pages on its own clock, so
// one reading is the footprint plus whatever garbage happens to wait; the
// lowest over a few seconds is the footprint.
const SAMPLE_MS = Number(process.env.BENCH_SAMPLE_MS || 8000);
const SAMPLE_EVERY_MS = 500;
const BASE = '/app/kvr-d9e4c1/';
// What the page itself brings before app-ready besides the knowledge base:
// its document, start-up script, style sheet and translation overlay. A bare
// page fetching these with the knowledge base shows how much of app-ready
// the asset pipe alone takes, before any of the page's work.
const PAGE_FILES = ['index.html', 'assets/app.js', 'assets/app.css', 'assets/i18n-overlay'];

const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const spread = (values) => `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)}, ${values.length} runs)`;
const pairedRatio = (values, baseline) => median(values.map((v, i) => v / baseline[i]));

// One figure beside its baseline: "<what>: <median> | baseline <median> | ratio r (goal …)".
function compare(what, values, baseline, goal) {
  const ratio = pairedRatio(values, baseline);
  const goalText = goal ? `; goal ${goal.text}: ${goal.holds(values, baseline, ratio) ? 'holds' : 'NOT MET'}` : '';
  console.log(`${what}: ${spread(values)}\n    baseline ${spread(baseline)}\n    ratio ${ratio.toFixed(2)} (median of paired runs)${goalText}`);
}

async function processTreeRss(rootPid) {
  const parents = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const statLine = await readFile(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(statLine.slice(statLine.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* the process ended meanwhile */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of parents) {
      if (tree.has(ppid) && !tree.has(pid)) { tree.add(pid); grew = true; }
    }
  }
  let total = 0;
  const parts = [];
  for (const pid of tree) {
    try {
      const status = await readFile(`/proc/${pid}/status`, 'utf8');
      const kb = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] || 0);
      const name = /Name:\s+(\S+)/.exec(status)?.[1];
      total += kb * 1024;
      parts.push(`${name} ${mb(kb * 1024)}`);
    } catch { /* gone */ }
  }
  return { total, parts };
}

// The least a page can do to read `files` (the knowledge-base files the
// application page read at start-up, by its own cache): fetch them all at
// once and parse each as JSON. Kept in step with the page kalvira-bare serves.
function bareFetchPage(files) {
  return '<!doctype html><meta charset="utf-8"><title>-</title><script>'
    + `Promise.all(${JSON.stringify(files)}.map((p) => fetch(p).then((r) => r.text()).then((t) => JSON.parse(t)).catch(() => null)))`
    + '.then(() => { document.title = performance.timeOrigin + \' \' + performance.now(); });</script><p>Kalvira</p>';
}

// Runs one executable of the build on the desktop until it prints a JSON line.
async function reportOf(app, type) {
  const line = await waitFor(`${type} report`, () => {
    if (app.exited) throw new Error(`exited early: ${app.stderr}`);
    return app.lines.find((l) => l.startsWith('{') && (!type || JSON.parse(l).type === type));
  });
  return JSON.parse(line);
}

async function closeApp(desktop, app) {
  await closeWindow(desktop, await findWindow(desktop));
  await app.exit;
}

async function idleRss(pid) {
  const samples = [];
  for (let waited = 0; waited < SAMPLE_MS; waited += SAMPLE_EVERY_MS) {
    samples.push(await processTreeRss(pid));
    await sleep(SAMPLE_EVERY_MS);
  }
  const lowest = samples.reduce((low, sample) => (sample.total < low.total ? sample : low));
  return { rss: lowest, firstRss: samples[0] };
}

// The probe runs the diagnosis loop in the real window: start-up, settle,
// memory, DIAGNOSES diagnoses, settle, memory.
async function diagnosisLoop(desktop) {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-bench-'));
  try {
    const template = await readFile(path.join(ROOT, 'tools/bench/diagnosis-loop.js'), 'utf8');
    const script = path.join(dir, 'diagnosis-loop.js');
    await writeFile(script, template.replaceAll('@DIAGNOSES@', String(DIAGNOSES)).replaceAll('@SETTLE_MS@', String(SETTLE_MS))
      .replaceAll('@MEASURE_MS@', String(SAMPLE_MS + 1000)));
    const app = launch(desktop, 'kalvira-probe', { ...desktop.env, KALVIRA_PROBE_SCRIPT: script });
    const ready = await reportOf(app, 'ready');
    const seen = () => app.lines.filter((l) => l.includes('"settled"') || l.includes('"failure"')).map((l) => JSON.parse(l));
    const settled = async (n) => {
      const reports = await waitFor('the page to settle', () => {
        const found = seen();
        if (found.some((r) => r.type === 'failure')) throw new Error(JSON.stringify(found.find((r) => r.type === 'failure')));
        return found.length >= n ? found : null;
      }, 20 * 60000);
      return { report: reports[n - 1], ...await idleRss(app.child.pid) };
    };
    const afterStartup = await settled(1);
    const afterLoop = await settled(2);
    await closeApp(desktop, app);
    return { ready, afterStartup, afterLoop };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

async function windowFigures() {
  const desktop = await startDesktop();
  try {
    // The files the window's page reads at start-up, for the bare fetch.
    const loop = await diagnosisLoop(desktop);
    const { files } = loop.ready;

    const bare = { navigation: [], loaded: [], fetched: [], withPage: [], rss: [] };
    const win = {
      navigation: [], ready: [], fromNavigation: [], domContentLoaded: [], photoDatabase: [], catalogue: [], screens: [], firstPaint: [],
    };
    for (let i = 0; i < RUNS; i += 1) {
      let started = Date.now();
      let app = launch(desktop, 'kalvira-bare');
      let report = await reportOf(app);
      bare.navigation.push(report.time_origin - started);
      bare.loaded.push(report.load_finished - started);
      await sleep(SETTLE_MS);
      const { rss } = await idleRss(app.child.pid);
      bare.rss.push(rss.total);
      bare.rssParts = rss.parts;
      await closeApp(desktop, app);

      app = launch(desktop, 'kalvira-bare', desktop.env, files);
      report = await reportOf(app);
      bare.fetched.push(report.page_done_ms);
      await closeApp(desktop, app);

      app = launch(desktop, 'kalvira-bare', desktop.env, [...files, ...PAGE_FILES]);
      report = await reportOf(app);
      bare.withPage.push(report.page_done_ms);
      await closeApp(desktop, app);

      started = Date.now();
      app = launch(desktop, 'kalvira-probe');
      report = await reportOf(app, 'report');
      const mark = (name) => report.marks.find(([n]) => n === name)?.[1] ?? NaN;
      win.navigation.push(report.time_origin - started);
      win.ready.push(report.time_origin + report.app_ready_ms - started);
      win.fromNavigation.push(report.app_ready_ms);
      win.domContentLoaded.push(report.dom_content_loaded);
      win.photoDatabase.push(mark('startup: photo database'));
      win.catalogue.push(mark('startup: knowledge-base catalogue'));
      win.screens.push(mark('screens-ready'));
      win.firstPaint.push(report.paint?.find(([n]) => n === 'first-contentful-paint')?.[1] ?? NaN);
      await closeApp(desktop, app);
    }
    return { loop, files, bare, win };
  } finally {
    await desktop.stop();
  }
}

async function chromiumFigures() {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const app = [];
    const documentParsed = [];
    const bare = [];
    const withPage = [];
    const firstPaint = [];
    let files = null;
    for (let i = 0; i < RUNS; i += 1) {
      let context = await newIsolatedContext(browser);
      const page = await openApp(context, server);
      const [ready, parsed, read, painted] = await page.evaluate(() => [
        performance.getEntriesByName('app-ready')[0].startTime,
        performance.getEntriesByType('navigation')[0].domContentLoadedEventStart,
        [...window.vocabolarioCache.keys()],
        performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
      ]);
      app.push(ready);
      firstPaint.push(painted);
      documentParsed.push(parsed);
      files ??= read;
      await context.close();

      const barePath = `${BASE}bare.html`;
      context = await newIsolatedContext(browser, {
        routes: [[server.url(barePath), (route) => route.fulfill({ contentType: 'text/html', body: bareFetchPage(files) })]],
      });
      const barePage = await context.newPage();
      await barePage.goto(server.url(barePath));
      await barePage.waitForFunction(() => document.title.includes(' '));
      bare.push(Number((await barePage.title()).split(' ')[1]));
      await context.close();

      context = await newIsolatedContext(browser, {
        routes: [[server.url(barePath), (route) => route.fulfill({ contentType: 'text/html', body: bareFetchPage([...files, ...PAGE_FILES]) })]],
      });
      const withPagePage = await context.newPage();
      await withPagePage.goto(server.url(barePath));
      await withPagePage.waitForFunction(() => document.title.includes(' '));
      withPage.push(Number((await withPagePage.title()).split(' ')[1]));
      await context.close();
    }
    return { app, documentParsed, bare, withPage, firstPaint, files };
  } finally {
    await browser.close();
    await server.stop();
  }
}

const exe = await stat(path.join(ROOT, 'build/kalvira'));
const assets = JSON.parse(await readFile(path.join(ROOT, 'build/generated/asset-stats.json'), 'utf8'));
console.log(`executable build/kalvira: ${mb(exe.size)}`);
console.log(`assets: ${assets.files} files, ${mb(assets.compressed_bytes)} compressed, ${mb(assets.expanded_bytes)} expanded`);

const win = await windowFigures();
console.log(`\nWindow start-up (baseline: kalvira-bare, a bare web-view with the same settings loading a one-line page)`);
compare('process start → navigation start', win.win.navigation, win.bare.navigation,
  { text: '≤ 1.2 × baseline', holds: (v, b, r) => r <= 1.2 });
compare('process start → app-ready (baseline: → load-finished)', win.win.ready, win.bare.loaded, {
  text: `≤ 1.5 × baseline + 300 ms = ${(1.5 * median(win.bare.loaded) + 300).toFixed(0)} ms`,
  holds: (v, b) => median(v) <= 1.5 * median(b) + 300,
});
console.log(`  phases from navigation start: document parsed ${spread(win.win.domContentLoaded)}; `
  + `photo database open ${spread(win.win.photoDatabase)}; catalogue built ${spread(win.win.catalogue)}`);

console.log(`\nPage start-up (baseline: a page that fetches and parses the same ${win.files.length} knowledge-base files, language ${win.loop.ready.lang})`);
compare('window, navigation start → app-ready', win.win.fromNavigation, win.bare.fetched,
  { text: '≤ 1.3 × baseline', holds: (v, b, r) => r <= 1.3 });
// Before the first start-up step can run, the document and its scripts must
// be loaded and run: the part of app-ready no start-up order can remove.
compare('  of which navigation start → document parsed (DOMContentLoaded)', win.win.domContentLoaded, win.bare.fetched);
compare('  the asset pipe alone: the same files and the page\'s own (document, start-up script, style sheet, overlay), fetched bare',
  win.bare.withPage, win.bare.fetched);
compare('  navigation start → app-ready against that', win.win.fromNavigation, win.bare.withPage);
console.log(`  navigation start → screens-ready (every screen's code in, after app-ready): ${spread(win.win.screens)}`);
console.log(`  navigation start → first contentful paint (the home screen first drawn): ${spread(win.win.firstPaint)}`);
const chrome = await chromiumFigures();
compare('Chromium, navigation start → app-ready', chrome.app, chrome.bare,
  { text: '≤ 1.3 × baseline', holds: (v, b, r) => r <= 1.3 });
compare('  of which navigation start → document parsed (DOMContentLoaded)', chrome.documentParsed, chrome.bare);
compare('  the asset pipe alone: the same files and the page\'s own, fetched bare', chrome.withPage, chrome.bare);
compare('  navigation start → app-ready against that', chrome.app, chrome.withPage);
console.log(`  navigation start → first contentful paint: ${spread(chrome.firstPaint)}`);

const { afterStartup, afterLoop } = win.loop;
const bareRss = median(win.bare.rss);
console.log(`\nResident memory, all processes (baseline: kalvira-bare after load-finished, median of ${win.bare.rss.length} runs: ${mb(bareRss)}; last run ${win.bare.rssParts.join(', ')})`);
const rssRatio = afterStartup.rss.total / bareRss;
console.log(`window after start-up: ${mb(afterStartup.rss.total)} (${afterStartup.rss.parts.join(', ')})`
  + `\n    ratio ${rssRatio.toFixed(2)}; goal ≤ 1.3 × baseline: ${rssRatio <= 1.3 ? 'holds' : 'NOT MET'}`);
const growth = afterLoop.rss.total / afterStartup.rss.total;
console.log(`window after ${afterLoop.report.diagnoses} scripted diagnoses (${afterLoop.report.stored} stored, `
  + `${(afterLoop.report.loop_ms / afterLoop.report.diagnoses).toFixed(0)} ms each): ${mb(afterLoop.rss.total)} `
  + `(${afterLoop.rss.parts.join(', ')})\n    ratio to after start-up ${growth.toFixed(2)}; `
  + `goal within ±10 %: ${Math.abs(growth - 1) <= 0.1 ? 'holds' : 'NOT MET'}`);
console.log(`  (both the lowest of ${SAMPLE_MS / SAMPLE_EVERY_MS} readings over ${SAMPLE_MS / 1000} s of idling; the first readings: `
  + `${mb(afterStartup.firstRss.total)} and ${mb(afterLoop.firstRss.total)}, ratio ${(afterLoop.firstRss.total / afterStartup.firstRss.total).toFixed(2)})`);

console.log('');
for (const line of await translationPassFigures()) console.log(line);
console.log('\nRanking pass (goal: full filter set median ≤ 1 ms and p99 ≤ 5 ms with 500 stored interventions, median ≤ 3 ms with 5,000)');
for (const line of await rankingFigures()) console.log(line);
console.log('\nAssistant grounding and request body, largest conversation (node, then the window)');
for (const line of await assistantFigures()) console.log(line);
for (const line of await assistantWindowFigures()) console.log(line);
console.log('\nTool finder and tool suggestions (in Chromium through the page; the page\'s timer steps by 0.1 ms)');
for (const line of await toolFigures()) console.log(line);
console.log('\nBrowse index (Chromium through the page; goals: build < 50 ms, keystroke < 8 ms median of the heaviest query)');
for (const line of await browseIndexFigures()) console.log(line);

console.log('');
for (const line of await photoReadingFigures()) console.log(line);
console.log('\nDiagram viewer (Chromium)');
for (const line of await diagramViewerFigures()) console.log(line);

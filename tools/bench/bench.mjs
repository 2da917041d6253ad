// Prints the figures we watch: executable size, packed assets, time from
// process start to the page's 'app-ready' mark (window and Chromium), the
// resident memory of the window's processes after start-up, and the cost of
// a translation pass.
import { readFile, readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { launchBrowser, newIsolatedContext, openApp, ROOT, startDevServer } from '../../tests/browser/harness.mjs';
import { closeWindow, findWindow, launch, sleep, startDesktop, waitFor } from '../../tests/window/desktop.mjs';
import { translationPassFigures } from './translation-pass.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `median ${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, max ${Math.max(...values).toFixed(0)}, ${values.length} runs)`;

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

async function windowFigures() {
  const desktop = await startDesktop();
  try {
    const times = [];
    const phases = { navigation: [], domContentLoaded: [], photoDatabase: [], catalogue: [] };
    for (let i = 0; i < RUNS; i += 1) {
      const started = Date.now();
      const app = launch(desktop, 'kalvira-probe');
      const line = await waitFor('probe report', () => app.lines.find((l) => l.startsWith('{')));
      const report = JSON.parse(line);
      times.push(report.time_origin + report.app_ready_ms - started);
      const mark = (name) => report.marks.find(([n]) => n === name)?.[1] ?? NaN;
      phases.navigation.push(report.time_origin - started);
      phases.domContentLoaded.push(report.dom_content_loaded);
      phases.photoDatabase.push(mark('startup: photo database'));
      phases.catalogue.push(mark('startup: knowledge-base catalogue'));
      await closeWindow(desktop, await findWindow(desktop));
      await app.exit;
    }
    const app = launch(desktop, 'kalvira');
    const id = await findWindow(desktop);
    await sleep(3000);
    const rss = await processTreeRss(app.child.pid);
    await closeWindow(desktop, id);
    await app.exit;
    return { times, rss, phases };
  } finally {
    await desktop.stop();
  }
}

async function chromiumFigures() {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const times = [];
    for (let i = 0; i < RUNS; i += 1) {
      const context = await newIsolatedContext(browser);
      const page = await openApp(context, server);
      times.push(await page.evaluate(() => performance.getEntriesByName('app-ready')[0].startTime));
      await context.close();
    }
    return { times };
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
console.log(`window, process start → app-ready: ${range(win.times)}`);
console.log(`  of which process start → page navigation starts: ${range(win.phases.navigation)}`);
console.log(`  then, from navigation start: document parsed ${range(win.phases.domContentLoaded)}; `
  + `photo database open ${range(win.phases.photoDatabase)}; catalogue built ${range(win.phases.catalogue)}`);
console.log(`window processes, resident memory after start-up: ${mb(win.rss.total)} (${win.rss.parts.join(', ')})`);
const chrome = await chromiumFigures();
console.log(`Chromium, navigation start → app-ready: ${range(chrome.times)}`);
for (const line of await translationPassFigures()) console.log(line);

// Cost of the browse index in Chromium through the page: building and
// drawing the whole index from the cached knowledge-base files (what the
// first visit to the screen and every language change pay), and one
// keystroke of the search, typed one character at a time; the figure kept
// is the median of the heaviest query.
import { fileURLToPath } from 'node:url';
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from '../../tests/browser/harness.mjs';

const ROUNDS = Number(process.env.BENCH_BROWSE_ROUNDS || 20);
const BUILD_GOAL_MS = 50;
const KEYSTROKE_GOAL_MS = 8;
const SEARCHES = ['e6', 'termocoppia', 'rational 34', 'pompa scarico', 'a', 'gruppo e61', 'caffè'];

async function measureBuilds(rounds) {
  const times = [];
  for (let i = 0; i < rounds; i += 1) {
    window.indexData = null;
    const start = performance.now();
    await window.buildIndex();
    times.push(performance.now() - start);
  }
  return { times, items: window.indexData.reduce((n, s) => n + s.groups.reduce((m, g) => m + g.items.length, 0), 0) };
}

function measureKeystrokes({ searches, rounds }) {
  const box = document.getElementById('idx-search');
  const bySearch = {};
  for (const search of searches) bySearch[search] = [];
  for (let round = 0; round < rounds; round += 1) {
    for (const search of searches) {
      for (let length = 1; length <= search.length; length += 1) {
        box.value = search.slice(0, length);
        const start = performance.now();
        window.filterIndex();
        // The layout the change causes is part of what the technician waits for.
        document.body.getBoundingClientRect();
        bySearch[search].push(performance.now() - start);
      }
      box.value = '';
      window.filterIndex();
    }
  }
  return bySearch;
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const p99 = (values) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * 0.99))];
const figure = (values, goal) => `median ${median(values).toFixed(2)} ms, p99 ${p99(values).toFixed(2)} ms`
  + `; goal < ${goal} ms median: ${median(values) < goal ? 'holds' : 'NOT MET'}`;

export async function browseIndexFigures() {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const context = await newIsolatedContext(browser);
    const page = await openApp(context, server);
    await page.evaluate(() => window.navigateTo('s8'));
    await page.waitForFunction(() => document.querySelector('#idx-content .idx-section'));
    // Warm-up: both paths compiled and the files cached before timing.
    await page.evaluate(measureBuilds, 3);
    const builds = await page.evaluate(measureBuilds, ROUNDS);
    await page.evaluate(() => document.querySelectorAll('.idx-section-header').forEach((h) => h.click()));
    await page.evaluate(measureKeystrokes, { searches: SEARCHES, rounds: 2 });
    const keystrokes = await page.evaluate(measureKeystrokes, { searches: SEARCHES, rounds: ROUNDS });
    await context.close();
    const [heaviest, times] = Object.entries(keystrokes).sort(([, a], [, b]) => median(b) - median(a))[0];
    return [
      `index build and draw over ${builds.items} items, ${builds.times.length} builds: ${figure(builds.times, BUILD_GOAL_MS)}`,
      `search, one keystroke (filter and layout, every section open), heaviest query "${heaviest}", `
        + `${times.length} keystrokes: ${figure(times, KEYSTROKE_GOAL_MS)}`,
      `  all queries: ${Object.entries(keystrokes).map(([q, t]) => `"${q}" ${median(t).toFixed(2)} ms`).join(', ')}`,
    ];
  } finally {
    await browser.close();
    await server.stop();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const line of await browseIndexFigures()) console.log(line);
}

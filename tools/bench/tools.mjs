// Cost of the tool finder and of the tools proposed beside a diagnosis, in
// Chromium through the page: one keystroke in the search box (scoring the
// catalogue against the search and the diagnosis, filtering the cards,
// drawing the chips and the line under them), and the suggestion pass the
// results screen runs after a ranking, over the hypotheses of a real
// diagnosis made through the form.
import { fileURLToPath } from 'node:url';
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from '../../tests/browser/harness.mjs';

const ROUNDS = Number(process.env.BENCH_TOOL_ROUNDS || 20);
const GOAL_MS = 1;
// Typed one character at a time, as a technician searches.
const SEARCHES = ['resistenza boiler', 'pt100', 'portata acqua', 'dosatore', 'compressore'];

function measureKeystrokes({ searches, rounds }) {
  const box = document.getElementById('tool-search');
  const times = [];
  for (let round = 0; round < rounds; round += 1) {
    for (const search of searches) {
      for (let length = 1; length <= search.length; length += 1) {
        box.value = search.slice(0, length);
        const start = performance.now();
        window.filterToolCards();
        times.push(performance.now() - start);
      }
    }
  }
  box.value = '';
  window.filterToolCards();
  return times;
}

function measureHintPasses(passes) {
  const hypotheses = window.currentIpotesi;
  const filters = window.getDiagnosisFilters();
  const times = [];
  for (let i = 0; i < passes; i += 1) {
    const start = performance.now();
    window.renderDiagnosisToolHints(filters, hypotheses);
    times.push(performance.now() - start);
  }
  return { times, hypotheses: hypotheses.length, shown: document.querySelectorAll('#s3-tool-hints .tool-hint-row').length };
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const p99 = (values) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * 0.99))];
const figure = (values) => `median ${median(values).toFixed(3)} ms, p99 ${p99(values).toFixed(3)} ms`
  + `; goal < ${GOAL_MS} ms median: ${median(values) < GOAL_MS ? 'holds' : 'NOT MET'}`;

export async function toolFigures() {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const context = await newIsolatedContext(browser);
    const page = await openApp(context, server);
    // A diagnosis in progress: its context is part of every keystroke's scoring.
    await page.click('#s1 .home-primary');
    await page.click('#s2 .option-card[data-value="lavaggio"]');
    await page.click('#s2 .option-card[data-value="acqua"]');
    await page.click('#advanced-box > summary');
    await page.fill('#ctx-componente', 'pompa dosatrice');
    await page.click('#triage-next-btn');
    await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
    // Warm-up: the page has compiled both paths before they are timed.
    const hints = await page.evaluate(measureHintPasses, ROUNDS * 10);
    await page.evaluate(() => window.navigateTo('s7'));
    await page.evaluate(measureKeystrokes, { searches: SEARCHES, rounds: 2 });
    const keystrokes = await page.evaluate(measureKeystrokes, { searches: SEARCHES, rounds: ROUNDS });
    await page.evaluate(() => window.navigateTo('s3'));
    await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
    const timed = await page.evaluate(measureHintPasses, ROUNDS * 25);
    await context.close();
    return [
      `tool search, one keystroke (score, filter cards, draw suggestions), ${keystrokes.length} keystrokes: ${figure(keystrokes)}`,
      `results-screen tool suggestions over ${timed.hypotheses} hypotheses (${timed.shown} tools shown), ${timed.times.length} passes: ${figure(timed.times)}`
        + (hints.shown === timed.shown ? '' : ' (warm-up drew a different count)'),
    ];
  } finally {
    await browser.close();
    await server.stop();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const line of await toolFigures()) console.log(line);
}

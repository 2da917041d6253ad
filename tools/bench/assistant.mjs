// The assistant's work on the device before a question leaves: building the
// grounding (diagnosis entry, code search in the question, word match over
// every domain fault) and the request body for the largest conversation it
// keeps, twelve messages long enough that the oldest must be dropped. The
// knowledge base is already in the page's cache, as it is after start-up.
// Timed in node (Chromium's engine) and in the window (WebKit's), where the
// timer is coarse: there each figure is the mean of a batch of ten runs.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { AI_HISTORY_MAX, AI_QUESTION_MAX_CHARS } from '../../src/assistant/constants.js';
import { buildAiContext } from '../../src/assistant/grounding.js';
import { aiBuildPayload } from '../../src/assistant/payload.js';
import { findMapFaultMatch } from '../../src/engine/ranking/fault-codes.js';
import { cachedShippedReader } from '../../tests/js/kb-fixture.mjs';
import { closeWindow, findWindow, launch, startDesktop, waitFor } from '../../tests/window/desktop.mjs';

const ROUNDS = Number(process.env.BENCH_ASSISTANT_ROUNDS || 400);
const GOAL_MS = 5;

// Each question is followed by a long reply; the last is the question of
// the turn, the longest the screen accepts, full of words that match.
function largestHistory(question) {
  const words = 'pompa scarico lavastoviglie elettrovalvola pressostato condensatore bruciatore termocoppia ';
  const text = (length) => words.repeat(Math.ceil(length / words.length)).slice(0, length);
  const history = [];
  for (let i = 0; i < AI_HISTORY_MAX - 1; i += 1) {
    history.push({ role: i % 2 ? 'assistant' : 'user', content: text(i % 2 ? 3500 : 1500) });
  }
  history.push({ role: 'user', content: `${question} ${text(AI_QUESTION_MAX_CHARS - question.length - 1)}` });
  return history;
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const p99 = (values) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * 0.99))];

function time(run) {
  for (let i = 0; i < 20; i += 1) run(-i - 1);
  const times = [];
  for (let i = 0; i < ROUNDS; i += 1) {
    const start = performance.now();
    run(i);
    times.push(performance.now() - start);
  }
  return times;
}

export async function assistantFigures() {
  const lines = [];
  const question = 'Forno Rational Service 11: la pompa di scarico e l\'elettrovalvola di carico non partono';
  for (const lang of ['it', 'en']) {
    const readCached = cachedShippedReader(lang);
    const history = largestHistory(question);
    const mapMatch = findMapFaultMatch({ fault_code: 'Service 11', costruttore: 'Rational' }, { readCached, lang });
    const cases = [
      ['with a diagnosis in progress', mapMatch],
      ['code found in the question', null],
    ];
    for (const [label, match] of cases) {
      let body = null;
      // A new question every run: the page's text memo must not answer it.
      const times = time((run) => {
        const turn = [...history.slice(0, -1), { role: 'user', content: `${history.at(-1).content.slice(0, -8)} ${run}` }];
        const grounding = buildAiContext(turn.at(-1).content, { mapMatch: match, readCached, lang });
        body = aiBuildPayload(grounding, { history: turn, lang });
      });
      const bytes = Buffer.byteLength(JSON.stringify({ messages: body.messages, max_tokens: body.max_tokens }));
      lines.push(`assistant grounding + request (${lang}, ${label}; ${history.length} messages → ${body.messages.length - 1} kept, `
        + `${bytes} bytes), ${times.length} runs: median ${median(times).toFixed(3)} ms, p99 ${p99(times).toFixed(3)} ms; `
        + `goal < ${GOAL_MS} ms median: ${median(times) < GOAL_MS ? 'holds' : 'NOT MET'}`);
    }
  }
  return lines;
}

// Runs in the window once the page is ready: the knowledge base is in the
// page's cache after start-up, as when a technician asks.
function windowProbe({ question, history, batches }) {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const run = () => {
    const means = [];
    for (let batch = -2; batch < batches; batch += 1) {
      const start = performance.now();
      for (let i = 0; i < 10; i += 1) {
        const turn = [...history, { role: 'user', content: `${question} ${batch} ${i}` }];
        window.aiBuildPayload(window.buildAiContext(turn.at(-1).content), { history: turn });
      }
      if (batch >= 0) means.push((performance.now() - start) / 10);
    }
    send({ type: 'assistant-bench', means });
  };
  const wait = () => (performance.getEntriesByName('screens-ready').length ? run() : setTimeout(wait, 50));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
}

export async function assistantWindowFigures() {
  const question = 'Forno Rational Service 11: la pompa di scarico e l\'elettrovalvola di carico non partono';
  const history = largestHistory(question);
  const last = history.pop().content.slice(0, -12);
  const dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-assistant-bench-'));
  const desktop = await startDesktop();
  try {
    const script = path.join(dir, 'assistant-probe.js');
    const batches = Math.max(10, Math.round(ROUNDS / 10));
    await writeFile(script, `(${windowProbe})(${JSON.stringify({ question: last, history, batches })});\n`);
    const env = {
      ...desktop.env, XDG_DATA_HOME: path.join(dir, 'data'), XDG_CACHE_HOME: path.join(dir, 'cache'), KALVIRA_PROBE_SCRIPT: script,
    };
    const app = launch(desktop, 'kalvira-probe', env);
    const line = await waitFor('the assistant figures', () => {
      if (app.exited) throw new Error(`probe exited: ${JSON.stringify(app.exited)} ${app.stderr}`);
      return app.lines.find((l) => l.startsWith('{'));
    }, 120000);
    await closeWindow(desktop, await findWindow(desktop));
    await app.exit;
    const { means } = JSON.parse(line);
    return [`assistant grounding + request in the window (it, code found in the question), ${means.length} batches of 10: `
      + `median ${median(means).toFixed(2)} ms, p99 ${p99(means).toFixed(2)} ms; `
      + `goal < ${GOAL_MS} ms median: ${median(means) < GOAL_MS ? 'holds' : 'NOT MET'}`];
  } finally {
    await desktop.stop();
    await rm(dir, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const line of await assistantFigures()) console.log(line);
  for (const line of await assistantWindowFigures()) console.log(line);
}

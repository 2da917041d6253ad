// The console layout and the browse index in the real window (WebKitGTK,
// 1180 × 780): the sidebar and launcher home are on from the start, a
// section shortcut opens its part of the index, typing filters it and an
// entry opens its detail. A probe script does it inside the page and reports.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { closeWindow, findWindow, launch, startDesktop, waitFor } from './desktop.mjs';

function consoleProbe() {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const until = (check) => new Promise((resolve, reject) => {
    const started = Date.now();
    const tick = () => {
      const value = check();
      if (value) resolve(value);
      else if (Date.now() - started > 20000) reject(new Error(`gave up waiting: ${check}`));
      else requestAnimationFrame(tick);
    };
    tick();
  });
  const errors = [];
  window.addEventListener('error', (event) => errors.push(String(event.message)));
  const run = async () => {
    await until(() => performance.getEntriesByName('screens-ready').length > 0);
    const sidebar = document.getElementById('desk-sidebar');
    const marked = () => [...document.querySelectorAll('#desk-sidebar .nav-item.desk-active .nav-label')].map((el) => el.textContent);
    const report = {
      type: 'console',
      on: document.body.classList.contains('desk-console'),
      sidebarWidth: sidebar ? Math.round(sidebar.getBoundingClientRect().width) : 0,
      entries: document.querySelectorAll('#desk-sidebar .nav-item').length,
      icons: document.querySelectorAll('#desk-sidebar .nav-icon svg').length,
      markedAtStart: marked(),
      tiles: document.querySelectorAll('#s1 .desk-tile').length,
      menuButtonShown: getComputedStyle(document.getElementById('nav-menu-btn')).display !== 'none',
    };
    [...document.querySelectorAll('#desk-sidebar .nav-item')].find((el) => el.textContent.includes('Schede costruttore')).click();
    await until(() => document.querySelector('.idx-section[data-section="refcards"].open'));
    report.markedAfterShortcut = marked();
    report.sections = [...document.querySelectorAll('#idx-content .idx-section')].map((el) => el.dataset.section);
    const box = document.getElementById('idx-search');
    box.value = 'pompa';
    box.dispatchEvent(new Event('input', { bubbles: true }));
    report.stats = document.getElementById('idx-stats').textContent;
    document.querySelector('.idx-section[data-section="vocabolario"] .idx-item:not([hidden])').click();
    report.detailShown = document.getElementById('idx-detail-overlay').classList.contains('show');
    report.detailTitle = document.getElementById('idx-detail-title').textContent;
    report.errors = errors;
    send(report);
  };
  run().catch((err) => send({ type: 'console', failure: String(err), errors }));
}

let desktop;
let dir;
before(async () => {
  desktop = await startDesktop();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-console-'));
});
after(async () => {
  await desktop?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

test('in the window the console layout is on, and the browse index opens, filters and shows a detail', async () => {
  const script = path.join(dir, 'console-probe.js');
  await writeFile(script, `(${consoleProbe})();\n`);
  const app = launch(desktop, 'kalvira-probe', { ...desktop.env, KALVIRA_PROBE_SCRIPT: script });
  const line = await waitFor('the console report', () => {
    if (app.exited) throw new Error(`probe exited: ${JSON.stringify(app.exited)} ${app.stderr}`);
    return app.lines.find((l) => l.startsWith('{'));
  }, 60000);
  const report = JSON.parse(line);
  assert.equal(report.type, 'console', line);
  assert.equal(report.failure, undefined, line);
  assert.equal(report.on, true);
  assert.equal(report.sidebarWidth, 240);
  assert.equal(report.entries, 11);
  assert.equal(report.icons, 11);
  assert.deepEqual(report.markedAtStart, ['Home', 'Impostazioni']);
  assert.equal(report.tiles, 5);
  assert.equal(report.menuButtonShown, false);
  assert.deepEqual(report.markedAfterShortcut, ['Schede costruttore']);
  assert.deepEqual(report.sections, ['vocabolario', 'faultmap', 'schemi', 'strumenti', 'refcards']);
  assert.match(report.stats, /^\d+ risultati per "pompa"$/);
  assert.equal(report.detailShown, true);
  assert.ok(report.detailTitle.length > 0);
  assert.deepEqual(report.errors, []);
  await closeWindow(desktop, await findWindow(desktop));
  assert.deepEqual(await app.exit, { code: 0, signal: null });
});

// The real window under Xvfb: start size, minimum size, a rendered page, the
// page's secure context and storage surviving a restart, and start-up failure.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import path from 'node:path';
import {
  closeWindow, findWindow, launch, ROOT, screenshot, startDesktop, waitFor, windowSize,
} from './desktop.mjs';
import { colourShares } from './xwd.mjs';

const BACKGROUND = [0x0a, 0x0f, 0x1a];
const ACCENT = [0xf9, 0x73, 0x16];

async function probeRun(desktop) {
  const app = launch(desktop, 'kalvira-probe');
  const line = await waitFor('the probe report', () => app.exited ? Promise.reject(new Error(`probe exited: ${app.stderr}`)) : app.lines.find((l) => l.startsWith('{')));
  const report = JSON.parse(line);
  assert.equal(report.type, 'report', line);
  return { app, report };
}

async function assertRendered(desktop, id) {
  // The page draws after the window maps; give it a moment to settle.
  const shares = await waitFor('the page to be drawn', async () => {
    const [bg, accent] = colourShares(await screenshot(desktop, id), [BACKGROUND, ACCENT]);
    return bg > 0.4 && accent > 0.001 ? [bg, accent] : null;
  }, 20000);
  return shares;
}

describe('desktop window', () => {
  let desktop;
  let firstMarker;
  before(async () => { desktop = await startDesktop(); });
  after(async () => { await desktop?.stop(); });

  test('first start: size, limits, rendering and the page environment', async () => {
    const { app, report } = await probeRun(desktop);
    const id = await findWindow(desktop);
    assert.deepEqual(await windowSize(desktop, id), [1180, 780]);
    assert.match(await desktop.x('xprop', ['-id', id, 'WM_NORMAL_HINTS']), /minimum size: 960 by 640/);
    assert.match(await desktop.x('xprop', ['-id', id, '_NET_WM_ICON']), /_NET_WM_ICON\(CARDINAL\) =/);

    assert.equal(report.title, 'Kalvira');
    assert.equal(report.origin, 'kalvira://app.kalvira');
    assert.equal(report.secure, true);
    assert.deepEqual(report.viewport, [1180, 780]);
    assert.equal(report.active_screen, 's1');
    assert.deepEqual(report.visible_screens, ['s1']);
    assert.equal(report.background, 'rgb(10, 15, 26)');
    assert.equal(report.version, '1.2.4');
    assert.equal(report.missing, '404 asset not found: /app/kvr-d9e4c1/data/core/no-such-file.json');
    assert.deepEqual(report.methods, { GET: 200, HEAD: 200, POST: 405, PUT: 405, DELETE: 405 });
    assert.equal(report.uuid, 36);
    assert.equal(report.sha256_abc, 'ba7816bf');
    assert.equal(report.aes_gcm, 'kalvira');
    assert.equal(report.worker, 42);
    assert.equal(report.get_user_media, true);
    assert.equal(report.previous_local, null);
    assert.equal(report.previous_idb, null);
    assert.deepEqual(report.page_errors, []);
    const [lang, overlayTitle, overlayCard] = report.overlay;
    if (lang === 'en') assert.equal(overlayTitle, 'Quick Diagnosis');
    else assert.equal(overlayCard, 'Contribuisci al miglioramento');
    assert.equal(report.bridge.present, true);
    assert.equal(report.bridge.mailto, 'error: solo URL http/https');
    assert.equal(report.bridge.upper, 'error: solo URL http/https');
    assert.match(report.bridge.unknown, /^error: /);
    assert.match(report.bridge.not_string, /^error: invalid args/);
    firstMarker = report.marker;

    await assertRendered(desktop, id);

    // The window manager may not shrink it below the minimum.
    await desktop.x('xdotool', ['windowsize', id, '500', '400']);
    await waitFor('the resize to settle', async () => {
      const [w, h] = await windowSize(desktop, id);
      return w !== 1180 || h !== 780 ? true : null;
    }, 5000).catch(() => {});
    const [w, h] = await windowSize(desktop, id);
    assert.ok(w >= 960 && h >= 640, `shrunk to ${w} × ${h}`);

    await closeWindow(desktop, id);
    assert.deepEqual(await app.exit, { code: 0, signal: null });
  });

  test('the page never leaves the window, and only a new window of a well-formed address reaches the browser', async () => {
    const app = launch(desktop, 'kalvira-probe', {
      ...desktop.env, KALVIRA_PROBE_SCRIPT: path.join(ROOT, 'tests/window/navigation-probe.js'),
    });
    const line = await waitFor('the probe report', () => {
      if (app.exited) throw new Error(`probe exited: ${app.stderr}`);
      return app.lines.find((l) => l.includes('"report"'));
    });
    assert.deepEqual(JSON.parse(line).stayed, Array(9).fill(true));
    assert.deepEqual(app.lines.filter((l) => l.includes('"opened"')), [], 'nothing reached the browser without the user');
    // A real click on the link the probe laid over the page.
    const id = await findWindow(desktop);
    await desktop.x('xdotool', ['mousemove', '--window', id, '590', '390', 'click', '1']);
    await waitFor('the address handed to the browser', () => app.lines.some((l) => l.includes('"opened"')));
    assert.deepEqual(app.lines.filter((l) => l.includes('"opened"')).map((l) => JSON.parse(l).url),
      ['https://xn--bcher-kva.example/manuale']);
    await closeWindow(desktop, await findWindow(desktop));
    assert.equal((await app.exit).code, 0);
  });

  test('second start: Web Storage and IndexedDB kept what the first wrote', async () => {
    assert.ok(firstMarker, 'needs the first start');
    const { app, report } = await probeRun(desktop);
    assert.equal(report.previous_local, firstMarker);
    assert.equal(report.previous_idb, firstMarker);
    await closeWindow(desktop, await findWindow(desktop));
    assert.equal((await app.exit).code, 0);
  });

  test('the shipped executable opens the page and closes cleanly', async () => {
    const app = launch(desktop, 'kalvira');
    const id = await findWindow(desktop);
    assert.deepEqual(await windowSize(desktop, id), [1180, 780]);
    assert.match(await desktop.x('xprop', ['-id', id, 'WM_CLASS']), /"it\.orbelin\.kalvira"/);
    await assertRendered(desktop, id);
    await closeWindow(desktop, id);
    assert.deepEqual(await app.exit, { code: 0, signal: null });
    assert.equal(app.lines.join(''), '');
  });

  test('without a display it stops with the error and no window', async () => {
    const env = { ...desktop.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const app = launch(desktop, 'kalvira', env);
    const { code } = await app.exit;
    assert.notEqual(code, 0);
    assert.match(app.stderr, /^error while running Kalvira: \S/m);
  });
});

// The page's hostKeyring() in the real window: on a throw-away session bus
// with an unlocked GNOME Keyring its secrets round-trip through the host into
// the keyring; without a keyring, and in a frame the host is not given to, it
// is null.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { build } from 'esbuild';
import { launch, ROOT, startDesktop, waitFor } from './desktop.mjs';

const SESSION = path.join(ROOT, 'tests/cpp/keyring-session.sh');
const TOKEN = 'tok_7d41e0c2-non-mostrare';
const KEY = 'q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=';

// Runs in the page (top frame). `keyring` is the bundled module.
function keyringProbe(keyring, bundle, { token, key }) {
  if (window.top !== window) return;
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const attempt = async (fn) => { try { return await fn(); } catch (err) { return `error: ${err?.message ?? err}`; } };
  const inFrame = () => new Promise((resolve, reject) => {
    const frame = document.createElement('iframe');
    frame.src = 'desktop-version.json';
    frame.onload = () => {
      try {
        frame.contentWindow.eval(bundle);
        frame.contentWindow.__kalviraKeyring.hostKeyring().then(resolve, reject);
      } catch (err) { reject(err); }
    };
    document.body.append(frame);
  });
  const run = async () => {
    const logged = [];
    for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
      const original = console[level].bind(console);
      console[level] = (...args) => { logged.push(args.map(String).join(' ')); original(...args); };
    }
    const store = await keyring.hostKeyring();
    const report = { type: 'keyring', present: store !== null, frame: await attempt(inFrame) };
    if (store) {
      report.steps = [
        await store.lookup('token'),
        await store.store('token', 'prima'),
        await store.store('token', token),
        await store.store('chiave_e2e', key),
        await store.lookup('token'),
        await store.lookup('chiave_e2e'),
        await store.clear('token'),
        await store.lookup('token'),
      ];
      report.bad_name = await attempt(() => store.lookup('password'));
      report.local_storage = Object.keys(localStorage).filter((k) => [token, key].some((s) => localStorage.getItem(k)?.includes(s)));
    }
    report.logged = logged;
    report.close = true;
    return report;
  };
  const start = () => run().then(send, (err) => send({ type: 'failure', error: String(err?.message ?? err), close: true }));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
}

let desktop;
let dir;
let script;

before(async () => {
  desktop = await startDesktop();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-keyring-probe-'));
  const { outputFiles } = await build({
    entryPoints: [path.join(ROOT, 'src/company/host-keyring.js')],
    bundle: true, format: 'iife', globalName: '__kalviraKeyring', write: false, logLevel: 'silent',
  });
  const bundle = outputFiles[0].text;
  script = path.join(dir, 'keyring-probe.js');
  await writeFile(script, `(() => {\n${bundle}\n(${keyringProbe})(__kalviraKeyring, ${JSON.stringify(bundle)}, ${JSON.stringify({ token: TOKEN, key: KEY })});\n})();\n`);
});

after(async () => {
  await desktop?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

// Runs `command` (a shell line; "$0" is the probe) on a session of
// keyring-session.sh and returns the probe's report and every output line.
async function probeOnSession(mode, command = '"$0"') {
  const probe = path.join(ROOT, 'build', 'kalvira-probe');
  const app = launch(desktop, SESSION, { ...desktop.env, KALVIRA_PROBE_SCRIPT: script }, [mode, 'sh', '-c', command, probe]);
  const exited = await app.exit;
  const line = app.lines.find((l) => l.startsWith('{'));
  assert.ok(line, `no report (${JSON.stringify(exited)}): ${app.stderr}`);
  assert.deepEqual(exited, { code: 0, signal: null }, app.stderr);
  const report = JSON.parse(line);
  assert.equal(report.type, 'keyring', line);
  return { report, lines: app.lines, stderr: app.stderr };
}

describe('the keyring in the window', () => {
  test('secrets round-trip through hostKeyring() into the session keyring', async () => {
    // After the window closes, the keyring's own client reads what the page
    // left there under the program's schema.
    const { report, lines, stderr } = await probeOnSession('keyring',
      '"$0" && printf "kept:%s\\n" "$(secret-tool lookup xdg:schema it.orbelin.kalvira.Credential name chiave_e2e)"');
    assert.equal(report.present, true);
    assert.deepEqual(report.steps, [null, null, null, null, TOKEN, KEY, null, null]);
    assert.match(report.bad_name, /^error: keyring: unknown credential name/);
    assert.equal(report.frame, null, 'a frame without the host');
    assert.deepEqual(report.local_storage, []);
    assert.deepEqual(report.logged, []);
    assert.ok(lines.includes(`kept:${KEY}`), lines.join('\n'));
    for (const secret of [TOKEN, KEY]) assert.ok(!stderr.includes(secret), 'a secret in the error output');
  });

  test('without a keyring, or without a session bus, hostKeyring() is null', async () => {
    for (const mode of ['bare-bus', 'no-bus']) {
      const { report } = await probeOnSession(mode);
      assert.equal(report.present, false, mode);
      assert.equal(report.frame, null, mode);
      assert.deepEqual(report.logged, [], mode);
    }
  });
});

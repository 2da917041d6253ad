// A throw-away X display (Xvfb with a window manager that honours size
// hints) and helpers to start the Kalvira window on it with its own profile.
import { execFile, spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { parseXwd } from './xwd.mjs';

const run = promisify(execFile);
export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function startDesktop() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 15000);
    xvfb.stdio[3].on('data', (chunk) => {
      clearTimeout(timer);
      resolve(`:${String(chunk).trim()}`);
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  const profile = await mkdtemp(path.join(os.tmpdir(), 'kalvira-window-'));
  const env = {
    ...process.env,
    DISPLAY: display,
    XDG_DATA_HOME: path.join(profile, 'data'),
    XDG_CACHE_HOME: path.join(profile, 'cache'),
    XDG_CONFIG_HOME: path.join(profile, 'config'),
    XDG_RUNTIME_DIR: profile,
  };
  delete env.WAYLAND_DISPLAY;
  const wm = spawn('openbox', ['--sm-disable'], { env, stdio: 'ignore' });
  await sleep(500);
  const x = async (cmd, args) => (await run(cmd, args, { env })).stdout;
  return {
    display,
    env,
    profile,
    x,
    async stop() {
      wm.kill('SIGTERM');
      xvfb.kill('SIGTERM');
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Starts an executable of the build; `lines` collects its standard output.
export function launch(desktop, name, env = desktop.env, args = []) {
  // A name is a program of the build; an absolute path, an installed one.
  const program = path.isAbsolute(name) ? name : path.join(ROOT, 'build', name);
  const child = spawn(program, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const state = { child, lines: [], stderr: '', exited: null };
  let pending = '';
  child.stdout.on('data', (chunk) => {
    pending += chunk;
    const parts = pending.split('\n');
    pending = parts.pop();
    state.lines.push(...parts);
  });
  child.stderr.on('data', (chunk) => { state.stderr += chunk; });
  state.exit = new Promise((resolve) => child.once('exit', (code, signal) => {
    state.exited = { code, signal };
    resolve(state.exited);
  }));
  return state;
}

export async function waitFor(what, fn, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

export async function findWindow(desktop) {
  return waitFor('the Kalvira window', async () => {
    try {
      return (await desktop.x('xdotool', ['search', '--onlyvisible', '--name', '^Kalvira$'])).trim().split('\n')[0];
    } catch {
      return null; // xdotool exits 1 while nothing matches
    }
  });
}

export async function windowSize(desktop, id) {
  const info = await desktop.x('xwininfo', ['-id', id]);
  return [Number(/Width: (\d+)/.exec(info)[1]), Number(/Height: (\d+)/.exec(info)[1])];
}

export async function screenshot(desktop, id) {
  const { stdout } = await run('xwd', ['-id', id, '-silent'], { env: desktop.env, encoding: 'buffer', maxBuffer: 64 << 20 });
  return parseXwd(stdout);
}

// Asks the window manager to close the window, as the title-bar button does.
export async function closeWindow(desktop, id) {
  await desktop.x('wmctrl', ['-i', '-c', id]);
}

// Runs in the window: waits for every screen's code (`screens-ready`, after
// `app-ready`), runs `body(args)` and posts
// what it resolves to, with the uncaught errors seen meanwhile, as the
// probe's report (a throw becomes `{ type: 'failure' }`).
function pageProbe(body, args) {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const errors = [];
  window.addEventListener('error', (e) => errors.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => errors.push(String(e.reason)));
  const wait = () => {
    if (performance.getEntriesByName('screens-ready').length) {
      Promise.resolve()
        .then(() => body(args))
        .then((report) => send({ ...report, errors }), (err) => send({ type: 'failure', error: String(err?.message || err) }));
    } else {
      setTimeout(wait, 50);
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
}

// Starts kalvira-probe with a script running `body(args)` in the page
// (`helpers` are functions defined beside it under their names) and
// resolves to its report and the running program.
export async function runPageProbe(desktop, dir, { name, body, args = {}, helpers = {}, timeout = 240000 }) {
  const defs = Object.entries(helpers).map(([id, fn]) => `const ${id} = ${fn};`).join('\n');
  const script = path.join(dir, `${name}.js`);
  await writeFile(script, `(() => {\n${defs}\n(${pageProbe})(${body}, ${JSON.stringify(args)});\n})();\n`);
  const app = launch(desktop, 'kalvira-probe', { ...desktop.env, KALVIRA_PROBE_SCRIPT: script });
  const line = await waitFor(`the ${name} report`, () => {
    if (app.exited) throw new Error(`probe exited: ${JSON.stringify(app.exited)} ${app.stderr}`);
    return app.lines.find((l) => l.startsWith('{'));
  }, timeout);
  return { report: JSON.parse(line), line, app };
}

// Starts the loopback development server (the same embedded asset table the
// window serves) and a headless Chromium that may talk to 127.0.0.1 only.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const APP_PATH = '/app/kvr-d9e4c1/index.html';

export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export function freePort() {
  return new Promise((resolve, reject) => {
    const srv = createServer();
    srv.once('error', reject);
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
  });
}

export async function startDevServer() {
  const port = await freePort();
  const bin = process.env.KALVIRA_DEVSERVER || path.join(ROOT, 'build/kalvira-devserver');
  const child = spawn(bin, ['--port', String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('development server did not start')), 10000);
    child.once('exit', (code) => reject(new Error(`development server exited with ${code}`)));
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('listening')) {
        clearTimeout(timer);
        resolve();
      }
    });
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    url: (p = APP_PATH) => `http://127.0.0.1:${port}${p}`,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill('SIGTERM');
    }),
  };
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS, headless: true });
}

// A fresh context whose requests leave 127.0.0.1 never: anything else is
// answered by `routes` (url → handler) or aborted. The device speaks Italian
// unless a test gives another locale: the page follows the device language.
export async function newIsolatedContext(browser, { routes = [], ...options } = {}) {
  const context = await browser.newContext({ viewport: { width: 1180, height: 780 }, locale: 'it-IT', ...options });
  await context.route(/.*/, async (route) => {
    const url = route.request().url();
    for (const [pattern, handler] of routes) {
      if (typeof pattern === 'string' ? url.startsWith(pattern) : pattern.test(url)) return handler(route);
    }
    if (/^https?:\/\/127\.0\.0\.1[:/]/.test(url) || url.startsWith('data:') || url.startsWith('blob:')) {
      return route.continue();
    }
    return route.abort('blockedbyclient');
  });
  return context;
}

// Opens the application page and waits for the end of start-up and for the
// other screens' code that follows it.
export async function openApp(context, server, { path: p = APP_PATH } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (err) => errors.push(err));
  await page.goto(server.url(p));
  await page.waitForFunction(() => performance.getEntriesByName('screens-ready').length > 0);
  page.pageErrors = errors;
  return page;
}

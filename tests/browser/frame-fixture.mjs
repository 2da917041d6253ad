// One development server and browser per test file, a fresh context per
// test, and the few page probes the frame tests share.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from './harness.mjs';

export function useApp() {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await startDevServer();
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.stop();
  });
  // Runs `body` on a fresh page and fails on any uncaught page error.
  env.run = async (body, options) => {
    const { context, page } = await env.open(options);
    try {
      await body(page, context);
      assert.deepEqual(page.pageErrors, []);
    } finally {
      await context.close();
    }
  };
  env.open = async ({ initScript, contextOptions } = {}) => {
    const context = await newIsolatedContext(env.browser, contextOptions);
    if (initScript) await context.addInitScript(initScript);
    const page = await openApp(context, env.server);
    return { context, page };
  };
  return env;
}

// Ids of the screens that are displayed.
export function visibleScreens(page) {
  return page.evaluate(() => [...document.querySelectorAll('.screen')]
    .filter((el) => getComputedStyle(el).display !== 'none')
    .map((el) => el.id));
}

export function drawerIsOpen(page) {
  return page.evaluate(() => document.getElementById('nav-drawer-backdrop').classList.contains('open'));
}

// Stops the page's timers so that a test moves time by hand.
export async function pauseClock(page) {
  await page.clock.install();
  const now = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(now + 1000);
}

// Changes made to the page over the next `frames` display frames.
export function mutationsOverFrames(page, frames = 5) {
  return page.evaluate((count) => new Promise((resolve) => {
    const seen = [];
    const observer = new MutationObserver((records) => {
      for (const r of records) seen.push(r.type === 'attributes' ? `${r.attributeName} of ${r.target.nodeName}` : r.type);
    });
    observer.observe(document.documentElement, { subtree: true, childList: true, characterData: true, attributes: true });
    let left = count;
    const tick = () => {
      left -= 1;
      if (left > 0) return requestAnimationFrame(tick);
      observer.disconnect();
      return resolve(seen);
    };
    requestAnimationFrame(tick);
  }), frames);
}

// The sharing switch and its status line on the home screen, against an
// ingest service answered by the test.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pauseClock, useApp } from './frame-fixture.mjs';

const app = useApp();

const INGEST = 'https://ingest.kalvira.test/app/kvr-d9e4c1/api/anonymous_cases_ingest.php';
const KEY = 'k-7f3a-secret';
const COLOURS = {
  muted: 'rgb(148, 163, 184)',
  waiting: 'rgb(245, 158, 11)',
  failed: 'rgb(239, 68, 68)',
  synced: 'rgb(34, 197, 94)',
};

function storedCase(id, state, extra = {}) {
  return {
    id,
    source_intervento_id: id.length,
    state,
    reasons: [],
    updated_at: '2026-01-01T00:00:00.000Z',
    anonymous_case: { case_id: id, domain: 'kalvira', solution: { details: 'Sostituita sonda', resolved: true }, ...extra },
  };
}

// Seeds Web Storage before the page's scripts run.
function seed(settings, cases) {
  return {
    content: `localStorage.setItem('kalvira_settings', ${JSON.stringify(JSON.stringify(settings))});
      localStorage.setItem('kalvira_anonymous_cases', ${JSON.stringify(JSON.stringify(cases))});`,
  };
}

const CORS = {
  'access-control-allow-origin': '*',
  'access-control-allow-headers': 'content-type, x-ingest-key',
  'access-control-allow-methods': 'POST',
};

// Answers the ingest address with `status` and `body`; `posts` lists what
// reached it, and `posted` settles on the first one.
function ingestRoute(status, body) {
  const posts = [];
  let notify;
  const posted = new Promise((resolve) => {
    notify = resolve;
  });
  const handler = (route) => {
    const request = route.request();
    if (request.method() === 'OPTIONS') return route.fulfill({ status: 204, headers: CORS });
    posts.push({ headers: request.headers(), body: JSON.parse(request.postData()) });
    notify();
    return route.fulfill({
      status, headers: { ...CORS, 'content-type': 'application/json' }, body: JSON.stringify(body),
    });
  };
  return { posts, posted, routes: [[INGEST, handler]] };
}

function statusLine(page) {
  return page.evaluate(() => {
    const el = document.getElementById('sharing-status');
    return { text: el.textContent, colour: getComputedStyle(el).color, elements: el.childElementCount };
  });
}

function waitForStatus(page, pattern) {
  return page.waitForFunction(
    (source) => new RegExp(source).test(document.getElementById('sharing-status').textContent),
    pattern.source,
  );
}

test('switching on queues the waiting cases and posts them 200 ms later', async () => {
  const ingest = ingestRoute(200, { accepted_ids: ['r-1', 'r-2'] });
  const settings = { anonymous_case_sync_endpoint: INGEST, anonymous_case_ingest_key: KEY };
  const cases = [storedCase('r-1', 'ready_local'), storedCase('b-1', 'blocked_quality'), storedCase('r-2', 'ready_local')];
  const { context, page } = await app.open({
    initScript: seed(settings, cases), contextOptions: { routes: ingest.routes },
  });
  const consoleTexts = [];
  page.on('console', (msg) => consoleTexts.push(msg.text()));
  try {
    await page.evaluate(() => toggleSettingsPanel());
    assert.equal(await page.locator('#sharing-toggle').isChecked(), false);
    assert.deepEqual(await statusLine(page),
      { text: 'Condivisione anonima disattivata.', colour: COLOURS.muted, elements: 0 });

    await pauseClock(page);
    await page.locator('label.switch:has(#sharing-toggle)').click();
    assert.equal(await page.locator('#toast').textContent(), 'Condivisione anonima attivata');
    assert.deepEqual(await statusLine(page),
      { text: '2 casi in coda per la sync.', colour: COLOURS.waiting, elements: 0 });

    await page.clock.runFor(199);
    assert.equal(ingest.posts.length, 0, 'nothing sent before 200 ms');
    await page.clock.runFor(1);
    await ingest.posted;
    await page.clock.resume();
    await waitForStatus(page, /^Ultima sync: \d\d\/\d\d, \d\d:\d\d$/);
    assert.equal((await statusLine(page)).colour, COLOURS.synced);

    assert.equal(ingest.posts.length, 1);
    const [{ headers, body }] = ingest.posts;
    assert.equal(headers['x-ingest-key'], KEY);
    assert.equal(headers['content-type'], 'application/json');
    assert.equal(body.source_app, 'kalvira');
    assert.deepEqual(body.cases.map((c) => c.case_id), ['r-1', 'r-2']);

    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('kalvira_anonymous_cases')));
    assert.deepEqual(stored.map((c) => [c.id, c.state, c.sync_result]),
      [['r-1', 'shared', 'ok'], ['b-1', 'blocked_quality', undefined], ['r-2', 'shared', 'ok']]);

    assert.ok(!(await page.evaluate(() => document.body.innerText)).includes(KEY), 'the key is never shown');
    assert.ok(!consoleTexts.some((text) => text.includes(KEY)), 'the key is never logged');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

const MARKUP = '<img src=x onerror="window.__injected = 1">';

// Sharing already on at start-up: the status line after the start-up sync.
const START_UP = [
  {
    label: 'a refused key is red and told as a toast',
    settings: { anonymous_case_sync_endpoint: INGEST },
    cases: [storedCase('q-1', 'queued_for_sync')],
    reply: [401, { error: 'invalid_ingest_key' }],
    status: 'Sync bloccata: chiave condivisione non valida.',
    colour: COLOURS.failed,
    toast: 'Sync bloccata: chiave condivisione non valida.',
    posts: 1,
  },
  {
    label: 'with no ingest address nothing is sent and the line says so',
    settings: {},
    cases: [storedCase('q-1', 'queued_for_sync')],
    reply: [200, { accepted_ids: ['q-1'] }],
    status: 'Sync non disponibile: server non configurato.',
    colour: COLOURS.failed,
    toast: 'Sync non disponibile: server non configurato.',
    posts: 0,
  },
  {
    label: 'markup in a case or in the server’s error code stays text',
    settings: { anonymous_case_sync_endpoint: INGEST },
    cases: [storedCase('q-1', 'queued_for_sync', { brand: MARKUP, tags: [MARKUP] })],
    reply: [500, { error: MARKUP }],
    status: 'Sync temporaneamente non disponibile.',
    colour: COLOURS.failed,
    toast: 'Sync temporaneamente non disponibile.',
    posts: 1,
  },
  {
    label: 'a stored sync time that is no date is shown as text',
    settings: { anonymous_case_sync_endpoint: INGEST, anonymous_case_last_sync_at: MARKUP },
    cases: [storedCase('s-1', 'shared', { brand: MARKUP })],
    reply: [200, { accepted_ids: [] }],
    status: `Ultima sync: ${MARKUP}`,
    colour: COLOURS.synced,
    toast: null,
    posts: 0,
  },
];

test('status line after the start-up sync', async (t) => {
  for (const row of START_UP) {
    await t.test(row.label, async () => {
      const ingest = ingestRoute(...row.reply);
      const { context, page } = await app.open({
        initScript: seed({ anonymous_case_sharing_enabled: true, ...row.settings }, row.cases),
        contextOptions: { routes: ingest.routes },
      });
      try {
        await page.evaluate(() => toggleSettingsPanel());
        assert.equal(await page.locator('#sharing-toggle').isChecked(), true);
        if (row.toast) {
          await page.waitForFunction((text) => document.getElementById('sharing-status').textContent === text, row.status);
          assert.equal(await page.locator('#toast').textContent(), row.toast);
        }
        assert.deepEqual(await statusLine(page), { text: row.status, colour: row.colour, elements: 0 });
        assert.equal(ingest.posts.length, row.posts);
        assert.equal(await page.evaluate(() => window.__injected), undefined);
        assert.deepEqual(page.pageErrors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('offline, queued cases wait in yellow; switched off, coming back online sends nothing', async () => {
  const ingest = ingestRoute(200, { accepted_ids: [] });
  const { context, page } = await app.open({
    initScript: seed({ anonymous_case_sharing_enabled: true, anonymous_case_sync_endpoint: INGEST },
      [storedCase('q-1', 'queued_for_sync')]),
    contextOptions: { routes: ingest.routes },
  });
  try {
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('kalvira_settings')).anonymous_case_last_sync_at);
    assert.equal((await statusLine(page)).text, '1 caso in coda per la sync.');
    await context.setOffline(true);
    await page.evaluate(() => updateSharingStatusUI());
    assert.deepEqual(await statusLine(page), { text: '1 caso in attesa.', colour: COLOURS.waiting, elements: 0 });

    await page.evaluate(() => toggleSettingsPanel());
    await pauseClock(page);
    await page.locator('label.switch:has(#sharing-toggle)').click();
    assert.equal(await page.locator('#toast').textContent(), 'Condivisione anonima disattivata');
    assert.deepEqual(await statusLine(page),
      { text: 'Condivisione anonima disattivata.', colour: COLOURS.muted, elements: 0 });
    await context.setOffline(false);
    await page.clock.runFor(1000);
    assert.equal(ingest.posts.length, 1, 'only the start-up attempt reached the server');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('kalvira_anonymous_cases')));
    assert.deepEqual(stored.map((c) => c.state), ['queued_for_sync']);
  } finally {
    await context.close();
  }
});

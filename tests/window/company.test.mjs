// The company page in the real window: an identity left in Web Storage by
// an older client is moved into the page's sealed store, and a note goes
// from the window's origin to a loopback relay, where the console side
// opens it with node's crypto.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { closeWindow, findWindow, launch, ROOT, startDesktop, waitFor } from './desktop.mjs';
import { startCompanyRelay } from '../browser/company-relay.mjs';

// Runs on every page the window loads: on the main page it leaves the old
// record and goes to the company page; there it queues, delivers and reports.
function companyProbe(record) {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const request = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const sealedKinds = async () => {
    const db = await request(indexedDB.open('orbelin_azienda_segreti'));
    if (!db.objectStoreNames.contains('voci')) {
      db.close();
      return [];
    }
    const store = db.transaction('voci').objectStore('voci');
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    db.close();
    return keys.map((key, i) => [key, values[i] instanceof CryptoKey ? `key:${values[i].extractable}` : 'sealed']).sort();
  };
  const onCompanyPage = async () => {
    const report = { type: 'company' };
    try {
      report.paired = await OrbelinAzienda.abbinato();
      await OrbelinAzienda.inviaNota('dal desktop');
      report.delivered = await OrbelinAzienda.sincronizza();
      report.stored = JSON.parse(localStorage.getItem('orbelin_azienda_identita_v1'));
      report.sealed = await sealedKinds();
    } catch (err) {
      report.error = String(err && err.message || err);
    }
    send(report);
  };
  const wait = (mark, then) => (performance.getEntriesByName(mark).length ? then() : setTimeout(() => wait(mark, then), 20));
  const start = () => {
    if (location.pathname.endsWith('/azienda/index.html')) {
      wait('azienda-ready', onCompanyPage);
    } else {
      wait('app-ready', () => {
        localStorage.setItem('orbelin_azienda_identita_v1', JSON.stringify(record));
        location.href = 'azienda/index.html';
      });
    }
  };
  if (window.top !== window) return;
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
}

let desktop;
let relay;
let dir;
before(async () => {
  desktop = await startDesktop();
  relay = await startCompanyRelay();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-company-'));
});
after(async () => {
  await desktop?.stop();
  await relay?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

const SESSION = path.join(ROOT, 'tests/cpp/keyring-session.sh');

// Where the window keeps the secrets: without a keyring, sealed in the
// page's own store; on a session with an unlocked keyring, in the keyring
// (read back with the keyring's own client once the window has closed).
const WHERE = [
  {
    name: 'the sealed store of the page, without a keyring',
    start: (env) => launch(desktop, 'kalvira-probe', env),
    sealed: [['chiave_e2e', 'sealed'], ['chiave_locale', 'key:false'], ['token', 'sealed']],
  },
  {
    name: 'the session keyring',
    start: (env) => launch(desktop, SESSION, env, ['keyring', 'sh', '-c',
      '"$0" && printf "kept:%s\\n" "$(secret-tool lookup xdg:schema it.orbelin.kalvira.Credential name token)"',
      path.join(ROOT, 'build', 'kalvira-probe')]),
    sealed: [],
    keptInKeyring: true,
  },
];

for (const where of WHERE) {
  test(`in the window, an old identity moves into ${where.name} and a note reaches the console`, async () => {
    const token = `tok-window-${where.sealed.length}`;
    relay.tokens.add(token);
    const record = {
      url: relay.base,
      token,
      chiave_e2e: relay.key.toString('base64'),
      company_id: relay.companyId,
      installation_id: relay.installationId,
      device_id: '0f0e0d0c-0b0a-4908-8706-050403020100',
      abbinato_il: '2026-01-02T03:04:05.000Z',
    };
    const script = path.join(dir, 'company-probe.js');
    await writeFile(script, `(${companyProbe})(${JSON.stringify(record)});\n`);
    const received = relay.received.length;
    const app = where.start({ ...desktop.env, KALVIRA_PROBE_SCRIPT: script });
    const line = await waitFor('the company report', () => {
      if (app.exited) throw new Error(`probe exited: ${JSON.stringify(app.exited)} ${app.stderr}`);
      return app.lines.find((l) => l.includes('"company"'));
    }, 120000);
    const report = JSON.parse(line);
    assert.equal(report.error, undefined, line);
    assert.equal(report.paired, true);
    assert.equal(report.delivered, 1);
    const { token: _token, chiave_e2e: _key, ...publicFields } = record;
    assert.deepEqual(report.stored, publicFields);
    assert.deepEqual(report.sealed, where.sealed);
    assert.equal(relay.received.length, received + 1);
    const envelope = relay.open(relay.received.at(-1).intent);
    assert.deepEqual(envelope.payload, { text: 'dal desktop' });
    assert.equal(envelope.device_id, record.device_id);
    await closeWindow(desktop, await findWindow(desktop));
    assert.equal((await app.exit).code, 0, app.stderr);
    if (where.keptInKeyring) assert.ok(app.lines.includes(`kept:${token}`), app.lines.join('\n'));
    assert.ok(!app.stderr.includes(token), 'the token in the error output');
  });
}

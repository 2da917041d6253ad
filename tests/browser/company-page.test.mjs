// The company page against a substitute relay and console on loopback: the
// page's own script, bundled with a test deployment (pairing label and
// relay address), pairs, queues and delivers; the console side opens what
// arrives with node's crypto.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { codeImage, codeVideo } from './capture-fixture.mjs';
import { companyPageFiles, COMPANY_SCRIPT } from '../../tools/web/company-page.mjs';
import { deploymentSettings } from '../../tools/web/deployment.mjs';
import { CHROMIUM_ARGS, launchBrowser, newIsolatedContext, ROOT, startDevServer } from './harness.mjs';
import { consoleSeal, consolePairingKey, startCompanyRelay, TEST_PAIRING_LABEL } from './company-relay.mjs';

const COMPANY_PATH = '/app/kvr-d9e4c1/azienda/index.html';
const env = {};

before(async () => {
  env.relay = await startCompanyRelay();
  env.server = await startDevServer();
  env.browser = await launchBrowser();
  const settings = { ...deploymentSettings({}), relayUrl: env.relay.base, pairingLabel: TEST_PAIRING_LABEL };
  const files = await companyPageFiles(ROOT, { __KALVIRA_DEPLOYMENT__: JSON.stringify(settings) });
  env.script = Buffer.from(files.get(COMPANY_SCRIPT));
});

after(async () => {
  await env.browser?.close();
  await env.server?.stop();
  await env.relay?.stop();
});

async function openCompany({ initScript, browser = env.browser, camera = false } = {}) {
  const context = await newIsolatedContext(browser, {
    routes: [[`${env.server.origin}/app/kvr-d9e4c1/${COMPANY_SCRIPT}`, (route) => route.fulfill({ contentType: 'text/javascript', body: env.script })]],
  });
  if (initScript) await context.addInitScript(initScript);
  if (camera) await context.grantPermissions(['camera'], { origin: env.server.origin });
  const page = await context.newPage();
  page.pageErrors = [];
  page.on('pageerror', (err) => page.pageErrors.push(err));
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(env.server.url(COMPANY_PATH));
  await page.waitForFunction(() => performance.getEntriesByName('azienda-ready').length > 0);
  return { context, page };
}

async function withCompany(body, options) {
  const { context, page } = await openCompany(options);
  try {
    await body(page, context);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
}

async function until(check, what) {
  for (let i = 0; i < 500; i += 1) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  assert.fail(`never happened: ${what}`);
}

async function pairByHand(page, code) {
  await page.click('#az-manual summary');
  await page.fill('#az-code', code);
  await page.click('#az-pair');
  await page.waitForFunction(() => document.getElementById('az-pair-msg').textContent !== 'Abbinamento in corso…');
  return page.textContent('#az-pair-msg');
}

async function pairedPage(page) {
  assert.equal(await pairByHand(page, env.relay.offerPairing()), 'Telefono abbinato.');
  await page.waitForSelector('#az-send:not([hidden])');
  // Pairing starts a delivery of its own; a test's items wait for it to end.
  await page.evaluate(() => OrbelinAzienda.sincronizza());
}

const queueStates = (page) => page.evaluate(async () => (await OrbelinAzienda.coda())
  .map((item) => [item.envelope.payload.text ?? item.envelope.type, item.stato, item.tentativi]));

// Everything a script of the page, or a person looking at it, could read
// without the secret store's key.
const visibleToPage = (page) => page.evaluate(() => JSON.stringify([
  document.body.innerText,
  document.documentElement.outerHTML,
  Object.entries(localStorage),
  Object.entries(sessionStorage),
]));

function assertNoSecrets(text, secrets) {
  for (const secret of secrets) assert.equal(text.includes(secret), false, 'a secret reached the page or Web Storage');
}

const newReceived = (from) => env.relay.received.slice(from);

describe('pairing', () => {
  test('without a camera the reader says so and points to the code typed by hand', async () => {
    await withCompany(async (page) => {
      await page.click('#az-camera');
      await page.waitForFunction(() => document.getElementById('az-pair-msg').textContent !== '');
      assert.match(await page.textContent('#az-pair-msg'), /^Camera non disponibile \(.+\): apri “Inserisci il codice a mano” qui sotto\.$/);
      assert.equal(await page.textContent('#az-camera'), 'Inquadra il QR della console');
      assert.equal(await page.isHidden('#az-reader'), true);
    });
  });

  test('a code padded by spaces pairs; token and key stay out of the page and Web Storage', async () => {
    await withCompany(async (page) => {
      assert.equal(await page.inputValue('#az-relay'), env.relay.base);
      const code = env.relay.offerPairing();
      assert.equal(await pairByHand(page, `  ${code}  `), 'Telefono abbinato.');
      assert.equal(env.relay.pairingRequests.at(-1).code, code);
      await page.waitForSelector('#az-queue-card:not([hidden])');
      assert.match(await page.textContent('#az-paired-at'), /^Abbinato il \d\d\/\d\d\/\d{4} \d\d:\d\d\. /);
      const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('orbelin_azienda_identita_v1')));
      assert.deepEqual(Object.keys(stored).sort(), ['abbinato_il', 'company_id', 'device_id', 'installation_id', 'url']);
      assert.equal(stored.url, env.relay.base);
      assert.deepEqual(await page.evaluate(() => OrbelinAzienda.identita()), stored);
      const token = [...env.relay.tokens].at(-1);
      assertNoSecrets(await visibleToPage(page), [token, env.relay.key.toString('base64')]);
    });
  });

  test('the QR shown by the console pairs the device on its own', async () => {
    const code = 'QR12-AB34-CD56-EF78-GH90-JK12';
    env.relay.offerPairing({ code });
    const { symbol } = await codeImage(JSON.stringify({ codice: code, url: env.relay.base }), 'QRCode');
    const dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-company-'));
    const video = path.join(dir, 'pairing.y4m');
    await codeVideo(video, symbol, { module: 4 });
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: [...CHROMIUM_ARGS, '--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${video}`],
    });
    try {
      await withCompany(async (page) => {
        // Only the address in the QR leads to the relay.
        await page.evaluate(() => { document.getElementById('az-relay').value = 'https://relay.invalid/api'; });
        await page.click('#az-camera');
        await page.waitForFunction(() => document.getElementById('az-pair-msg').textContent === 'Telefono abbinato.');
        assert.equal(await page.inputValue('#az-code'), '');
        assert.equal(await page.textContent('#az-camera'), 'Inquadra il QR della console');
        assert.equal(await page.isHidden('#az-reader'), true);
        assert.equal(env.relay.pairingRequests.at(-1).code, code);
        await page.waitForSelector('#az-send:not([hidden])');
      }, { browser, camera: true });
    } finally {
      await browser.close();
      await rm(dir, { recursive: true, force: true });
    }
  });

  test('bad pairings say why, store nothing and leave the device unpaired', async () => {
    const { relay } = env;
    const rows = [
      ['an unknown code', () => 'ZZZZ-0000-ZZZZ-0000-ZZZZ-0000', 'codice_non_valido'],
      ['an expired code', () => relay.offerPairing({ expired: true }), 'codice_scaduto'],
      ['a bundle sealed under another label', () => relay.offerPairing({ sealed: consoleSeal(consolePairingKey('another-label-000000000\n', 'x'), relay.bundle()) }), 'busta_alterata_o_chiave_errata'],
      ['a tampered bundle', () => relay.offerPairing({ tamper: true }), 'busta_alterata_o_chiave_errata'],
      ['a bundle with a short key', () => relay.offerPairing({ bundle: relay.bundle({ chiave_e2e: Buffer.alloc(16).toString('base64') }) }), 'chiave_e2e_deve_essere_32_byte'],
      ['a bundle whose relay is plain http elsewhere', () => relay.offerPairing({ bundle: relay.bundle({ url: 'http://relay.example/api' }) }), 'url_relay_non_valido'],
    ];
    await withCompany(async (page) => {
      await page.click('#az-manual summary');
      await page.click('#az-pair');
      assert.equal(await page.textContent('#az-pair-msg'), 'Inserisci il codice pairing.');
      for (const [label, offer, expected] of rows) {
        await page.fill('#az-code', offer());
        await page.click('#az-pair');
        await page.waitForFunction(() => document.getElementById('az-pair-msg').textContent !== 'Abbinamento in corso…');
        assert.equal(await page.textContent('#az-pair-msg'), `Non riuscito: ${expected}. Controlla codice e scadenza.`, label);
        assert.equal(await page.evaluate(() => localStorage.getItem('orbelin_azienda_identita_v1')), null, label);
        assert.equal(await page.evaluate(() => OrbelinAzienda.abbinato()), false, label);
        assert.equal(await page.isHidden('#az-send'), true, label);
      }
    });
  });
});

// A small real image, and one far too large to go: a PNG is read by the
// page's decoder; the large file is no image it can shrink.
const PNG_1PX = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

describe('delivery', () => {
  test('a note and a photo reach the console, which opens them to the same bytes', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      const from = env.relay.received.length;
      await page.fill('#az-reference', 'INT-2026-0042');
      await page.fill('#az-note', '  Pompa di scarico bloccata: sostituita girante <b>\n');
      await page.click('#az-send-note');
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent === 'Appunto in coda.');
      assert.equal(await page.inputValue('#az-note'), '');
      await page.setInputFiles('#az-photo-file', { name: 'targa.png', mimeType: 'image/png', buffer: PNG_1PX });
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent === 'Foto in coda.');
      await until(() => newReceived(from).length === 2, 'both items delivered');
      const [note, photo] = newReceived(from);
      const identity = await page.evaluate(() => OrbelinAzienda.identita());

      assert.deepEqual(note.fields, ['id', 'verso', 'intent']);
      assert.equal(note.verso, 'a_pc');
      const noteEnvelope = env.relay.open(note.intent);
      assert.deepEqual(Object.keys(noteEnvelope), ['schema_version', 'event_id', 'company_id', 'installation_id', 'device_id', 'actor_id', 'vertical', 'type', 'occurred_at', 'payload', 'entity']);
      assert.deepEqual(noteEnvelope.payload, { text: 'Pompa di scarico bloccata: sostituita girante <b>' });
      assert.deepEqual(noteEnvelope.entity, { type: 'intervention', external_id: 'INT-2026-0042' });
      assert.equal(noteEnvelope.company_id, env.relay.companyId);
      assert.equal(noteEnvelope.device_id, identity.device_id);
      assert.equal(noteEnvelope.vertical, 'kalvira');

      assert.deepEqual(photo.fields, ['id', 'verso', 'intent', 'blob']);
      assert.equal(photo.blob.name, photo.id);
      assert.equal(photo.blob.type, 'image/png');
      assert.deepEqual(photo.blob.bytes, PNG_1PX);
      const photoEnvelope = env.relay.open(photo.intent);
      assert.equal(photoEnvelope.type, 'photo.created');
      assert.deepEqual(photoEnvelope.payload, {});
      const [attachment] = photoEnvelope.attachments;
      assert.equal(attachment.size, PNG_1PX.length);
      assert.equal(attachment.sha256, createHash('sha256').update(photo.blob.bytes).digest('hex'));

      // The console refuses an envelope altered on the way.
      const altered = Buffer.from(note.intent, 'base64');
      altered[30] ^= 1;
      assert.throws(() => env.relay.open(altered.toString('base64')));

      await page.waitForFunction(() => [...document.querySelectorAll('#az-queue li')].map((li) => li.innerText).join('|').split('inviato').length === 3);
      const rows = await page.$$eval('#az-queue li', (lis) => lis.map((li) => [...li.children].map((c) => c.textContent)));
      assert.deepEqual(rows.map(([kind, , chip]) => [kind, chip]), [['Foto', 'inviato'], ['Appunto', 'inviato']]);
      assert.match(rows[0][1], /^\d\d:\d\d$/);
    });
  });

  test('a voice note is recorded, the microphone released, and the recording reaches the console', async () => {
    // The microphone is a tone made in the page; MediaRecorder records it as it would a voice.
    const microphone = `
      window.__micTracks = [];
      navigator.mediaDevices.getUserMedia = async () => {
        const audio = new AudioContext();
        const tone = audio.createOscillator();
        const out = audio.createMediaStreamDestination();
        tone.connect(out);
        tone.start();
        window.__micTracks.push(...out.stream.getTracks());
        return out.stream;
      };`;
    await withCompany(async (page) => {
      await pairedPage(page);
      const from = env.relay.received.length;
      await page.click('#az-voice');
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent === 'Registrazione in corso…');
      assert.equal(await page.textContent('#az-voice'), 'Ferma e metti in coda');
      await page.waitForFunction(() => window.__micTracks.length > 0 && window.__micTracks[0].readyState === 'live');
      await page.click('#az-voice');
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent === 'Nota vocale in coda.');
      assert.equal(await page.textContent('#az-voice'), 'Registra nota vocale');
      assert.equal(await page.evaluate(() => window.__micTracks.every((track) => track.readyState === 'ended')), true);
      await until(() => newReceived(from).length === 1, 'the voice note delivered');
      const [voice] = newReceived(from);
      const envelope = env.relay.open(voice.intent);
      assert.equal(envelope.type, 'note.voice.created');
      assert.match(voice.blob.type, /^audio\//);
      assert.equal(envelope.attachments[0].mime_type, voice.blob.type);
      assert.equal(envelope.attachments[0].size, voice.blob.bytes.length);
      assert.equal(envelope.attachments[0].sha256, createHash('sha256').update(voice.blob.bytes).digest('hex'));
    }, { initScript: microphone });
  });

  test('without a microphone the page says so and queues nothing', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      const before = await queueStates(page);
      await page.click('#az-voice');
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent.startsWith('Microfono'));
      assert.equal(await page.textContent('#az-send-msg'), 'Microfono non disponibile: Permission denied');
      assert.deepEqual(await queueStates(page), before);
    }, { initScript: "navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));" });
  });

  test('offline, items wait in the queue and go out once, in order, when the network returns', async () => {
    await withCompany(async (page, context) => {
      await pairedPage(page);
      const from = env.relay.received.length;
      await context.setOffline(true);
      await page.waitForFunction(() => document.getElementById('az-network').textContent === 'fuori rete');
      for (const text of ['primo', 'secondo', 'terzo']) {
        await page.fill('#az-note', text);
        await page.click('#az-send-note');
        await page.waitForFunction(() => document.getElementById('az-send-msg').textContent === 'Appunto in coda.');
      }
      await page.click('#az-sync');
      await page.waitForFunction(() => document.getElementById('az-sync-msg').textContent.startsWith('Consegna sospesa'));
      assert.equal(await page.textContent('#az-sync-msg'), 'Consegna sospesa (0 consegnati): riprova quando torni in rete.');
      assert.deepEqual(newReceived(from), []);
      assert.deepEqual((await queueStates(page)).map(([text, state]) => [text, state]), [['primo', 'in_attesa'], ['secondo', 'in_attesa'], ['terzo', 'in_attesa']]);
      await context.setOffline(false);
      await until(() => newReceived(from).length === 3, 'the three notes delivered');
      await page.waitForFunction(() => document.getElementById('az-network').textContent === 'in rete');
      assert.deepEqual(newReceived(from).map((entry) => env.relay.open(entry.intent).payload.text), ['primo', 'secondo', 'terzo']);
      await until(async () => (await queueStates(page)).every(([, state]) => state === 'inviato'), 'all marked delivered');
      await page.click('#az-sync');
      await page.waitForFunction(() => document.getElementById('az-sync-msg').textContent === 'Niente da consegnare.');
      assert.equal(newReceived(from).length, 3);
    });
  });

  test('a refused or unanswered delivery keeps the queue whole: nothing lost, nothing twice', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      const token = [...env.relay.tokens].at(-1);
      for (const answer of [401, 409, 413, 500, 'hang', 'lose']) {
        const from = env.relay.received.length;
        await page.evaluate(async (label) => {
          await OrbelinAzienda.inviaNota(`${label} a`);
          await OrbelinAzienda.inviaNota(`${label} b`);
        }, String(answer));
        if (typeof answer === 'number') env.relay.nextAnswers = [answer];
        else env.relay.dropDeliveries = answer;
        const failure = await page.evaluate(() => OrbelinAzienda.sincronizza().then(() => null, (err) => [err.message, err.consegnati]));
        env.relay.dropDeliveries = null;
        assert.equal(failure[1], 0, String(answer));
        assert.match(failure[0], /^invio_sospeso: \S+$/, String(answer));
        const waiting = (await queueStates(page)).filter(([, state]) => state === 'in_attesa');
        assert.deepEqual(waiting, [[`${answer} a`, 'in_attesa', 1], [`${answer} b`, 'in_attesa', 0]], String(answer));
        assert.equal(await page.evaluate(() => OrbelinAzienda.sincronizza()), 2, String(answer));
        assert.deepEqual(newReceived(from).map((entry) => env.relay.open(entry.intent).payload.text), [`${answer} a`, `${answer} b`], String(answer));
      }
      assertNoSecrets(await visibleToPage(page), [token, env.relay.key.toString('base64')]);
    });
  });

  test('three waiting items whose second is refused: the first goes, the rest wait', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      await page.evaluate(async () => {
        for (const text of ['uno', 'due', 'tre']) await OrbelinAzienda.inviaNota(text);
      });
      env.relay.nextAnswers = [undefined, 500];
      await page.click('#az-sync');
      await page.waitForFunction(() => document.getElementById('az-sync-msg').textContent.startsWith('Consegna sospesa'));
      assert.equal(await page.textContent('#az-sync-msg'), 'Consegna sospesa (1 consegnati): riprova quando torni in rete.');
      assert.deepEqual(await queueStates(page), [['uno', 'inviato', 0], ['due', 'in_attesa', 1], ['tre', 'in_attesa', 0]]);
    });
  });

  test('a file too large to send is refused at once and the queue is left as it was', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      const before = await queueStates(page);
      // Made in the page: 30 MB through the browser's protocol would take long.
      await page.evaluate(() => {
        const input = document.getElementById('az-photo-file');
        const files = new DataTransfer();
        files.items.add(new File([new Uint8Array(30 * 1024 * 1024).fill(0xab)], 'enorme.jpg', { type: 'image/jpeg' }));
        input.files = files.files;
        input.dispatchEvent(new Event('change'));
      });
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent.startsWith('File troppo grande'));
      assert.equal(await page.textContent('#az-send-msg'), "File troppo grande per l'invio (massimo 20 MB).");
      assert.deepEqual(await queueStates(page), before);
    });
  });

  test('a device out of space keeps the note in the text area and says so', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      const before = await queueStates(page);
      await page.evaluate(() => {
        IDBObjectStore.prototype.add = () => { throw new DOMException('full', 'QuotaExceededError'); };
      });
      await page.fill('#az-note', 'da non perdere');
      await page.click('#az-send-note');
      await page.waitForFunction(() => document.getElementById('az-send-msg').textContent.startsWith('Spazio'));
      assert.equal(await page.textContent('#az-send-msg'), 'Spazio esaurito sul dispositivo: libera spazio e riprova. Niente è andato perso.');
      assert.equal(await page.inputValue('#az-note'), 'da non perdere');
      assert.deepEqual(await queueStates(page), before);
    });
  });

  test('a large photo is re-encoded at 1600 pixels on its longest side', async () => {
    await withCompany(async (page) => {
      const size = await page.evaluate(async () => {
        const canvas = new OffscreenCanvas(4000, 3000);
        const g = canvas.getContext('2d');
        g.fillStyle = '#3a6';
        g.fillRect(0, 0, 4000, 3000);
        const file = new File([await canvas.convertToBlob({ type: 'image/png' })], 'p.png', { type: 'image/png' });
        const out = await OrbelinAzienda.comprimiImmagine(file);
        const bitmap = await createImageBitmap(out);
        return [out.type, bitmap.width, bitmap.height];
      });
      assert.deepEqual(size, ['image/jpeg', 1600, 1200]);
    });
  });
});

describe('secrets', () => {
  test('an identity that carries its secrets in Web Storage is moved and still delivers', async () => {
    // A token the relay issued to an older client that kept it in Web Storage.
    const token = 'tok-older-client-0001';
    env.relay.tokens.add(token);
    const record = {
      url: env.relay.base,
      token,
      chiave_e2e: env.relay.key.toString('base64'),
      company_id: env.relay.companyId,
      installation_id: env.relay.installationId,
      device_id: '0f0e0d0c-0b0a-4908-8706-050403020100',
      abbinato_il: '2026-01-02T03:04:05.000Z',
    };
    await withCompany(async (page) => {
      await page.waitForSelector('#az-send:not([hidden])');
      const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('orbelin_azienda_identita_v1')));
      const { token: _token, chiave_e2e: _key, ...publicFields } = record;
      assert.deepEqual(stored, publicFields);
      const sealed = await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('orbelin_azienda_segreti');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const all = db.transaction('voci').objectStore('voci');
          const keys = all.getAllKeys();
          const values = all.getAll();
          values.onsuccess = () => {
            const out = keys.result.map((key, i) => {
              const value = values.result[i];
              if (value instanceof CryptoKey) return [key, 'key', value.extractable, value.algorithm.name];
              return [key, 'sealed', btoa(String.fromCharCode(...value.sealed))];
            });
            db.close();
            resolve(out);
          };
        };
      }));
      assert.deepEqual(sealed.map(([name, kind]) => [name, kind]).sort(), [['chiave_e2e', 'sealed'], ['chiave_locale', 'key'], ['token', 'sealed']]);
      assert.deepEqual(sealed.find(([name]) => name === 'chiave_locale').slice(2), [false, 'AES-GCM']);
      assertNoSecrets(JSON.stringify(sealed), [token, record.chiave_e2e, Buffer.from(token).toString('base64')]);
      const from = env.relay.received.length;
      await page.evaluate(() => OrbelinAzienda.inviaNota('dopo il trasloco'));
      assert.equal(await page.evaluate(() => OrbelinAzienda.sincronizza()), 1);
      assert.equal(env.relay.open(newReceived(from)[0].intent).device_id, record.device_id);
    }, { initScript: `localStorage.setItem('orbelin_azienda_identita_v1', ${JSON.stringify(JSON.stringify(record))})` });
  });

  test('deactivating forgets the identity and its secrets, keeps the queue and tells the relay nothing', async () => {
    await withCompany(async (page) => {
      await pairedPage(page);
      await page.evaluate(() => OrbelinAzienda.inviaNota('resta in coda'));
      const queued = await queueStates(page);
      const seen = env.relay.attempts.length + env.relay.pairingRequests.length;
      await page.click('#az-unpair');
      await page.waitForSelector('#az-pairing:not([hidden])');
      assert.equal(await page.isHidden('#az-send'), true);
      assert.equal(await page.evaluate(() => localStorage.getItem('orbelin_azienda_identita_v1')), null);
      const left = await page.evaluate(() => new Promise((resolve) => {
        const open = indexedDB.open('orbelin_azienda_segreti');
        open.onsuccess = () => {
          const count = open.result.transaction('voci').objectStore('voci').count();
          count.onsuccess = () => { open.result.close(); resolve(count.result); };
        };
      }));
      assert.equal(left, 0);
      assert.deepEqual(await queueStates(page), queued);
      await assert.rejects(page.evaluate(() => OrbelinAzienda.sincronizza()), /non_abbinato/);
      assert.equal(env.relay.attempts.length + env.relay.pairingRequests.length, seen);
    });
  });
});

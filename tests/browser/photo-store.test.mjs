// The photo store in IndexedDB, driven through the page's own functions:
// replacing, reading back, deleting, and telling a full store from other
// write failures.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startDevServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// A fresh profile per test, so that no photo leaks from one to the next.
async function withApp(run) {
  const context = await newIsolatedContext(browser);
  try {
    const page = await openApp(context, server);
    await run(page, context);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
}

// What the store holds under an id, read straight from the database.
function storedRecord(page, id) {
  return page.evaluate(async (key) => {
    const db = await window.openDB();
    const record = await new Promise((resolve, reject) => {
      const request = db.transaction('photos').objectStore('photos').get(key);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    if (!record) return null;
    return { keys: Object.keys(record).sort(), id: record.id, ts: record.ts, isBlob: record.blob instanceof Blob };
  }, id);
}

test('start-up opens kalvira_db v1 with the photos store, and keeps one connection', async () => {
  await withApp(async (page) => {
    const db = await page.evaluate(async () => {
      const first = await window.openDB();
      const again = await Promise.all([window.openDB(), window.openDB()]);
      const store = first.transaction('photos').objectStore('photos');
      return {
        name: first.name,
        version: first.version,
        stores: [...first.objectStoreNames],
        keyPath: store.keyPath,
        same: again.every((db) => db === first),
      };
    });
    assert.deepEqual(db, { name: 'kalvira_db', version: 1, stores: ['photos'], keyPath: 'id', same: true });
  });
});

test('a photo round-trips byte for byte; saving the same id replaces it', async () => {
  await withApp(async (page) => {
    const before = Date.now();
    const result = await page.evaluate(async () => {
      const id = window.createPhotoId();
      const jpeg = (...bytes) => new Blob([new Uint8Array(bytes)], { type: 'image/jpeg' });
      await window.savePhoto(id, jpeg(0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01));
      await window.savePhoto(id, jpeg(0xff, 0xd8, 0x00, 0x7f, 0x80, 0xff, 0xd9));
      const blob = await window.getPhoto(id);
      return {
        id,
        isBlob: blob instanceof Blob,
        type: blob.type,
        bytes: [...new Uint8Array(await blob.arrayBuffer())],
      };
    });
    const { id, ...photo } = result;
    assert.deepEqual(photo, { isBlob: true, type: 'image/jpeg', bytes: [0xff, 0xd8, 0x00, 0x7f, 0x80, 0xff, 0xd9] });
    const record = await storedRecord(page, id);
    assert.deepEqual(record.keys, ['blob', 'id', 'ts']);
    assert.ok(record.isBlob);
    assert.ok(record.ts >= before && record.ts <= Date.now(), `ts ${record.ts}`);
  });
});

test('photos outlive the page: a reload reads them back', async () => {
  await withApp(async (page) => {
    await page.evaluate(() => window.savePhoto('photo_1_keep', new Blob(['kept'], { type: 'image/jpeg' })));
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('screens-ready').length > 0);
    const text = await page.evaluate(async () => (await window.getPhoto('photo_1_keep'))?.text());
    assert.equal(text, 'kept');
  });
});

test('missing ids: reading gives null, deleting is no error; delete removes only the listed ids', async () => {
  await withApp(async (page) => {
    const result = await page.evaluate(async () => {
      const ids = ['photo_1_aaaaaa', 'photo_2_bbbbbb', 'photo_3_cccccc'];
      for (const id of ids) await window.savePhoto(id, new Blob([id], { type: 'image/jpeg' }));
      const outcomes = {};
      const settle = async (label, work) => {
        try {
          outcomes[label] = { value: (await work()) ?? null };
        } catch (err) {
          outcomes[label] = { error: err?.name ?? String(err) };
        }
      };
      await settle('read missing', () => window.getPhoto('photo_0_none'));
      await settle('delete missing', () => window.deletePhotos(['photo_0_none']));
      await settle('delete nothing', () => window.deletePhotos([]));
      await settle('delete two and a missing one', () => window.deletePhotos(['photo_1_aaaaaa', 'photo_0_none', 'photo_3_cccccc']));
      const left = {};
      for (const id of ids) left[id] = (await (await window.getPhoto(id))?.text()) ?? null;
      return { outcomes, left };
    });
    assert.deepEqual(result.outcomes, {
      'read missing': { value: null },
      'delete missing': { value: null },
      'delete nothing': { value: null },
      'delete two and a missing one': { value: null },
    });
    assert.deepEqual(result.left, { photo_1_aaaaaa: null, photo_2_bbbbbb: 'photo_2_bbbbbb', photo_3_cccccc: null });
  });
});

test('a failed write is reported; a full store is told apart from other failures', async () => {
  await withApp(async (page, context) => {
    const attempt = (id, size) => page.evaluate(async ([key, bytes]) => {
      const blob = new Blob([new Uint8Array(bytes).map((_, i) => (i * 7919) % 251)], { type: 'image/jpeg' });
      try {
        await window.savePhoto(key ?? undefined, blob);
        return (await window.getPhoto(key)) ? 'saved' : 'lost';
      } catch (err) {
        return `${err?.name}, full: ${window.isPhotoStoreFull(err)}`;
      }
    }, [id, size]);
    const cdp = await context.newCDPSession(page);
    // Leave the origin far less room than one compressed photo.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: server.origin, quotaSize: 64 * 1024 });
    assert.equal(await attempt('photo_1_big', 2 * 1024 * 1024), 'QuotaExceededError, full: true');
    assert.equal(await attempt(null, 16), 'DataError, full: false');
    // Room again: the same connection goes on working.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: server.origin });
    assert.equal(await attempt('photo_1_big', 2 * 1024 * 1024), 'saved');
  });
});

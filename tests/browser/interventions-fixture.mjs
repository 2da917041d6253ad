// What the closing form, history and backup tests share: images made on
// the spot, the notices a step shows, and reads of the page's two stores.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { crc32, deflateSync } from 'node:zlib';

// An uncompressed 24-bit BMP: its file size is known in advance, which is
// what the size limit is about.
export function makeBmp(width, height) {
  const rowSize = Math.ceil((width * 3) / 4) * 4;
  const size = 54 + rowSize * height;
  const buf = Buffer.alloc(size);
  buf.fill(0x80, 54);
  buf.write('BM', 0, 'latin1');
  buf.writeUInt32LE(size, 2);
  buf.writeUInt32LE(54, 10);
  buf.writeUInt32LE(40, 14);
  buf.writeInt32LE(width, 18);
  buf.writeInt32LE(height, 22);
  buf.writeUInt16LE(1, 26);
  buf.writeUInt16LE(24, 28);
  buf.writeUInt32LE(rowSize * height, 34);
  return buf;
}

function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An RGB PNG: a soft gradient, or noise (which no encoder can shrink much).
export function makePng(width, height, { noise = false } = {}) {
  const rowSize = 1 + width * 3;
  const raw = Buffer.alloc(rowSize * height);
  let seed = 12345;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const at = y * rowSize + 1 + x * 3;
      if (noise) {
        for (let c = 0; c < 3; c += 1) {
          seed = (seed * 1103515245 + 12345) & 0x7fffffff;
          raw[at + c] = seed >> 16;
        }
      } else {
        raw[at] = (x * 255) / width;
        raw[at + 1] = (y * 255) / height;
        raw[at + 2] = 96;
      }
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', deflateSync(raw)),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

// Starts collecting every text the notice shows from now on.
export function recordToasts(page) {
  return page.evaluate(() => {
    window.__toasts = [];
    const el = document.getElementById('toast');
    new MutationObserver(() => {
      if (el.classList.contains('show')) window.__toasts.push(el.textContent);
    }).observe(el, { childList: true, characterData: true, subtree: true, attributes: true });
  });
}

// The distinct notices seen since recordToasts, in order.
export async function toastsSeen(page) {
  const seen = await page.evaluate(() => window.__toasts);
  return seen.filter((text, i) => seen.indexOf(text) === i);
}

export function waitForToast(page, text) {
  return page.waitForFunction(
    (expected) => document.getElementById('toast').textContent === expected,
    text,
  );
}

export function storedInterventi(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('kalvira_interventi') ?? 'null'));
}

export function storedCases(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('kalvira_anonymous_cases') ?? 'null'));
}

// Every photo in the store: id → {type, bytes as Base64}.
export function storedPhotos(page) {
  return page.evaluate(async () => {
    const db = await window.openDB();
    const records = await new Promise((resolve, reject) => {
      const request = db.transaction('photos').objectStore('photos').getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const out = {};
    for (const { id, blob } of records) {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      out[id] = { type: blob.type, base64: btoa(binary) };
    }
    return out;
  });
}

// Writes records, cases and photos (id → {type, base64}) as the page would
// have kept them.
export function seedStores(page, { interventi = [], cases = null, photos = {} } = {}) {
  return page.evaluate(async ({ list, caseList, images }) => {
    localStorage.setItem('kalvira_interventi', JSON.stringify(list));
    if (caseList) localStorage.setItem('kalvira_anonymous_cases', JSON.stringify(caseList));
    for (const [id, { type, base64 }] of Object.entries(images)) {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      await window.savePhoto(id, new Blob([bytes], { type }));
    }
  }, { list: interventi, caseList: cases, images: photos });
}

export function activeScreen(page) {
  return page.evaluate(() => document.querySelector('.screen.active')?.id);
}

let pickDir = null;

// Files handed to a picker by path: large ones go through far quicker than
// as buffers sent over the browser connection. They go when the run ends.
export function writeFiles(files) {
  if (!pickDir) {
    pickDir = mkdtempSync(path.join(tmpdir(), 'kalvira-pick-'));
    const made = pickDir;
    process.on('exit', () => rmSync(made, { recursive: true, force: true }));
  }
  const dir = mkdtempSync(path.join(pickDir, 'pick-'));
  return files.map(({ name, buffer }) => {
    const file = path.join(dir, name);
    writeFileSync(file, buffer);
    return file;
  });
}

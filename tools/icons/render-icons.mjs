// Renders the application logo (content/assets/icon.svg) into the PNG and ICO
// files of the asset tree. Run by hand after changing the logo; the results
// are committed.
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const svg = await readFile(path.join(ROOT, 'content/assets/icon.svg'), 'utf8');

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const page = await browser.newPage();

async function render(size, { padding = 0, background = 'transparent' } = {}) {
  await page.setViewportSize({ width: size, height: size });
  const inner = size - 2 * padding;
  await page.setContent(`<html><body style="margin:0;background:${background}">
    <img style="display:block;margin:${padding}px;width:${inner}px;height:${inner}px"
         src="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}"></body></html>`);
  return page.screenshot({ omitBackground: background === 'transparent', type: 'png' });
}

// An ICO whose images are stored as PNG (width/height 0 mean 256).
function ico(images) {
  const header = Buffer.alloc(6 + 16 * images.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(images.length, 4);
  let offset = header.length;
  images.forEach(({ size, png }, i) => {
    const at = 6 + 16 * i;
    header.writeUInt8(size >= 256 ? 0 : size, at);
    header.writeUInt8(size >= 256 ? 0 : size, at + 1);
    header.writeUInt16LE(1, at + 4);
    header.writeUInt16LE(32, at + 6);
    header.writeUInt32LE(png.length, at + 8);
    header.writeUInt32LE(offset, at + 12);
    offset += png.length;
  });
  return Buffer.concat([header, ...images.map((i) => i.png)]);
}

const out = (rel) => path.join(ROOT, 'content', rel);
await writeFile(out('logo_kalvira.png'), await render(1024));
await writeFile(out('assets/icon-192.png'), await render(192));
await writeFile(out('assets/icon-512.png'), await render(512));
await writeFile(out('assets/icon-maskable-512.png'), await render(512, { padding: 52, background: '#0a0f1a' }));
const sizes = [16, 32, 48, 256];
const images = [];
for (const size of sizes) images.push({ size, png: await render(size) });
await writeFile(out('logo_kalvira.ico'), ico(images));
await browser.close();
console.log('icons written');

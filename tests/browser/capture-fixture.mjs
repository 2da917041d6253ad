// Pictures for the photo-reading tests, made by the tests themselves: codes
// from ZXing's writer (the same library family the page reads with), a
// nameplate drawn on a canvas in the page, and a camera video file for
// Chromium's fake camera.
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { prepareZXingModule, writeBarcode } from 'zxing-wasm/writer';
import { ROOT } from './harness.mjs';

let writerReady = null;

// The writer's compiled module is read from node_modules: left to itself it
// would fetch it from a CDN.
async function writer() {
  writerReady ??= readFile(path.join(ROOT, 'node_modules/zxing-wasm/dist/writer/zxing_writer.wasm')).then((wasm) => {
    prepareZXingModule({ overrides: { wasmBinary: wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength) } });
  });
  return writerReady;
}

// A code as a PNG (base64, for page.evaluate) and as its module matrix
// (0 dark, 255 light, no quiet zone). format: ZXing's name ('QRCode',
// 'Code128', 'EAN13', 'DataMatrix', ...); scale: pixels per module.
export async function codeImage(text, format, scale = 4) {
  await writer();
  const drawn = await writeBarcode(text, { format, scale });
  if (drawn.error) throw new Error(`cannot write ${format} ${text}: ${drawn.error}`);
  const plain = await writeBarcode(text, { format, scale: 1, addQuietZones: false });
  return {
    png: Buffer.from(await drawn.image.arrayBuffer()).toString('base64'),
    symbol: { width: plain.symbol.width, height: plain.symbol.height, data: plain.symbol.data },
  };
}

// A short Y4M video (I420) of a code on a light wall, for Chromium's
// --use-file-for-fake-video-capture: the code sits in the middle of the
// frame, `module` pixels per module.
export async function codeVideo(file, symbol, { width = 640, height = 480, module = 5, frames = 2 } = {}) {
  const luma = Buffer.alloc(width * height, 200);
  const left = Math.round((width - symbol.width * module) / 2);
  const top = Math.round((height - symbol.height * module) / 2);
  for (let y = 0; y < symbol.height * module; y += 1) {
    for (let x = 0; x < symbol.width * module; x += 1) {
      const dark = symbol.data[Math.floor(y / module) * symbol.width + Math.floor(x / module)] < 128;
      luma[(top + y) * width + left + x] = dark ? 20 : 235;
    }
  }
  const chroma = Buffer.alloc((width / 2) * (height / 2), 128);
  const frame = Buffer.concat([Buffer.from('FRAME\n'), luma, chroma, chroma]);
  const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F10:1 Ip A1:1 C420jpeg\n`);
  await writeFile(file, Buffer.concat([header, ...Array(frames).fill(frame)]));
}

// Runs in the page: a photo-like picture (PNG or JPEG Blob): a slightly
// uneven background (light unless `background` gives two colours), filled
// boxes (a display's glass, a label), text lines (dark unless given a
// colour) and code images (base64 PNG) placed at the given spots.
export async function drawPhoto({ width, height, background = ['#eeebe4', '#d9d6cf'], boxes = [], lines = [], codes = [], type = 'image/png' }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d');
  const shade = g.createLinearGradient(0, 0, width, height);
  shade.addColorStop(0, background[0]);
  shade.addColorStop(1, background[1]);
  g.fillStyle = shade;
  g.fillRect(0, 0, width, height);
  for (const box of boxes) {
    g.fillStyle = box.fill;
    g.fillRect(box.x, box.y, box.width, box.height);
  }
  for (const { text, x, y, size, bold, color = '#1c1c1c' } of lines) {
    g.fillStyle = color;
    g.font = `${bold ? 'bold ' : ''}${size}px "DejaVu Sans", sans-serif`;
    g.fillText(text, x, y);
  }
  for (const { png, x, y, scale = 1 } of codes) {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    g.imageSmoothingEnabled = false;
    g.drawImage(bitmap, x, y, bitmap.width * scale, bitmap.height * scale);
    bitmap.close();
  }
  return new Promise((resolve) => canvas.toBlob(resolve, type, 0.92));
}

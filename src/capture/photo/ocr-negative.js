// Displays show light figures on dark glass; the OCR engine looks for dark
// text on a light page and takes a solid dark area, figures and all, for a
// picture to leave out. A photo with a large dark area is therefore read a
// second time: that area alone, cut out and turned into its negative (dark
// figures on a light ground); the lines this second reading adds are
// appended to the first.
import { createBitmapFromBlob, renderBitmapToCanvas } from '../scanner/barcode-photo.js';

// Pixels sampled to judge the photo, and what counts as a display.
const SAMPLE_SIDE = 64;
const DARK_LUMA = 90;
const DARK_SHARE = 0.2;

const luma = (pixels, i) => 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];

// Share (0 to 1) of the RGBA pixels that are dark.
export function darkShare(pixels) {
  const count = Math.floor(pixels.length / 4);
  if (!count) return 0;
  let dark = 0;
  for (let i = 0; i < count * 4; i += 4) if (luma(pixels, i) < DARK_LUMA) dark += 1;
  return dark / count;
}

// Grey negative in place: light figures on dark glass become dark text on
// a light ground.
export function invertToGrey(pixels) {
  for (let i = 0; i + 3 < pixels.length; i += 4) {
    const value = 255 - Math.round(luma(pixels, i));
    pixels[i] = value;
    pixels[i + 1] = value;
    pixels[i + 2] = value;
  }
  return pixels;
}

// The box (in sample pixels) of the rows and columns that are mostly
// dark, or null when there is none.
export function darkBounds(pixels, width, height) {
  const rowDark = new Array(height).fill(0);
  const colDark = new Array(width).fill(0);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      if (luma(pixels, (y * width + x) * 4) < DARK_LUMA) {
        rowDark[y] += 1;
        colDark[x] += 1;
      }
    }
  }
  const rows = rowDark.map((n, y) => (n > width / 2 ? y : -1)).filter((y) => y >= 0);
  const cols = colDark.map((n, x) => (n > height / 2 ? x : -1)).filter((x) => x >= 0);
  if (!rows.length || !cols.length) return null;
  return { left: cols[0], top: rows[0], right: cols[cols.length - 1] + 1, bottom: rows[rows.length - 1] + 1 };
}

const lineKey = (line) => line.toLowerCase().replace(/\s+/g, ' ').trim();

// The first reading, then every line of the second that it lacks.
export function mergeReadings(first, second) {
  const seen = new Set(String(first ?? '').split('\n').map(lineKey).filter(Boolean));
  const added = String(second ?? '').split('\n').filter((line) => {
    const key = lineKey(line);
    if (!key || seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  return [String(first ?? '').trimEnd(), ...added].filter(Boolean).join('\n');
}

// The dark area of `image` (a Blob or canvas), cut out and turned into its
// negative, as a canvas; null when the photo has no large dark area. Never
// throws: a photo that cannot be decoded here is simply read once.
export async function negativeOfDarkPhoto(image) {
  let bitmap = null;
  try {
    bitmap = image instanceof Blob ? await createBitmapFromBlob(image) : image;
    if (!bitmap) return null;
    const width = bitmap.naturalWidth || bitmap.width;
    const height = bitmap.naturalHeight || bitmap.height;
    if (!width || !height) return null;
    const scale = SAMPLE_SIDE / Math.max(width, height);
    const sample = renderBitmapToCanvas(bitmap, scale);
    const sampled = sample.getContext('2d').getImageData(0, 0, sample.width, sample.height).data;
    if (darkShare(sampled) < DARK_SHARE) return null;
    const box = darkBounds(sampled, sample.width, sample.height);
    if (!box) return null;
    // One sample pixel in from each side, off the glass's frame.
    const left = Math.floor((box.left + 1) / scale);
    const top = Math.floor((box.top + 1) / scale);
    const cropWidth = Math.min(width, Math.ceil((box.right - 1) / scale)) - left;
    const cropHeight = Math.min(height, Math.ceil((box.bottom - 1) / scale)) - top;
    if (cropWidth < 16 || cropHeight < 16) return null;
    const canvas = document.createElement('canvas');
    canvas.width = cropWidth;
    canvas.height = cropHeight;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, left, top, cropWidth, cropHeight, 0, 0, cropWidth, cropHeight);
    const frame = context.getImageData(0, 0, cropWidth, cropHeight);
    invertToGrey(frame.data);
    context.putImageData(frame, 0, 0);
    return canvas;
  } catch {
    return null;
  } finally {
    if (bitmap && bitmap !== image && typeof bitmap.close === 'function') bitmap.close();
  }
}

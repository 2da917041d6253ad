// Barcodes and QR codes in a still photo, read on the device (the platform's
// detector, or ZXing from the asset tree: see code-detector.js).
//
// Contract kept by the packaged decoder:
// - hasBarcodeDetector(): true when a detector (the platform's, or the
//   bundled one) can be used;
// - detectCodesFromPhoto(image): the decoded texts (white space collapsed,
//   at most 240 characters each, no duplicates, in the order first seen);
//   [] when there is no detector, no image or nothing readable. Never throws.
import { sanitizeText } from '../../knowledge/sanitize.js';
import { canDecodeCodes, getCodeDetector } from './code-detector.js';

export const PHOTO_BARCODE_FORMATS = ['qr_code', 'code_128', 'code_39', 'ean_13', 'ean_8', 'itf', 'data_matrix'];
export const PHOTO_CODE_MAX_LENGTH = 240;
// A label that fills only a corner of the photo has modules too small for
// the decoder at the photo's own size; the enlarged pass is tried only when
// the first finds nothing.
export const PHOTO_SCALES = [1, 1.5];

export function hasBarcodeDetector() {
  return canDecodeCodes();
}

// --- pure rules ----------------------------------------------------------------

export function scaledSize(width, height, scale) {
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

export function cleanCodeValue(value) {
  return sanitizeText(value, PHOTO_CODE_MAX_LENGTH);
}

// Appends the non-empty cleaned values of detector results to `into`,
// skipping those already there (first seen keeps its place).
export function collectCodeValues(results, into = []) {
  for (const result of results ?? []) {
    const value = cleanCodeValue(result?.rawValue);
    if (value && !into.includes(value)) into.push(value);
  }
  return into;
}

// --- image handling --------------------------------------------------------------

// Decodes the photo: the platform's bitmap decoder, or else an image
// element loaded from a temporary address (released once it is decoded).
// Null when neither can read it.
export async function createBitmapFromBlob(image) {
  try {
    return await createImageBitmap(image);
  } catch {
    // Some engines decode more formats in an image element than in
    // createImageBitmap.
  }
  if (typeof Blob !== 'function' || !(image instanceof Blob) || typeof Image !== 'function') return null;
  const url = URL.createObjectURL(image);
  try {
    const element = new Image();
    element.src = url;
    await element.decode();
    return element.naturalWidth > 0 && element.naturalHeight > 0 ? element : null;
  } catch {
    return null;
  } finally {
    URL.revokeObjectURL(url);
  }
}

function bitmapSize(bitmap) {
  return {
    width: bitmap.naturalWidth || bitmap.width || 0,
    height: bitmap.naturalHeight || bitmap.height || 0,
  };
}

function newCanvas(width, height) {
  if (typeof document !== 'undefined') {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    return canvas;
  }
  return new OffscreenCanvas(width, height);
}

// The bitmap drawn at `scale` on an off-screen canvas set up for the
// decoder's frequent pixel reads.
export function renderBitmapToCanvas(bitmap, scale) {
  const source = bitmapSize(bitmap);
  const { width, height } = scaledSize(source.width, source.height, scale);
  const canvas = newCanvas(width, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) throw new Error('no 2D canvas');
  context.imageSmoothingQuality = 'high';
  context.drawImage(bitmap, 0, 0, width, height);
  return canvas;
}

// A canvas holds its pixels until it is collected; a photo at 1.5× is
// tens of megabytes, so they are let go at once.
function releaseCanvas(canvas) {
  canvas.width = 0;
  canvas.height = 0;
}

async function detectOn(detector, canvas) {
  try {
    return await detector.detect(canvas);
  } catch {
    return [];
  }
}

export async function detectCodesFromPhoto(image) {
  if (!image || !hasBarcodeDetector()) return [];
  let detector;
  try {
    detector = await getCodeDetector(PHOTO_BARCODE_FORMATS);
  } catch {
    return [];
  }
  let bitmap = null;
  try {
    bitmap = await createBitmapFromBlob(image);
    if (!bitmap) return [];
    const found = [];
    for (const scale of PHOTO_SCALES) {
      const canvas = renderBitmapToCanvas(bitmap, scale);
      try {
        collectCodeValues(await detectOn(detector, canvas), found);
      } finally {
        releaseCanvas(canvas);
      }
      if (found.length) break;
    }
    return found;
  } catch {
    return [];
  } finally {
    if (typeof bitmap?.close === 'function') bitmap.close();
  }
}

// The barcode decoder shared by the photo reader and the label scanner: the
// platform's BarcodeDetector where it reads every format asked for,
// otherwise ZXing (the barcode-detector polyfill over zxing-wasm), whose
// module is imported from the asset tree on first use and whose compiled
// ZXing module is served from there too, never from a CDN.
import { resolveAppAssetUrl } from '../../base/urls.js';
import { loadEngineModule, ZXING_READER_PATH, ZXING_WASM_PATH } from '../engine-modules.js';
import { createSharedInstance } from './shared-instance.js';

export function hasPlatformBarcodeDetector() {
  return typeof globalThis.BarcodeDetector === 'function';
}

// Whether codes can be decoded here at all; the decoder itself is created
// only when first needed.
export function canDecodeCodes() {
  if (hasPlatformBarcodeDetector()) return true;
  return typeof globalThis.WebAssembly === 'object' && typeof globalThis.document !== 'undefined';
}

async function platformDetectorFor(formats) {
  const Detector = globalThis.BarcodeDetector;
  if (typeof Detector !== 'function') return null;
  try {
    const supported = await Detector.getSupportedFormats();
    if (!formats.every((format) => supported.includes(format))) return null;
    return new Detector({ formats });
  } catch {
    return null;
  }
}

async function createDetector(formats) {
  const platform = await platformDetectorFor(formats);
  if (platform) return platform;
  const reader = await loadEngineModule(ZXING_READER_PATH);
  return reader.createZxingDetector(formats, resolveAppAssetUrl(ZXING_WASM_PATH));
}

// One detector per set of formats, kept for the rest of the run.
const detectors = new Map();

export function getCodeDetector(formats) {
  const list = [...new Set(formats)];
  const key = [...list].sort().join(',');
  let shared = detectors.get(key);
  if (!shared) {
    shared = createSharedInstance(() => createDetector(list));
    detectors.set(key, shared);
  }
  return shared.get();
}

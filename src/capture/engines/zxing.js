// The barcode reader as the page imports it on first use; bundled on its own
// as assets/lib/zxing/barcode-reader.js, beside ZXing's compiled module.
import { BarcodeDetector, prepareZXingModule, purgeZXingModule } from 'barcode-detector/ponyfill';

// The polyfill fetches ZXing's module from a CDN unless told otherwise, and
// prepares it again whenever the settings differ from the last ones: one
// settings object per address keeps it prepared once.
let prepared = null;

function overridesFor(wasmUrl) {
  if (prepared?.wasmUrl !== wasmUrl) {
    prepared = {
      wasmUrl,
      overrides: { locateFile: (file, prefix) => (file.endsWith('.wasm') ? wasmUrl : prefix + file) },
    };
  }
  return prepared.overrides;
}

// Resolves once ZXing's module is compiled, so that a module that cannot be
// loaded fails the creation (and the next creation tries again) instead of
// every detection.
export async function createZxingDetector(formats, wasmUrl) {
  try {
    await prepareZXingModule({ overrides: overridesFor(wasmUrl), fireImmediately: true });
  } catch (err) {
    purgeZXingModule();
    prepared = null;
    throw err;
  }
  return new BarcodeDetector({ formats });
}

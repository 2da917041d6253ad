// The recognition engines the intake and the scanner work with: the
// packaged ones, unless something has put stand-ins in their place (a
// browser test that has no camera, or wants an OCR that reads a fixed text).
// Callers always go through `captureEngines()`, never the engine modules,
// so that a stand-in reaches every path.
import * as barcodePhoto from './scanner/barcode-photo.js';
import * as cameraScanner from './scanner/camera.js';
import * as localOcr from './photo/local-ocr.js';

const PACKAGED = Object.freeze({
  isLocalOcrAvailable: localOcr.isLocalOcrAvailable,
  runOptionalLocalOcr: localOcr.runOptionalLocalOcr,
  hasBarcodeDetector: barcodePhoto.hasBarcodeDetector,
  detectCodesFromPhoto: barcodePhoto.detectCodesFromPhoto,
  isScannerAvailable: cameraScanner.isScannerAvailable,
  createCameraScanner: cameraScanner.createCameraScanner,
  getScannerFormats: cameraScanner.getScannerFormats,
});

export const CAPTURE_ENGINE_NAMES = Object.freeze(Object.keys(PACKAGED));

let current = PACKAGED;

export function captureEngines() {
  return current;
}

// `overrides`: some of the functions above; the others stay the packaged
// ones. Called without overrides it puts the packaged engines back.
export function useCaptureEngines(overrides = null) {
  const chosen = {};
  for (const name of CAPTURE_ENGINE_NAMES) {
    const given = overrides?.[name];
    chosen[name] = typeof given === 'function' ? given : PACKAGED[name];
  }
  current = Object.freeze(chosen);
  return current;
}

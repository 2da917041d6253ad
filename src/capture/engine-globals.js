// The photo-reading engines' names that other scripts reach on the page's
// global object. These modules only import their libraries when first used,
// so listing them here adds nothing heavy to the page script.
import { detectCodesFromPhoto } from './barcode-photo.js';
import {
  getLocalTesseractWorker, LOCAL_TESSERACT_BASE_PATH, LOCAL_TESSERACT_LANGS, runOptionalLocalOcr,
} from './local-ocr.js';

export const CAPTURE_ENGINE_FUNCTIONS = {
  getLocalTesseractWorker,
  runOptionalLocalOcr,
  detectCodesFromPhoto,
};

export const CAPTURE_ENGINE_CONSTANTS = {
  LOCAL_TESSERACT_LANGS,
  LOCAL_TESSERACT_BASE_PATH,
};

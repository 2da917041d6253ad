// Reading a stored photo on the device: barcodes first, then OCR, always
// both, one after the other. Neither engine's failure is the technician's
// concern: each counts as having found nothing, and what the device offers
// decides how that is explained.
import { sanitizeLongText } from '../../knowledge/text.js';
import { INTAKE_TEXTS, extractionDoneText } from './texts.js';
import { RAW_TEXT_LIMIT } from './fields.js';

async function detectCodes(engines, image) {
  try {
    const codes = await engines.detectCodesFromPhoto(image);
    return Array.isArray(codes) ? codes.map((code) => String(code ?? '').trim()).filter(Boolean) : [];
  } catch {
    return [];
  }
}

async function recognise(engines, image, onProgress) {
  try {
    const result = await engines.runOptionalLocalOcr(image, { onProgress });
    const text = sanitizeLongText(result?.text ?? '', RAW_TEXT_LIMIT);
    return text ? { text, engine: String(result?.engine ?? '') } : { text: '', engine: '' };
  } catch {
    return { text: '', engine: '' };
  }
}

function safely(check) {
  try {
    return Boolean(check());
  } catch {
    return false;
  }
}

// Why nothing was read, by what this device can do.
export function nothingFoundText(engines) {
  if (safely(engines.isLocalOcrAvailable)) return INTAKE_TEXTS.nothingReadWithOcr;
  if (safely(engines.hasBarcodeDetector)) return INTAKE_TEXTS.noBarcodeNoOcr;
  return INTAKE_TEXTS.noDetectorNoOcr;
}

// → { text, message }: the text to analyse (the barcode texts, one a line,
// then a blank line and the OCR text) and the status to show, or an empty
// text and the reason nothing was found.
export async function extractPhotoText(image, engines, { onProgress } = {}) {
  const codes = await detectCodes(engines, image);
  const ocr = await recognise(engines, image, onProgress);
  const chunks = [];
  const sources = [];
  if (codes.length) {
    chunks.push(codes.join('\n'));
    sources.push(INTAKE_TEXTS.barcodeSource);
  }
  if (ocr.text) {
    chunks.push(ocr.text);
    sources.push(ocr.engine || INTAKE_TEXTS.ocrSource);
  }
  if (!chunks.length) return { text: '', message: nothingFoundText(engines), codes, ocr };
  return { text: chunks.join('\n\n'), message: extractionDoneText(sources), codes, ocr };
}

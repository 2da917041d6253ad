// Local OCR (Tesseract in a background worker). Placeholder until the
// engine is packaged: it reports no engine, so every caller takes its
// "nothing found" path.
//
// Contract kept by the packaged engine:
// - isLocalOcrAvailable(): true when the engine can be used on this device;
// - getLocalTesseractWorker({ onProgress }): the one shared worker, created
//   on first use ("ita+eng", LSTM only, sparse text, 300 dpi); null without
//   an engine; a failed creation rejects and is retried by the next call;
// - runOptionalLocalOcr(image, { onProgress }): { text, engine } with the
//   cleaned text and "tesseract-local", or { text: '', engine: '' } on any
//   failure or when nothing was read. Never throws.
// onProgress({ phase: 'loading' | 'recognizing', progress }) — progress is a
// number from 0 to 1, or null when unknown.
export const LOCAL_TESSERACT_LANGS = 'ita+eng';
export const LOCAL_TESSERACT_BASE_PATH = 'assets/lib/tesseract';
export const LOCAL_OCR_ENGINE_NAME = 'tesseract-local';

export function isLocalOcrAvailable() {
  return false;
}

export async function getLocalTesseractWorker() {
  return null;
}

export async function runOptionalLocalOcr() {
  return { text: '', engine: '' };
}

// Local OCR: Tesseract (tesseract.js) in a background worker, with its
// engine and language data served from the asset tree; nothing is
// downloaded and no image leaves the device.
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
//
// The engine's code is not part of the page script: it is imported the
// first time a photo is read (see engine-modules.js), so start-up never
// pays for it.
import { resolveAppAssetUrl } from '../../base/urls.js';
import { sanitizeLongText } from '../../knowledge/sanitize.js';
import { loadEngineModule, TESSERACT_LOADER_PATH } from '../engine-modules.js';
import { forwardOnly, loadingProgressOf, recognizingProgressOf } from './ocr-progress.js';
import { mergeReadings, negativeOfDarkPhoto } from './ocr-negative.js';
import { createSharedInstance } from '../scanner/shared-instance.js';

export const LOCAL_TESSERACT_LANGS = 'ita+eng';
export const LOCAL_TESSERACT_BASE_PATH = 'assets/lib/tesseract';
export const LOCAL_OCR_ENGINE_NAME = 'tesseract-local';

// Nameplates and displays hold scattered words and codes, not paragraphs:
// sparse text finds them wherever they are. Photos seldom say their
// resolution, and without one Tesseract guesses (and warns) on every image.
export const LOCAL_OCR_PARAMETERS = Object.freeze({
  tessedit_pageseg_mode: '11',
  preserve_interword_spaces: '1',
  user_defined_dpi: '300',
});

// tesseract.js waits forever when the engine's module never compiles; a
// start that has reported nothing for this long is taken as failed, so the
// photo intake gets its answer and the next photo tries again.
const STALL_MS = 60000;

const EMPTY_RESULT = Object.freeze({ text: '', engine: '' });

export function isLocalOcrAvailable() {
  return typeof globalThis.Worker === 'function'
    && typeof globalThis.WebAssembly === 'object'
    && typeof globalThis.fetch === 'function'
    && typeof globalThis.document !== 'undefined';
}

function tell(onProgress, event) {
  if (typeof onProgress !== 'function') return;
  try {
    onProgress(event);
  } catch {
    // A caller's progress display must not break the reading.
  }
}

// --- the shared worker -------------------------------------------------------

// The recognition under way (recognitions take turns), for routing the
// engine's progress messages to its caller.
let activeRecognition = null;
// Per worker: a promise that rejects when its Web Worker fails, so that a
// recognition under way does not wait for an answer that never comes.
const workerFailures = new WeakMap();

async function createTesseractWorker(report) {
  const loading = forwardOnly((progress) => report({ phase: 'loading', progress }));
  loading(0);
  const engine = await loadEngineModule(TESSERACT_LOADER_PATH);

  let fail;
  const failed = new Promise((resolve, reject) => { fail = reject; });
  failed.catch(() => {});
  let stallTimer = null;
  const watch = () => {
    clearTimeout(stallTimer);
    stallTimer = setTimeout(() => fail(new Error('the OCR engine stopped loading')), STALL_MS);
  };

  let created = false;
  const logger = (message) => {
    if (created) {
      if (activeRecognition && message?.userJobId === activeRecognition.jobId) {
        const progress = recognizingProgressOf(message);
        if (progress !== null) activeRecognition.report(progress);
      }
      return;
    }
    watch();
    const progress = loadingProgressOf(message);
    if (progress !== null) loading(progress);
  };
  // tesseract.js reports a failed step here (and throws in its message
  // handler when nobody listens); a failed language-data step would
  // otherwise leave the creation pending for ever.
  const errorHandler = (err) => {
    if (!created) fail(new Error(`OCR engine start failed: ${err}`));
  };

  watch();
  let handle = null;
  try {
    handle = await engine.startTesseractWorker({
      baseUrl: resolveAppAssetUrl(`${LOCAL_TESSERACT_BASE_PATH}/`),
      langs: LOCAL_TESSERACT_LANGS,
      logger,
      errorHandler,
    });
    const worker = await Promise.race([handle.ready, failed]);
    created = true;
    try {
      await worker.setParameters(LOCAL_OCR_PARAMETERS);
    } catch {
      // The engine reads with its defaults rather than not at all.
    }
    const broken = new Promise((resolve, reject) => {
      handle.webWorker?.addEventListener('error', (event) => {
        sharedWorker.forget(worker);
        reject(new Error(`the OCR worker failed: ${event?.message || 'unknown error'}`));
      });
    });
    broken.catch(() => {});
    workerFailures.set(worker, broken);
    loading(1);
    return worker;
  } catch (err) {
    handle?.webWorker?.terminate();
    throw err instanceof Error ? err : new Error(String(err));
  } finally {
    clearTimeout(stallTimer);
  }
}

const sharedWorker = createSharedInstance(createTesseractWorker);

export async function getLocalTesseractWorker({ onProgress } = {}) {
  if (!isLocalOcrAvailable()) return null;
  return sharedWorker.get((event) => tell(onProgress, event));
}

// --- reading a photo ---------------------------------------------------------

// Photos from the picker or the camera (Blob, File) and drawn images.
function isReadableImage(image) {
  if (!image || typeof image !== 'object') return false;
  if (typeof Blob === 'function' && image instanceof Blob) return image.size > 0;
  if (typeof HTMLCanvasElement === 'function' && image instanceof HTMLCanvasElement) return true;
  return typeof OffscreenCanvas === 'function' && image instanceof OffscreenCanvas;
}

let recognitionCount = 0;
let turns = Promise.resolve();

// One recognition at a time: the engine reads one image at a time anyway,
// and taking turns keeps each caller's progress its own.
function recognizeInTurn(worker, image, onProgress) {
  const run = () => recognizeNow(worker, image, onProgress);
  const turn = turns.then(run, run);
  turns = turn.catch(() => {});
  return turn;
}

async function recognizeNow(worker, image, onProgress) {
  recognitionCount += 1;
  const jobId = `kalvira-ocr-${recognitionCount}`;
  const report = forwardOnly((progress) => tell(onProgress, { phase: 'recognizing', progress }));
  activeRecognition = { jobId, report };
  report(0);
  try {
    const reading = worker.recognize(image, {}, { text: true }, jobId);
    const result = await Promise.race([reading, workerFailures.get(worker) ?? reading]);
    report(1);
    return result?.data?.text ?? '';
  } finally {
    if (activeRecognition?.jobId === jobId) activeRecognition = null;
  }
}

export async function runOptionalLocalOcr(image, { onProgress } = {}) {
  if (!isReadableImage(image) || !isLocalOcrAvailable()) return { ...EMPTY_RESULT };
  try {
    const worker = await getLocalTesseractWorker({ onProgress });
    if (!worker) return { ...EMPTY_RESULT };
    const negative = await negativeOfDarkPhoto(image);
    // With a second reading, each takes half of the progress bar.
    const half = (from) => (negative ? (event) => tell(onProgress, {
      ...event, progress: event.progress === null ? null : from + event.progress / 2,
    }) : onProgress);
    const first = await recognizeInTurn(worker, image, half(0));
    const second = negative ? await recognizeInTurn(worker, negative, half(0.5)) : '';
    const text = sanitizeLongText(mergeReadings(first, second));
    return text ? { text, engine: LOCAL_OCR_ENGINE_NAME } : { ...EMPTY_RESULT };
  } catch {
    return { ...EMPTY_RESULT };
  }
}

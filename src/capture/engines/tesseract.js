// The OCR engine as the page imports it on first use; bundled on its own as
// assets/lib/tesseract/tesseract-loader.js, beside tesseract.js's worker
// script, the engine builds and the language data.
import { createWorker, OEM } from 'tesseract.js';
import { relaxedSimd, simd } from 'wasm-feature-detect';

// The LSTM-only builds, best first. Each is a loader script plus its
// compiled module (fetched by the loader from the worker script's folder,
// so the engine compiles while it downloads) rather than the builds that
// carry the module inlined as base64 text, which tesseract.js would pick on
// its own and which are a third larger.
export async function pickCoreBuild() {
  if (await relaxedSimd()) return 'tesseract-core-relaxedsimd-lstm.js';
  if (await simd()) return 'tesseract-core-simd-lstm.js';
  return 'tesseract-core-lstm.js';
}

// tesseract.js hands out its Web Worker only once the engine is ready; a
// start that fails half-way would leave a worker holding tens of megabytes
// with no way to end it. The worker is spawned synchronously inside
// createWorker(), so it is caught there.
function catchingSpawnedWorker(start) {
  const NativeWorker = globalThis.Worker;
  let spawned = null;
  globalThis.Worker = class extends NativeWorker {
    constructor(...args) {
      super(...args);
      spawned = this;
    }
  };
  try {
    return { ready: start(), worker: spawned };
  } finally {
    globalThis.Worker = NativeWorker;
  }
}

// Starts one worker. baseUrl is the absolute address of the folder holding
// the engine files (ending in "/"). Everything is loaded from there: worker
// script, engine, language data (gzip-compressed); nothing is cached in the
// profile, since the files are already on the device and a cached copy
// would outlive an update of them.
// Returns { ready, webWorker }: ready resolves with the tesseract.js worker;
// webWorker is the underlying Web Worker (to end it or watch it fail).
export async function startTesseractWorker({ baseUrl, langs, logger, errorHandler }) {
  const core = await pickCoreBuild();
  const { ready, worker } = catchingSpawnedWorker(() => createWorker(langs, OEM.LSTM_ONLY, {
    workerPath: `${baseUrl}worker.min.js`,
    corePath: `${baseUrl}${core}`,
    langPath: `${baseUrl}lang-data`,
    // The worker runs from its own address: the engine looks for its
    // compiled module beside the worker script, and a blob: worker has no
    // folder to look in.
    workerBlobURL: false,
    gzip: true,
    cacheMethod: 'none',
    legacyCore: false,
    legacyLang: false,
    logging: false,
    logger,
    errorHandler,
  }));
  return { ready, webWorker: worker, core };
}

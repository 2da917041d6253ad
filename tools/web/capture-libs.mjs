// The photo reader's and label scanner's libraries, laid out under
// assets/lib/ as the page asks for them:
//   assets/lib/tesseract/  the OCR loader (an ES module the page imports on
//                          first use), tesseract.js's worker script, the
//                          LSTM-only engine builds (loader script + compiled
//                          module, with and without SIMD) and the language
//                          data, gzip-compressed, in lang-data/;
//   assets/lib/zxing/      the barcode reader (an ES module wrapping the
//                          BarcodeDetector polyfill) and ZXing's module.
// Everything comes from the npm packages in package-lock.json and from
// Debian's tesseract-ocr-eng / tesseract-ocr-ita (the "fast" LSTM models);
// nothing is fetched at run time.
import { createHash } from 'node:crypto';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

// Where Debian's language packages install the data, newest layout first.
const TESSDATA_DIRS = ['/usr/share/tesseract-ocr/5/tessdata', '/usr/share/tesseract-ocr/4.00/tessdata'];
export const OCR_LANGUAGES = ['eng', 'ita'];

// The engine builds without the legacy recogniser: the page only runs the
// LSTM engine, and the legacy code would add a megabyte per build. The
// loader picks the best one the device runs.
const CORE_BUILDS = ['tesseract-core-relaxedsimd-lstm', 'tesseract-core-simd-lstm', 'tesseract-core-lstm'];

// Lazy entries: bundled apart from the page script so that none of this
// weighs on start-up.
export const LAZY_ENTRIES = {
  'assets/lib/tesseract/tesseract-loader.js': 'src/capture/engines/tesseract.js',
  'assets/lib/zxing/barcode-reader.js': 'src/capture/engines/zxing.js',
};

// Packages the page bundle must never carry (they are only reached through
// the lazy entries above).
export const LAZY_PACKAGES = ['tesseract.js', 'tesseract.js-core', 'barcode-detector', 'zxing-wasm', 'wasm-feature-detect'];

async function findTessdata(lang) {
  for (const dir of TESSDATA_DIRS) {
    const file = path.join(dir, `${lang}.traineddata`);
    try {
      return { file, bytes: await readFile(file) };
    } catch (err) {
      if (err.code !== 'ENOENT') throw err;
    }
  }
  throw new Error(`${lang}.traineddata not found in ${TESSDATA_DIRS.join(' or ')}: install tesseract-ocr-${lang}`);
}

// gzip -9 of the language data takes seconds and every build runs this, so
// the result is kept by the digest of its source. The output is the same
// bytes every time (no name, no time stamp), which keeps the asset tree's
// rewrite-only-when-changed promise.
async function gzipCached(cacheDir, name, bytes) {
  const digest = createHash('sha256').update(bytes).digest('hex').slice(0, 24);
  const cached = path.join(cacheDir, `${name}-${digest}.gz`);
  try {
    return await readFile(cached);
  } catch (err) {
    if (err.code !== 'ENOENT') throw err;
  }
  const packed = gzipSync(bytes, { level: 9 });
  await mkdir(cacheDir, { recursive: true });
  for (const old of await readdir(cacheDir)) {
    if (old.startsWith(`${name}-`)) await rm(path.join(cacheDir, old));
  }
  await writeFile(cached, packed);
  return packed;
}

// The files to add to the asset tree (relative path → bytes), apart from
// the lazy entries, which the caller bundles with the page's own settings.
export async function captureLibraryFiles(root, cacheDir) {
  const modules = path.join(root, 'node_modules');
  const files = new Map();
  const copy = async (rel, from) => files.set(rel, await readFile(path.join(modules, from)));

  // The worker loads the engine with importScripts() and the engine finds
  // its compiled module beside the worker script, so they share a folder.
  await copy('assets/lib/tesseract/worker.min.js', 'tesseract.js/dist/worker.min.js');
  for (const build of CORE_BUILDS) {
    await copy(`assets/lib/tesseract/${build}.js`, `tesseract.js-core/${build}.js`);
    await copy(`assets/lib/tesseract/${build}.wasm`, `tesseract.js-core/${build}.wasm`);
  }
  for (const lang of OCR_LANGUAGES) {
    const { bytes } = await findTessdata(lang);
    files.set(`assets/lib/tesseract/lang-data/${lang}.traineddata.gz`, await gzipCached(cacheDir, lang, bytes));
  }
  await copy('assets/lib/zxing/zxing_reader.wasm', 'zxing-wasm/dist/reader/zxing_reader.wasm');
  files.set('assets/lib/NOTICE.txt', Buffer.from(await noticeText(modules)));
  return files;
}

// The licences of what is carried under assets/lib/, named with the
// versions actually packed.
async function noticeText(modules) {
  const version = async (name) => JSON.parse(await readFile(path.join(modules, name, 'package.json'), 'utf8')).version;
  const lines = [
    'Libraries and data carried under assets/lib/',
    '',
    `tesseract.js ${await version('tesseract.js')} and tesseract.js-core ${await version('tesseract.js-core')}: Apache License 2.0`,
    'Tesseract OCR language data (tessdata_fast: eng, ita): Apache License 2.0',
    `barcode-detector ${await version('barcode-detector')}: MIT License`,
    `zxing-wasm ${await version('zxing-wasm')}: MIT License; the zxing-cpp library compiled into it: Apache License 2.0`,
    `wasm-feature-detect ${await version('wasm-feature-detect')}: Apache License 2.0`,
    '',
  ];
  return lines.join('\n');
}

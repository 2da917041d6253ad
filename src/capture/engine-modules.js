// The OCR and barcode libraries are ES modules of their own in the asset
// tree, imported the first time a photo or a label is read: bundled into the
// page script they would be parsed at every start-up for a feature most
// sessions never touch.
import { resolveAppAssetUrl } from '../base/urls.js';

export const TESSERACT_LOADER_PATH = 'assets/lib/tesseract/tesseract-loader.js';
export const ZXING_READER_PATH = 'assets/lib/zxing/barcode-reader.js';
export const ZXING_WASM_PATH = 'assets/lib/zxing/zxing_reader.wasm';

const modules = new Map();

// A failed import is forgotten, so that the next use tries again.
export function loadEngineModule(path) {
  const url = resolveAppAssetUrl(path);
  let loading = modules.get(url);
  if (!loading) {
    loading = import(url);
    modules.set(url, loading);
    loading.catch(() => {
      if (modules.get(url) === loading) modules.delete(url);
    });
  }
  return loading;
}

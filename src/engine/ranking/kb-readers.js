// How a ranking pass reaches the knowledge base: through the shared cache
// in the page, through any reader a caller supplies (tests read the shipped
// files from disk this way).
import { languageState } from '../../base/language.js';
import { DOMAIN_DATASETS } from '../../knowledge/files.js';
import { fetchVocabolario, getCachedVocabolario } from '../../knowledge/vocabolario.js';
import { asArray } from '../../knowledge/values.js';

// options: { lang, readCached(path) → data|null, readFile(path) → Promise }.
// Given only `readCached`, files are read through it as well.
export function resolveReaders(options = {}) {
  const lang = options.lang ?? languageState.currentLang;
  const readCached = options.readCached ?? ((path) => getCachedVocabolario(path, lang));
  const readFile = options.readFile
    ?? (options.readCached ? async (path) => readCached(path) : (path) => fetchVocabolario(path, { lang }));
  return { lang, readCached, readFile };
}

// One list of faults per dataset, in dataset order; an unreadable dataset
// is an empty list.
export async function readDomainDatasets(readFile) {
  const datasets = [];
  for (const { path } of DOMAIN_DATASETS) datasets.push(asArray(await readFile(path)));
  return datasets;
}

// Builds the catalogue from the knowledge-base files at start-up and after a
// language change. Every file goes through the cache, so later ranking passes
// find everything in memory. The reads are started together (start-up waits
// on them) but their contents are used strictly in list order.
import { buildCatalogue } from './catalogue-build.js';
import {
  COMPONENTS_PATH, DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH, MACHINES_PATH, VOCAB_BLOCKS,
} from './files.js';
import { createEmptyCatalogoContext, knowledgeState } from './state.js';
import { clearVocabolarioCache, fetchVocabolario } from './vocabolario.js';

// A build started while the page was still getting ready, taken by the
// next catalogue load. A language change drops it with the cache.
let earlyBuild = null;

// Starts reading the files and building the catalogue from them while the
// document is still being parsed: the build needs no page element. The
// start-up step then only takes the result over; filling the form's lists
// from it is a step of its own, after app-ready. Failures are left for the
// catalogue step to meet.
export function prefetchKnowledgeBase() {
  earlyBuild = readAndBuild();
  earlyBuild.catch(() => {});
}

async function readAndBuild() {
  const read = (paths) => Promise.all(paths.map((path) => fetchVocabolario(path)));
  const [blocks, catalogues, [map, machines, components], datasets] = await Promise.all([
    read(VOCAB_BLOCKS.map((block) => block.path)),
    read(FAULT_CODE_FILES),
    read([FAULT_MAP_PATH, MACHINES_PATH, COMPONENTS_PATH]),
    read(DOMAIN_DATASETS.map((dataset) => dataset.path)),
  ]);
  return buildCatalogue({ blocks, catalogues, map, machines, components, datasets });
}

// Sets the catalogue the ranking reads; the form's lists built from it are
// the intake's to refresh.
export async function buildCatalogoContext() {
  const build = earlyBuild ?? readAndBuild();
  earlyBuild = null;
  const { catalogoContext, assetCatalog } = await build;
  knowledgeState.catalogoContext = catalogoContext;
  knowledgeState.assetCatalog = assetCatalog;
}

// The machine catalogue is the same in both languages and stays; only the
// language-dependent files and what was built from them go.
export function clearKnowledgeCache() {
  earlyBuild = null;
  clearVocabolarioCache();
  knowledgeState.catalogoContext = createEmptyCatalogoContext();
}

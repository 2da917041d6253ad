// Builds the catalogue from the knowledge-base files at start-up and after a
// language change. Every file goes through the cache, so later ranking passes
// find everything in memory. The reads are started together (start-up waits
// on them) but their contents are used strictly in list order.
import { syncManufacturerManualButtons } from '../engine/intake.js';
import { buildCatalogue } from './catalogue-build.js';
import {
  CATALOGUE_FILES, COMPONENTS_PATH, DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH, MACHINES_PATH, VOCAB_BLOCKS,
} from './files.js';
import { createEmptyCatalogoContext, knowledgeState } from './state.js';
import { fillSuggestionLists, updateModelSuggestions } from './suggestions.js';
import { clearVocabolarioCache, fetchVocabolario } from './vocabolario.js';

// Starts reading the files while the page is still getting ready (before
// the photo database is asked to open); the catalogue build then finds
// them read or on their way. Failures are left for the build to meet.
export function prefetchKnowledgeBase() {
  for (const path of CATALOGUE_FILES) fetchVocabolario(path).catch(() => {});
}

export async function loadCatalogoContext() {
  const read = (paths) => Promise.all(paths.map((path) => fetchVocabolario(path)));
  const [blocks, catalogues, [map, machines, components], datasets] = await Promise.all([
    read(VOCAB_BLOCKS.map((block) => block.path)),
    read(FAULT_CODE_FILES),
    read([FAULT_MAP_PATH, MACHINES_PATH, COMPONENTS_PATH]),
    read(DOMAIN_DATASETS.map((dataset) => dataset.path)),
  ]);
  const files = { blocks, catalogues, map, machines, components, datasets };
  const { catalogoContext, assetCatalog } = buildCatalogue(files);
  knowledgeState.catalogoContext = catalogoContext;
  knowledgeState.assetCatalog = assetCatalog;
  fillSuggestionLists(catalogoContext, assetCatalog);
  updateModelSuggestions();
  syncManufacturerManualButtons();
}

// The machine catalogue is the same in both languages and stays; only the
// language-dependent files and what was built from them go.
export function clearKnowledgeCache() {
  clearVocabolarioCache();
  knowledgeState.catalogoContext = createEmptyCatalogoContext();
}

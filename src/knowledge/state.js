// The in-memory catalogue built from the knowledge base; empty until the
// start-up build and after a language change empties it.
export function createEmptyCatalogoContext() {
  return {
    manufacturers: [],
    allModels: [],
    faultCodes: [],
    allComponents: [],
    faultCodeEntries: [],
    modelsByBrand: new Map(),
  };
}

export function createEmptyAssetCatalog() {
  return {
    machines: [],
    components: [],
    machineById: new Map(),
    componentById: new Map(),
    componentsByMachine: new Map(),
    machineCodes: [],
  };
}

export const knowledgeState = {
  // Parsed knowledge-base files by localized path, shared by every reader
  // until the language changes.
  vocabolarioCache: new Map(),
  catalogoContext: createEmptyCatalogoContext(),
  assetCatalog: createEmptyAssetCatalog(),
};

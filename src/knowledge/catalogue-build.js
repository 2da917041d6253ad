// Builds the in-memory catalogue from already-loaded knowledge-base files.
// Pure: the loader fetches, this derives, so the rules can be tested on
// small fixtures.
import { canonicalBrand } from './brands.js';
import { getDomainComponentHints } from './component-hints.js';
import { EXTRA_MANUFACTURERS } from './files.js';
import { defineSortedOnRead, localeSort } from './lists.js';
import { normalizeText } from './normalize.js';
import { createEmptyAssetCatalog, createEmptyCatalogoContext } from './state.js';
import { asArray } from './values.js';

export const MAX_MODEL_LENGTH = 56;
const MISSING_RANK = 99;

const asText = (value) => (value == null ? '' : String(value));
const collapse = (value) => asText(value).replace(/\s+/g, ' ').trim();

function usableModel(value) {
  const model = collapse(value);
  return model && model.length <= MAX_MODEL_LENGTH ? model : '';
}

function rankOf(component) {
  const rank = Number(component.quick_access_rank);
  return Number.isFinite(rank) && component.quick_access_rank !== null && component.quick_access_rank !== ''
    ? rank
    : MISSING_RANK;
}

function byRank(a, b) {
  return rankOf(a) - rankOf(b);
}

// The non-empty texts of `values`, once each, as the list `name` of
// `target`, in Italian collation once read.
function publish(target, name, values) {
  defineSortedOnRead(target, name, [...new Set(values.filter((v) => asText(v).trim() !== '').map(asText))]);
}

// Collects the sets in build order; `publish` makes the sorted lists.
function createCollector() {
  const modelsByBrand = new Map();
  return {
    manufacturers: [...EXTRA_MANUFACTURERS],
    models: [],
    codes: [],
    components: [],
    faultCodeEntries: [],
    modelsByBrand,
    addModel(model, brands) {
      const usable = usableModel(model);
      if (!usable) return;
      this.models.push(usable);
      for (const brand of brands) {
        const key = canonicalBrand(brand);
        if (!key) continue;
        if (!modelsByBrand.has(key)) modelsByBrand.set(key, new Set());
        modelsByBrand.get(key).add(usable);
      }
    },
    addMapping(key, mapping) {
      const code = asText(mapping?.code);
      this.manufacturers.push(key);
      this.codes.push(code);
      this.faultCodeEntries.push({ code, brand: asText(key), model: asText(mapping?.name) });
    },
  };
}

function addVocabularyEntry(c, entry) {
  const element = entry?.elemento ?? {};
  c.components.push(asText(element.nome), ...asArray(element.sinonimi).map(asText));
  const objectCodes = asArray(entry?.fault_codes).filter((code) => code && typeof code === 'object');
  const brands = [
    ...asArray(entry?.costruttori_applicabili).map(asText),
    ...objectCodes.map((code) => asText(code.costruttore)),
  ].filter(Boolean);
  c.manufacturers.push(...brands);
  const models = [asText(element.nome).split('—')[0]];
  for (const code of objectCodes) models.push(code.modello, code.famiglia);
  for (const model of new Set(models.map(usableModel).filter(Boolean))) c.addModel(model, brands);
  for (const code of asArray(entry?.fault_codes)) {
    c.codes.push(code && typeof code === 'object' ? asText(code.codice) : asText(code));
  }
}

function addCatalogueRow(c, row) {
  const brand = asText(row?.costruttore);
  const code = asText(row?.codice);
  const family = asText(row?.famiglia) || asText(row?.modello);
  c.manufacturers.push(brand);
  c.codes.push(code);
  if (code) c.faultCodeEntries.push({ code, brand, model: family });
  if (family) c.addModel(family, [brand]);
}

function machineRecord(machine) {
  return {
    ...machine,
    _assetKey: normalizeText(machine.asset_code),
    _searchText: normalizeText([
      machine.asset_code, machine.name, machine.cliente, machine.sito, machine.area, machine.tipo_macchina,
      ...asArray(machine.tags), ...asArray(machine.aliases),
    ].filter((v) => v != null).join(' ')),
  };
}

function componentRecord(component) {
  return {
    ...component,
    quick_label: asText(component.label) || asText(component.component_type),
    _searchText: normalizeText([
      component.asset_code, component.label, component.component_type, component.costruttore, component.modello,
      component.posizione, component.funzione, ...asArray(component.tags),
    ].filter((v) => v != null).join(' ')),
  };
}

function buildAssetCatalog(c, machines, components) {
  const catalog = createEmptyAssetCatalog();
  catalog.components = components.filter((x) => x && typeof x === 'object').map(componentRecord);
  for (const component of catalog.components) {
    catalog.componentById.set(component.id, component);
    const group = catalog.componentsByMachine.get(component.machine_id) ?? [];
    group.push(component);
    catalog.componentsByMachine.set(component.machine_id, group);
    c.components.push(component.quick_label, asText(component.component_type));
    c.manufacturers.push(asText(component.costruttore));
    c.addModel(component.modello, [asText(component.costruttore)]);
  }
  for (const [id, group] of catalog.componentsByMachine) catalog.componentsByMachine.set(id, [...group].sort(byRank));

  const records = machines.filter((x) => x && typeof x === 'object').map(machineRecord);
  for (const machine of records) {
    const group = catalog.componentsByMachine.get(machine.id) ?? [];
    const listed = asArray(machine.component_ids);
    machine.component_ids = listed.length ? [...listed] : group.map((component) => component.id);
    machine._installedBrands = [...new Set(group.map((component) => asText(component.costruttore)).filter(Boolean))];
    catalog.machineById.set(machine.id, machine);
  }
  const sortKey = (m) => asText(m.asset_code) || asText(m.name);
  defineSortedOnRead(catalog, 'machines', [...records], (a, b) => localeSort(sortKey(a), sortKey(b)));
  publish(catalog, 'machineCodes', records.map((m) => m.asset_code));
  return catalog;
}

// `files`: { blocks: [array|null per block], catalogues: [array|null per
// catalogue], map, machines, components, datasets: [array|null per
// dataset] }. Anything that is not an array contributes nothing.
export function buildCatalogue(files) {
  const c = createCollector();
  for (const block of asArray(files.blocks)) for (const entry of asArray(block)) addVocabularyEntry(c, entry);
  for (const catalogue of asArray(files.catalogues)) for (const row of asArray(catalogue)) addCatalogueRow(c, row);
  for (const fault of asArray(files.map)) {
    for (const [key, mapping] of Object.entries(fault?.manufacturers_mapping ?? {})) c.addMapping(key, mapping);
  }
  const assetCatalog = buildAssetCatalog(c, asArray(files.machines), asArray(files.components));
  for (const dataset of asArray(files.datasets)) {
    for (const fault of asArray(dataset)) {
      for (const [key, mapping] of Object.entries(fault?.manufacturers_mapping ?? {})) c.addMapping(key, mapping);
      c.components.push(...getDomainComponentHints(fault?.domain));
    }
  }
  const catalogoContext = createEmptyCatalogoContext();
  publish(catalogoContext, 'manufacturers', c.manufacturers);
  publish(catalogoContext, 'allModels', c.models);
  publish(catalogoContext, 'faultCodes', c.codes);
  publish(catalogoContext, 'allComponents', c.components);
  catalogoContext.faultCodeEntries = c.faultCodeEntries;
  catalogoContext.modelsByBrand = c.modelsByBrand;
  return { catalogoContext, assetCatalog };
}

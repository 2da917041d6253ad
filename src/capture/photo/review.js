// Checks each field of an extraction draft against the local catalogue and
// says how far it can be trusted. A value the catalogue knows comes back in
// the catalogue's own spelling, so that what is applied to the form is what
// the ranking and the suggestion lists know. Pure over the catalogue, which
// a caller may pass in ({ catalogoContext, assetCatalog }).
import { findBestFaultCodeMatch, getFaultCodeBrandKey } from '../../engine/ranking/fault-codes.js';
import { componentName } from '../../engine/intake/inference.js';
import { getMachineMatches, isExactMachineMatch } from '../../engine/intake/machine-matching.js';
import { knowledgeState } from '../../knowledge/state.js';
import { modelSuggestionsFor } from '../../engine/intake/suggestions.js';
import { canonicalBrand, normalizeText, pickCandidateByText, sanitizeText } from '../../knowledge/text.js';
import { asArray } from '../../knowledge/values.js';
import {
  EXTRACTION_FIELD_KEYS, EXTRACTION_FIELD_LABELS, PHOTO_EXTRACTION_SCHEMA_VERSION, reviewLimitOf,
} from './fields.js';

// Below this the fault-code lookup has only found a shared prefix.
export const MIN_FAULT_CODE_SCORE = 6;

export const REVIEW_NOTES = Object.freeze({
  missing: 'Nessun valore estratto.',
  machineInvalid: 'Codice non presente nel catalogo macchine.',
  brandInvalid: 'Costruttore non riconosciuto nel catalogo.',
  brandNotOnMachine: 'Marchio riconosciuto ma non ancora coerente con la macchina selezionata.',
  brandKnown: 'Marchio presente nel catalogo.',
  modelInvalid: 'Modello non presente nel catalogo.',
  modelWithBrand: 'Compatibile con il costruttore estratto.',
  modelWithoutBrand: 'Modello riconosciuto senza costruttore confermato.',
  faultInvalid: 'Fault code non trovato nel catalogo.',
  faultKnown: 'Fault code riconosciuto nel catalogo.',
  componentOnMachine: 'Componente coerente con la macchina selezionata.',
  componentKnown: 'Componente presente nel catalogo.',
  componentNotOnMachine: 'Componente riconosciuto ma non confermato sulla macchina selezionata.',
  componentFound: 'Componente riconosciuto nel catalogo.',
  componentInvalid: 'Componente non presente nel catalogo.',
});

export const nearMachineNote = (assetCode) => `Match unico vicino: ${assetCode}`;
export const faultOfOtherBrandNote = (brand) => `Codice trovato ma associato a ${brand || 'un altro costruttore'}.`;
export const faultOfBrandNote = (brand) => (brand ? `Fault code riconosciuto per ${brand}.` : REVIEW_NOTES.faultKnown);

const inCatalog = (catalog) => ({
  catalogoContext: catalog?.catalogoContext ?? knowledgeState.catalogoContext,
  assetCatalog: catalog?.assetCatalog ?? knowledgeState.assetCatalog,
});

const text = (value) => (value === null || value === undefined ? '' : String(value));
const joinParts = (parts) => parts.map((part) => text(part).trim()).filter(Boolean).join(' · ');

function fieldReview(key, value, status, note, extra = {}) {
  return { key, label: EXTRACTION_FIELD_LABELS[key], value, status, note, ...extra };
}

function reviewMachineCode(value, context, { assetCatalog }) {
  const candidates = getMachineMatches(value, assetCatalog);
  const exact = candidates.find((machine) => isExactMachineMatch(machine, value));
  if (exact) {
    return fieldReview('machine_code', text(exact.asset_code), 'coherent',
      joinParts([exact.name, exact.cliente, exact.sito]), { machineId: exact.id });
  }
  if (candidates.length === 1) {
    const [near] = candidates;
    return fieldReview('machine_code', value, 'partial', nearMachineNote(text(near.asset_code)), { machineId: near.id });
  }
  return fieldReview('machine_code', value, 'invalid', REVIEW_NOTES.machineInvalid);
}

function reviewBrand(value, context, { catalogoContext, assetCatalog }) {
  const key = canonicalBrand(value);
  const name = asArray(catalogoContext.manufacturers).find((candidate) => canonicalBrand(candidate) === key);
  if (!key || !name) return fieldReview('brand', value, 'invalid', REVIEW_NOTES.brandInvalid);
  const machine = context.machineId ? assetCatalog.machineById?.get(context.machineId) : null;
  const installed = asArray(machine?._installedBrands);
  if (installed.length && !installed.some((brand) => canonicalBrand(brand) === key)) {
    return fieldReview('brand', name, 'partial', REVIEW_NOTES.brandNotOnMachine);
  }
  return fieldReview('brand', name, 'coherent', REVIEW_NOTES.brandKnown);
}

// Any manufacturer text, recognised or not, vouches for the model: the
// technician read both off the same plate.
function reviewModel(value, context, { catalogoContext }) {
  const brandKey = canonicalBrand(context.brandValue);
  const pool = asArray(modelSuggestionsFor(context.brandValue, catalogoContext));
  const wanted = normalizeText(value);
  const match = pool.find((model) => normalizeText(model) === wanted) ?? pickCandidateByText(pool, value);
  if (!match) return fieldReview('model', value, 'invalid', REVIEW_NOTES.modelInvalid);
  return brandKey
    ? fieldReview('model', match, 'coherent', REVIEW_NOTES.modelWithBrand)
    : fieldReview('model', match, 'partial', REVIEW_NOTES.modelWithoutBrand);
}

function reviewFaultCode(value, context, { catalogoContext }) {
  const entry = findBestFaultCodeMatch(value, context.brandValue, catalogoContext.faultCodeEntries);
  if (!entry || entry.score < MIN_FAULT_CODE_SCORE) {
    return fieldReview('fault_code', value, 'invalid', REVIEW_NOTES.faultInvalid);
  }
  const brandKey = canonicalBrand(context.brandValue);
  const entryKey = getFaultCodeBrandKey(entry);
  const entryBrand = text(entry.brand || entry.costruttore);
  if (brandKey && entryKey && brandKey !== entryKey) {
    return fieldReview('fault_code', text(entry.code), 'partial', faultOfOtherBrandNote(entryBrand));
  }
  return fieldReview('fault_code', text(entry.code), 'coherent', faultOfBrandNote(entryBrand));
}

// With a machine, only its own parts count as confirmed; a machine the
// registry lists no parts for is judged like no machine at all.
function reviewComponent(value, context, { assetCatalog }) {
  const machine = context.machineId ? assetCatalog.machineById?.get(context.machineId) : null;
  const installed = machine ? asArray(assetCatalog.componentsByMachine?.get(machine.id)) : [];
  const onMachine = installed.length > 0;
  const scope = onMachine ? installed : asArray(assetCatalog.components);
  const wanted = normalizeText(value);
  const exact = scope.find((component) => normalizeText(componentName(component)) === wanted);
  if (exact) {
    return fieldReview('component', componentName(exact), 'coherent',
      onMachine ? REVIEW_NOTES.componentOnMachine : REVIEW_NOTES.componentKnown, { componentId: exact.id });
  }
  const found = pickCandidateByText(scope, value, componentName);
  if (found) {
    return onMachine
      ? fieldReview('component', componentName(found), 'partial', REVIEW_NOTES.componentNotOnMachine)
      : fieldReview('component', componentName(found), 'coherent', REVIEW_NOTES.componentFound);
  }
  return fieldReview('component', value, 'invalid', REVIEW_NOTES.componentInvalid);
}

const REVIEWERS = {
  machine_code: reviewMachineCode,
  brand: reviewBrand,
  model: reviewModel,
  fault_code: reviewFaultCode,
  component: reviewComponent,
};

// `context`: { machineId, brandValue }, both optional.
export function reviewExtractionField(key, value, context = {}, catalog) {
  const reviewer = REVIEWERS[key];
  if (!reviewer) throw new Error(`unknown extraction field: ${key}`);
  const cleaned = sanitizeText(value === null || value === undefined ? '' : String(value), reviewLimitOf(key));
  if (!cleaned) return fieldReview(key, '', 'missing', REVIEW_NOTES.missing);
  return reviewer(cleaned, context ?? {}, inCatalog(catalog));
}

// Each field is judged with what the ones before it found: the machine
// decides which brands and parts are its own, the manufacturer which models
// and codes belong to it.
export function reviewStructuredExtraction(draft, catalog) {
  const source = draft ?? {};
  const machine = reviewExtractionField('machine_code', source.machine_code, {}, catalog);
  const machineContext = { machineId: machine.machineId };
  const brand = reviewExtractionField('brand', source.brand, machineContext, catalog);
  const brandContext = { brandValue: brand.value };
  const fields = [
    machine,
    brand,
    reviewExtractionField('model', source.model, brandContext, catalog),
    reviewExtractionField('fault_code', source.fault_code, brandContext, catalog),
    reviewExtractionField('component', source.component, machineContext, catalog),
  ];
  const byKey = Object.fromEntries(fields.map((field) => [field.key, field.value]));
  const normalized = { schema_version: PHOTO_EXTRACTION_SCHEMA_VERSION };
  const entries = [
    ['source_type', text(source.source_type)],
    ...EXTRACTION_FIELD_KEYS.map((key) => [key, byKey[key]]),
    ['raw_text', text(source.raw_text)],
  ];
  for (const [key, value] of entries) if (value) normalized[key] = value;
  return { normalized, fields };
}

export function countFieldStatuses(review) {
  const counts = { coherent: 0, partial: 0, invalid: 0, missing: 0 };
  for (const field of asArray(review?.fields)) if (field.status in counts) counts[field.status] += 1;
  return counts;
}

// What analysis ticks for the technician: only what the catalogue confirms.
export function defaultFieldSelections(review) {
  return Object.fromEntries(asArray(review?.fields).map((field) => [field.key, field.status === 'coherent']));
}

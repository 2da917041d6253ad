// From a pasted OCR read-out, a barcode text or a small JSON record to a
// draft of the five form fields. Pure over the catalogue, which a caller may
// pass in ({ catalogoContext, assetCatalog }) to try the rules on its own.
import { findBestFaultCodeMatch } from '../../engine/ranking/fault-codes.js';
import { findFaultCodeInText } from './fault-code-in-text.js';
import {
  inferBrandFromRawText, inferComponentFromRawText, inferMachineFromRawText, inferModelFromRawText,
} from '../../engine/intake/inference.js';
import { knowledgeState } from '../../knowledge/state.js';
import { normalizeText, sanitizeLongText, sanitizeText } from '../../knowledge/text.js';
import {
  EXTRACTION_FIELD_LIMITS, PHOTO_EXTRACTION_SCHEMA_VERSION, RAW_TEXT_LIMIT, SOURCE_TYPE_LIMIT,
} from './fields.js';

const DISPLAY_WORDS = ['fault', 'alarm', 'warning', 'errore', 'allarme', 'display', 'hmi'];
const NAMEPLATE_WORDS = ['serial', 'asset', 'matricola', 'machine', 'macchina', 'targa', 'model', 'modello'];

// Plain substring tests: "errore" also finds "errorecode", and an alarm word
// outweighs any nameplate word in the same text.
export function resolveExtractionSourceType(text) {
  const normalized = normalizeText(text);
  if (DISPLAY_WORDS.some((word) => normalized.includes(word))) return 'display';
  if (NAMEPLATE_WORDS.some((word) => normalized.includes(word))) return 'nameplate';
  return 'mixed';
}

// Keys read for each draft field, left to right; the first non-empty wins.
export const STRUCTURED_INPUT_KEYS = Object.freeze({
  machine_code: ['machine_code', 'asset_code', 'machine'],
  brand: ['brand', 'costruttore'],
  model: ['model', 'modello'],
  component: ['component', 'componente'],
  fault_code: ['fault_code', 'codice', 'alarm_code'],
  source_type: ['source_type'],
});

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// A record written by hand or by another tool may hold a number where a
// text belongs ("fault_code": 41); that still reads as a code. Anything
// else that is not text (null, a list, a nested record) counts as empty.
function scalarText(value) {
  if (typeof value === 'string') return value;
  if ((typeof value === 'number' && Number.isFinite(value)) || typeof value === 'boolean') return String(value);
  return '';
}

function firstFilled(record, keys) {
  for (const key of keys) {
    const text = sanitizeText(scalarText(record[key]), Number.MAX_SAFE_INTEGER);
    if (text) return text;
  }
  return '';
}

// The JSON object the text holds, or null: a text that only looks like one
// (an OCR line starting with a brace), a list or a bare value is read as
// plain text instead.
export function readStructuredRecord(text) {
  if (!text.startsWith('{')) return null;
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isRecord(parsed)) return null;
  const record = { ...parsed };
  // `fields` carries what a reviewer produced ({ value, status, ... } per
  // field); a value given at the top level was set on purpose and wins.
  if (isRecord(parsed.fields)) {
    for (const key of ['machine_code', 'brand', 'model', 'fault_code', 'component']) {
      const member = parsed.fields[key];
      if (!scalarText(record[key]).trim() && isRecord(member)) record[key] = member.value;
    }
  }
  return record;
}

const inCatalog = (catalog) => ({
  catalogoContext: catalog?.catalogoContext ?? knowledgeState.catalogoContext,
  assetCatalog: catalog?.assetCatalog ?? knowledgeState.assetCatalog,
});

// The text is read for the machine even when it is JSON: a record's
// machine code is often an alias, and the asset code the text also holds
// is what identifies the machine.
export function parseStructuredExtractionInput(input, catalog) {
  const { catalogoContext, assetCatalog } = inCatalog(catalog);
  const text = sanitizeLongText(input, RAW_TEXT_LIMIT);
  const record = readStructuredRecord(text) ?? {};
  const given = (field) => firstFilled(record, STRUCTURED_INPUT_KEYS[field]);

  const machine = inferMachineFromRawText(text, assetCatalog);
  const brand = sanitizeText(given('brand') || inferBrandFromRawText(text, catalogoContext) || '',
    EXTRACTION_FIELD_LIMITS.brand);
  const model = sanitizeText(given('model') || inferModelFromRawText(text, brand, catalogoContext) || '',
    EXTRACTION_FIELD_LIMITS.model);
  const component = sanitizeText(
    given('component') || inferComponentFromRawText(text, machine, assetCatalog, catalogoContext) || '',
    EXTRACTION_FIELD_LIMITS.component,
  );
  const faultGuess = given('fault_code');
  // A code given as such is matched like a typed one; in a free read-out the
  // code must be spelled out (numbers on a nameplate are not codes).
  const faultMatch = faultGuess
    ? findBestFaultCodeMatch(faultGuess, brand, catalogoContext.faultCodeEntries)
    : findFaultCodeInText(text, brand, catalogoContext.faultCodeEntries);
  const sourceType = sanitizeText(given('source_type') || resolveExtractionSourceType(text), SOURCE_TYPE_LIMIT);

  return {
    schema_version: PHOTO_EXTRACTION_SCHEMA_VERSION,
    source_type: sourceType || 'mixed',
    machine_code: sanitizeText(given('machine_code') || machine?.asset_code || '', EXTRACTION_FIELD_LIMITS.machine_code),
    brand,
    model,
    fault_code: sanitizeText(faultGuess || faultMatch?.code || '', EXTRACTION_FIELD_LIMITS.fault_code),
    component,
    raw_text: text,
  };
}

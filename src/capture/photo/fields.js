// The five fields an extraction can fill in the diagnosis form, in the
// order the review shows them, with the length each may keep.
export const PHOTO_EXTRACTION_SCHEMA_VERSION = '1.0';

export const EXTRACTION_FIELD_KEYS = Object.freeze(['machine_code', 'brand', 'model', 'fault_code', 'component']);

export const EXTRACTION_FIELD_LABELS = Object.freeze({
  machine_code: 'Codice macchina',
  brand: 'Costruttore',
  model: 'Modello',
  fault_code: 'Fault code',
  component: 'Componente',
});

// How long a draft value may be. Model and component names run longer
// than codes ("Generatore di vapore iCombi Pro").
export const EXTRACTION_FIELD_LIMITS = Object.freeze({
  machine_code: 80,
  brand: 80,
  model: 120,
  fault_code: 80,
  component: 120,
});

// The review compares at most this much of a value with the catalogue;
// only a model keeps its longer form there.
export function reviewLimitOf(key) {
  return key === 'model' ? 120 : 80;
}

export const SOURCE_TYPE_LIMIT = 40;
export const RAW_TEXT_LIMIT = 4000;

export const EXTRACTION_STATUSES = Object.freeze(['coherent', 'partial', 'invalid', 'missing']);

// Only a value the catalogue knows, wholly or in part, may be applied.
export function isSelectableStatus(status) {
  return status === 'coherent' || status === 'partial';
}

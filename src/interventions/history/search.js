// The free-text search of the history: a plain, case-insensitive "contains"
// over the fields a technician remembers a job by.
export const SEARCH_FIELDS = Object.freeze([
  'machine_code', 'machine_name', 'cliente', 'impianto', 'componente', 'causa',
  'canonical_fault_id', 'canonical_symptom', 'tipo_impianto', 'fault_code', 'costruttore', 'modello',
]);

const fieldText = (record, name) => {
  const value = record?.[name];
  return value === null || value === undefined ? '' : String(value).toLowerCase();
};

// The query is lower-cased but not trimmed: what was typed is what is
// looked for, spaces included. An empty query keeps everything.
export function filterInterventi(list, query) {
  const records = Array.isArray(list) ? list : [];
  const needle = String(query ?? '').toLowerCase();
  if (!needle) return [...records];
  return records.filter((record) => SEARCH_FIELDS.some((name) => fieldText(record, name).includes(needle)));
}

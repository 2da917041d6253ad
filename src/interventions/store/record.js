// The intervention record as the closing form saves it, built from plain
// values so that its shape can be checked without a page. Field order is
// the record's: JSON keeps it, and backups and exports show it.
import { SAFETY_PRECHECK_ITEMS } from '../closing/safety-precheck.js';

export const DEFAULT_DURATA = '1h';

// Trimmed text, or '' for nothing.
const text = (value) => (value === null || value === undefined ? '' : String(value).trim());

// The first source with text; an empty input counts as no value.
export function firstText(...values) {
  for (const value of values) {
    const found = text(value);
    if (found) return found;
  }
  return null;
}

const textOrNull = (value) => firstText(value);

// The four answers as booleans, whatever else the checklist object holds.
export function copySafetyPrecheck(checklist) {
  const source = checklist && typeof checklist === 'object' ? checklist : {};
  return Object.fromEntries(SAFETY_PRECHECK_ITEMS.map(({ key }) => [key, source[key] === true]));
}

const OPTIONAL_TRIAGE_FIELDS = ['tipo_impianto', 'sintomo', 'quando', 'precedenti'];

/**
 * closing: raw text of the closing fields (machine, causa, soluzione, cliente,
 *   impianto, costruttore, modello, faultcode, note);
 * intake: raw text of the intake fields (machine, componente, costruttore,
 *   modello, faultCode);
 * draft: the closing draft (ricambi, foto, durata).
 */
export function buildInterventoRecord({
  now = new Date(),
  triageData = {},
  machine = null,
  component = null,
  mapMatch = null,
  hypothesis = null,
  closing = {},
  intake = {},
  draft = {},
  timerSnapshot = null,
  safetyPrecheck = null,
} = {}) {
  const record = { id: now.getTime(), data: now.toISOString() };
  for (const name of OPTIONAL_TRIAGE_FIELDS) {
    const value = textOrNull(triageData?.[name]);
    if (value) record[name] = value;
  }
  Object.assign(record, {
    machine_id: textOrNull(machine?.id),
    machine_code: firstText(closing.machine, machine?.asset_code, intake.machine),
    machine_name: textOrNull(machine?.name),
    machine_site: textOrNull(machine?.sito),
    machine_area: textOrNull(machine?.area),
    cliente: textOrNull(closing.cliente),
    impianto: textOrNull(closing.impianto),
  });
  // Present once the diagnosis was started from the intake form, even when
  // its value is null; absent for one that started elsewhere (a lesson).
  if (triageData && Object.hasOwn(triageData, 'livello_isa95')) {
    record.livello_isa95 = textOrNull(triageData.livello_isa95);
  }
  const checklist = copySafetyPrecheck(safetyPrecheck);
  const tdrMs = Number(timerSnapshot?.elapsed_ms) || 0;
  Object.assign(record, {
    component_id: textOrNull(component?.id),
    component_position: textOrNull(component?.posizione),
    componente: firstText(intake.componente, component?.label, component?.component_type),
    costruttore: firstText(closing.costruttore, intake.costruttore),
    modello: firstText(closing.modello, intake.modello),
    fault_code: firstText(closing.faultcode, intake.faultCode),
    canonical_fault_id: textOrNull(mapMatch?.fault_id),
    canonical_domain: textOrNull(mapMatch?.domain),
    canonical_symptom: firstText(mapMatch?.standard_symptom_it, mapMatch?.standard_symptom),
    canonical_severity: firstText(mapMatch?.severity_it, mapMatch?.severity),
    causa: text(closing.causa),
    soluzione: text(closing.soluzione),
    ricambi: Array.isArray(draft?.ricambi) ? [...draft.ricambi] : [],
    durata: text(draft?.durata) || DEFAULT_DURATA,
    diagnostic_tdr: timerSnapshot ? { ...timerSnapshot } : null,
    diagnostic_tdr_ms: tdrMs > 0 ? tdrMs : null,
    safety_precheck: checklist,
    safety_precheck_complete: Object.values(checklist).every(Boolean),
    note: text(closing.note),
    foto: Array.isArray(draft?.foto) ? [...draft.foto] : [],
    vocabolario_ref: text(hypothesis?._vocabId) ? [text(hypothesis._vocabId)] : [],
  });
  return record;
}

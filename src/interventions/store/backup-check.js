// Checks a backup file against the shape of what the store keeps, before
// anything is written, and works out exactly what an import would write.
// A file that a person edited, another program wrote or someone crafted
// must not be able to break the history (values nested too deep to show,
// ids that only look like stored ones) or touch the photos of records that
// are already stored; such a file is refused as a whole, with the reason.
import { BACKUP_VERSION, dataUrlToBlob } from './backup-file.js';

// Limits well above anything the closing form writes.
const SHORT_TEXT_MAX = 2000;
const LONG_TEXT_MAX = 20000;
const LIST_MAX = 500;
const ID_TEXT_MAX = 200;
// A record, its objects (timer, checklist) and their values.
const RECORD_DEPTH_MAX = 3;
// An anonymous case holds a few nested records of its own.
const CASE_DEPTH_MAX = 5;

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const isText = (value, max) => typeof value === 'string' && value.length <= max;
const isPrimitive = (value) => value === null || ['string', 'number', 'boolean'].includes(typeof value);

// How deep `value` nests, counted without recursion so that a hostile
// value cannot exhaust the stack while it is measured; stops counting past
// `max`.
export function nestingExceeds(value, max) {
  const stack = [[value, 1]];
  while (stack.length) {
    const [item, depth] = stack.pop();
    if (item === null || typeof item !== 'object') continue;
    if (depth > max) return true;
    for (const child of Object.values(item)) stack.push([child, depth + 1]);
  }
  return false;
}

const textOrNull = (max) => (value) => value === null || isText(value, max);
const optionalText = (max) => (value) => value === undefined || isText(value, max);
const textList = (value) => Array.isArray(value) && value.length <= LIST_MAX
  && value.every((item) => isText(item, SHORT_TEXT_MAX));
const flatRecord = (value) => isRecord(value) && Object.values(value).every(
  (item) => isPrimitive(item) && (typeof item !== 'string' || item.length <= SHORT_TEXT_MAX),
);
const photoIdList = (value) => Array.isArray(value) && value.length <= LIST_MAX
  && value.every((id) => isText(id, ID_TEXT_MAX) && id !== '');

// Field → the values it may hold. A field a record does not carry is
// fine (older files lack some); a field not listed here may hold a short
// plain value only.
const FIELD_RULES = {
  data: (value) => isText(value, 64) || Number.isFinite(value),
  tipo_impianto: optionalText(64),
  sintomo: optionalText(64),
  quando: optionalText(64),
  precedenti: optionalText(64),
  machine_id: textOrNull(SHORT_TEXT_MAX),
  machine_code: textOrNull(SHORT_TEXT_MAX),
  machine_name: textOrNull(SHORT_TEXT_MAX),
  machine_site: textOrNull(SHORT_TEXT_MAX),
  machine_area: textOrNull(SHORT_TEXT_MAX),
  cliente: textOrNull(SHORT_TEXT_MAX),
  impianto: textOrNull(SHORT_TEXT_MAX),
  livello_isa95: textOrNull(64),
  component_id: textOrNull(SHORT_TEXT_MAX),
  component_position: textOrNull(SHORT_TEXT_MAX),
  componente: textOrNull(SHORT_TEXT_MAX),
  costruttore: textOrNull(SHORT_TEXT_MAX),
  modello: textOrNull(SHORT_TEXT_MAX),
  fault_code: textOrNull(SHORT_TEXT_MAX),
  canonical_fault_id: textOrNull(SHORT_TEXT_MAX),
  canonical_domain: textOrNull(SHORT_TEXT_MAX),
  canonical_symptom: textOrNull(SHORT_TEXT_MAX),
  canonical_severity: textOrNull(SHORT_TEXT_MAX),
  causa: textOrNull(LONG_TEXT_MAX),
  soluzione: textOrNull(LONG_TEXT_MAX),
  ricambi: textList,
  durata: textOrNull(64),
  diagnostic_tdr: (value) => value === null || flatRecord(value),
  diagnostic_tdr_ms: (value) => value === null || Number.isFinite(value),
  safety_precheck: flatRecord,
  safety_precheck_complete: (value) => typeof value === 'boolean',
  note: textOrNull(LONG_TEXT_MAX),
  foto: photoIdList,
  vocabolario_ref: textList,
  anonymous_case_id: textOrNull(ID_TEXT_MAX),
  anonymous_case_state: textOrNull(64),
};

const otherField = (value) => isPrimitive(value) && (typeof value !== 'string' || value.length <= LONG_TEXT_MAX);

// The store keys records by the number of milliseconds of their saving.
// A file whose ids are written as digits (a hand-edited file) still names
// the same records: the id is taken as the number, so it is found stored.
function storedIdOf(id) {
  if (Number.isSafeInteger(id) && id > 0) return id;
  if (typeof id === 'string' && /^[1-9]\d{0,15}$/.test(id) && Number.isSafeInteger(Number(id))) return Number(id);
  return null;
}

class BackupRefusal extends Error {
  constructor(reason, position = 0, field = '') {
    super(`backup refused: ${reason}${position ? ` (record ${position}${field ? `, ${field}` : ''})` : ''}`);
    this.name = 'BackupRefusal';
    Object.assign(this, { reason, position, field });
  }
}

export function isBackupRefusal(error) {
  return error?.name === 'BackupRefusal';
}

// The record as it will be stored (its id as the store keeps ids, its
// photos apart), or a refusal naming the field at fault.
function checkRecord(entry, position) {
  if (!isRecord(entry)) throw new BackupRefusal('notRecord', position);
  if (nestingExceeds(entry, RECORD_DEPTH_MAX)) throw new BackupRefusal('field', position, firstDeepField(entry));
  const id = storedIdOf(entry.id);
  if (id === null) throw new BackupRefusal('id', position);
  const { foto_data: photoData, ...fields } = entry;
  for (const [name, value] of Object.entries(fields)) {
    if (name === 'id') continue;
    const rule = Object.hasOwn(FIELD_RULES, name) ? FIELD_RULES[name] : otherField;
    if (!rule(value)) throw new BackupRefusal('field', position, name);
  }
  if (photoData !== undefined && photoData !== null && !Array.isArray(photoData)) {
    throw new BackupRefusal('field', position, 'foto_data');
  }
  return { record: { ...fields, id }, photoData: photoData ?? [] };
}

function firstDeepField(entry) {
  return Object.keys(entry).find((name) => nestingExceeds(entry[name], RECORD_DEPTH_MAX - 1)) ?? '';
}

function checkCases(cases) {
  if (cases === undefined || cases === null) return null;
  if (!Array.isArray(cases)) throw new BackupRefusal('case', 0);
  cases.forEach((item, index) => {
    // Entries that are not records have never been cases: left out.
    if (!isRecord(item)) return;
    if (!isText(item.id, ID_TEXT_MAX) || nestingExceeds(item, CASE_DEPTH_MAX)
      || JSON.stringify(item).length > LONG_TEXT_MAX) {
      throw new BackupRefusal('case', index + 1);
    }
  });
  return cases.filter(isRecord);
}

function checkVersion(version) {
  if (version === undefined) return; // files of the first version may lack it
  if (!Number.isSafeInteger(version) || version < 1) throw new BackupRefusal('notBackup');
  if (version > BACKUP_VERSION) throw new BackupRefusal('newer');
}

/**
 * What importing `backup` (a parsed file with an `interventi` list) would
 * write, given what is stored: the new records as they will be kept, the
 * photos to write (decoded), the anonymous cases of the file (or null),
 * and how many records were already stored. Throws a BackupRefusal when
 * the file must not be imported.
 *
 * Only records whose id is not stored yet are new; a record the file
 * repeats counts once. A new record's photo is written only when the
 * record lists it; a photo id that a stored record lists, or that another
 * new record already claimed, is refused: writing it would replace (and
 * deleting the record would remove) someone else's photo.
 */
export function planImport(backup, stored) {
  checkVersion(backup.version);
  const storedIds = new Set(stored.filter(isRecord).map((record) => storedIdOf(record.id) ?? record.id));
  const storedPhotos = new Set(stored.filter(isRecord).flatMap((record) => (
    Array.isArray(record.foto) ? record.foto : [])));
  const claimed = new Set();
  const records = [];
  const photos = [];
  const seen = new Set();
  backup.interventi.forEach((entry, index) => {
    const position = index + 1;
    const { record, photoData } = checkRecord(entry, position);
    if (storedIds.has(record.id) || seen.has(record.id)) return;
    seen.add(record.id);
    const listed = new Set(record.foto ?? []);
    for (const id of listed) {
      if (storedPhotos.has(id) || claimed.has(id)) throw new BackupRefusal('foreignPhoto', position);
      claimed.add(id);
    }
    for (const item of photoData) {
      if (!isRecord(item) || !isText(item.id, ID_TEXT_MAX)) throw new BackupRefusal('photo', position);
      if (!listed.has(item.id) || photos.some((photo) => photo.id === item.id)) continue;
      try {
        photos.push({ id: item.id, blob: dataUrlToBlob(item.data) });
      } catch {
        throw new BackupRefusal('photo', position);
      }
    }
    records.push(record);
  });
  return {
    records, photos, cases: checkCases(backup.anonymous_cases), alreadyStored: backup.interventi.length - records.length,
  };
}

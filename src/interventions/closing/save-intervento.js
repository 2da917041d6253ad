// "Salva intervento": the record and the anonymous case derived from it are
// saved as one unit. The case is built first; the record goes into the
// history, then the case into its queue, and when storage refuses the
// second write the first is taken back, so the technician is never told a
// job was saved whose case silently never joined the queue. A case that
// cannot be built at all (a fault of ours, not of storage) does not cost
// the technician the record: it is saved without one.
import { navigateTo } from '../../frame/navigation.js';
import { toast } from '../../frame/toast.js';
import { CONTEXT_FIELD_IDS, fieldValue } from '../../engine/intake/fields.js';
import { getSelectedComponent, getSelectedMachine } from '../../engine/intake/selected-asset.js';
import { engineState } from '../../engine/state.js';
import { buildAnonymousCaseRecord } from '../anonymous-case/case-record.js';
import { upsertAnonymousCaseRecord } from '../anonymous-case/case-store.js';
import { ANONYMOUS_SYNC_DELAY_MS } from '../anonymous-case/constants.js';
import { CLOSING_TEXTS } from '../intervention-texts.js';
import { buildInterventoRecord } from '../store/record.js';
import { getSafetyPrecheckState } from './safety-precheck.js';
import { scheduleAnonymousCaseSync } from '../sharing.js';
import { interventionsState } from '../state.js';
import {
  getInterventiSnapshot, readInterventiText, restoreInterventiText, saveInterventi,
} from '../store/store.js';
import { getDiagnosticTimerSnapshot } from '../timer/timer.js';

const CLOSING_FIELDS = {
  machine: 'chiusura-machine',
  causa: 'chiusura-causa',
  soluzione: 'chiusura-soluzione',
  cliente: 'chiusura-cliente',
  impianto: 'chiusura-impianto',
  costruttore: 'chiusura-costruttore',
  modello: 'chiusura-modello',
  faultcode: 'chiusura-faultcode',
  note: 'chiusura-note',
};

const readFields = (ids) => Object.fromEntries(Object.entries(ids).map(([name, id]) => [name, fieldValue(id)]));

function collectRecord() {
  const context = engineState.lastDiagnosticContext ?? {};
  return buildInterventoRecord({
    now: new Date(),
    triageData: engineState.triageData,
    machine: getSelectedMachine(),
    component: getSelectedComponent(),
    mapMatch: context.mapMatch ?? null,
    hypothesis: engineState.selectedIpotesi,
    closing: readFields(CLOSING_FIELDS),
    intake: readFields(CONTEXT_FIELD_IDS),
    draft: interventionsState.chiusuraData,
    timerSnapshot: getDiagnosticTimerSnapshot(),
    safetyPrecheck: getSafetyPrecheckState(),
  });
}

// The case's id and state are written into the record before it is stored.
function buildCaseFor(record) {
  try {
    const caseRecord = buildAnonymousCaseRecord(record, engineState.selectedIpotesi, engineState.lastDiagnosticContext);
    record.anonymous_case_id = caseRecord.id;
    record.anonymous_case_state = caseRecord.state;
    return caseRecord;
  } catch (err) {
    console.error('Anonymous case not built', err);
    return null;
  }
}

function storeRecordAndCase(record, caseRecord) {
  const before = readInterventiText();
  saveInterventi([record, ...getInterventiSnapshot()]);
  if (!caseRecord) return;
  try {
    upsertAnonymousCaseRecord(caseRecord);
  } catch (err) {
    restoreInterventiText(before);
    throw err;
  }
}

// Returns whether the intervention was stored.
export function salvaIntervento() {
  if (!fieldValue(CLOSING_FIELDS.causa).trim()) {
    toast(CLOSING_TEXTS.missingCause);
    return false;
  }
  const record = collectRecord();
  const caseRecord = buildCaseFor(record);
  try {
    storeRecordAndCase(record, caseRecord);
  } catch (err) {
    // Nothing was stored: the form stays as it is, so the technician can
    // free space and save again without typing anything twice.
    console.error('Intervention not saved', err);
    toast(CLOSING_TEXTS.historyFull);
    return false;
  }
  if (caseRecord) scheduleAnonymousCaseSync(ANONYMOUS_SYNC_DELAY_MS.saved);
  toast(CLOSING_TEXTS.saved);
  navigateTo('s1');
  return true;
}

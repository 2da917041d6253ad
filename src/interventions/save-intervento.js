// "Salva intervento": the record goes into the history first, and only then
// is the anonymous case derived from it, so a failure on the way to the
// case never loses the intervention.
import { navigateTo } from '../frame/navigation.js';
import { toast } from '../frame/toast.js';
import { CONTEXT_FIELD_IDS, fieldValue } from '../engine/intake-fields.js';
import { getSelectedComponent, getSelectedMachine } from '../engine/selected-asset.js';
import { engineState } from '../engine/state.js';
import { buildAnonymousCaseRecord } from './anonymous-case/case-record.js';
import { upsertAnonymousCaseRecord } from './anonymous-case/case-store.js';
import { ANONYMOUS_SYNC_DELAY_MS } from './anonymous-case/constants.js';
import { CLOSING_TEXTS } from './intervention-texts.js';
import { buildInterventoRecord } from './intervento-record.js';
import { getSafetyPrecheckState } from './safety-precheck.js';
import { scheduleAnonymousCaseSync } from './sharing.js';
import { interventionsState } from './state.js';
import { getInterventi, saveInterventi } from './store.js';
import { getDiagnosticTimerSnapshot } from './timer.js';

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

// The case's id and state are written into the record, which is stored
// again; the case joins the queue and a sync is asked for (nothing is sent
// while sharing is off).
function attachAnonymousCase(record, list) {
  const caseRecord = buildAnonymousCaseRecord(record, engineState.selectedIpotesi, engineState.lastDiagnosticContext);
  record.anonymous_case_id = caseRecord.id;
  record.anonymous_case_state = caseRecord.state;
  saveInterventi(list);
  upsertAnonymousCaseRecord(caseRecord);
  scheduleAnonymousCaseSync(ANONYMOUS_SYNC_DELAY_MS.saved);
}

// Returns whether the intervention was stored.
export function salvaIntervento() {
  if (!fieldValue(CLOSING_FIELDS.causa).trim()) {
    toast(CLOSING_TEXTS.missingCause);
    return false;
  }
  const record = collectRecord();
  const list = [record, ...getInterventi()];
  try {
    saveInterventi(list);
  } catch (err) {
    // Nothing was stored: the form stays as it is, so the technician can
    // free space and save again without typing anything twice.
    console.error('Intervention not saved', err);
    toast(CLOSING_TEXTS.storageFull);
    return false;
  }
  try {
    attachAnonymousCase(record, list);
  } catch (err) {
    console.error('Anonymous case not built', err);
  }
  toast(CLOSING_TEXTS.saved);
  navigateTo('s1');
  return true;
}

// The second opinion of the results screen: the path selected so far,
// written out as text and sent to the assistant with the framing that asks
// the model to interpret it. The block's labels are Italian in both
// languages: the model reads them, the technician reads the reply.
import { navigateTo } from '../frame/navigation.js';
import { languageState } from '../base/language.js';
import { engineState } from '../engine/state.js';
import { asArray } from '../knowledge/values.js';
import { inviaMessaggioAi } from './chat.js';

const SECOND_OPINION_REQUEST = {
  it: 'Secondo parere su questo percorso diagnostico: interpretalo e dimmi cosa verificare dopo.',
  en: 'Second opinion on this diagnostic path: interpret it and tell me what to check next.',
};

const MAX_HYPOTHESES = 3;
const MAX_CHECKS = 3;
const MAX_EXCLUDED = 5;

const trimmed = (value) => (value == null ? '' : String(value).trim());

function checkText(step) {
  const action = trimmed(typeof step === 'string' ? step : step?.azione);
  let outcome = 'da eseguire';
  if (trimmed(step?.valore_anomalo)) outcome = `anomalo atteso: ${trimmed(step.valore_anomalo)}`;
  else if (trimmed(step?.valore_atteso)) outcome = `atteso: ${trimmed(step.valore_atteso)}`;
  return `${action} (${outcome})`;
}

// `path` holds what the diagnosis shows: the form's codes and references,
// the fault-map match, the machine and component, the hypotheses in display
// order and the exclusions in the order they were made.
export function secondOpinionBlock({
  triage = {}, references = [], mapMatch = null, machine = null, component = null, hypotheses = [], excluded = [],
} = {}) {
  const lines = ['PERCORSO DIAGNOSTICO SELEZIONATO'];
  const context = [triage.tipo_impianto, triage.sintomo, triage.dominio].map(trimmed).filter(Boolean);
  if (context.length) lines.push(`Contesto: ${context.join(' / ')}`);
  const refs = references.map(trimmed).filter(Boolean);
  if (refs.length) lines.push(`Riferimenti: ${refs.join(' / ')}`);
  if (mapMatch?.fault_id) {
    lines.push(`Fault map: ${[mapMatch.fault_id, mapMatch.standard_symptom].map(trimmed).filter(Boolean).join(' — ')}`);
  }
  if (trimmed(machine?.name)) lines.push(`Macchina: ${trimmed(machine.name)}`);
  if (trimmed(component?.label)) lines.push(`Componente: ${trimmed(component.label)}`);
  asArray(hypotheses).filter((h) => h && h._state !== 'esclusa').slice(0, MAX_HYPOTHESES).forEach((h, i) => {
    let line = `Ipotesi ${i + 1}: ${trimmed(h.causa)} [${trimmed(h._state) || 'da testare'}]`;
    const checks = asArray(h.verifica).slice(0, MAX_CHECKS);
    if (checks.length) line += ` — controlli: ${checks.map(checkText).join('; ')}`;
    lines.push(line);
  });
  const ruledOut = asArray(excluded).slice(0, MAX_EXCLUDED);
  if (ruledOut.length) {
    lines.push('IPOTESI ESCLUSE DAL TECNICO:');
    for (const item of ruledOut) {
      const reason = trimmed(item?.motivo);
      lines.push(`- ${trimmed(item?.causa)}${reason ? ` (motivo: ${reason})` : ''}`);
    }
  }
  return lines.join('\n');
}

function fieldValue(id) {
  return document.getElementById(id)?.value ?? '';
}

export function bloccoSecondoParere() {
  const excludedIds = engineState.excludedIpotesi ?? new Set();
  return secondOpinionBlock({
    triage: engineState.triageData ?? {},
    references: ['ctx-costruttore', 'ctx-modello', 'ctx-faultcode'].map(fieldValue),
    mapMatch: engineState.lastDiagnosticContext?.mapMatch ?? null,
    machine: engineState.lastDiagnosticContext?.machine ?? null,
    component: engineState.lastDiagnosticContext?.component ?? null,
    hypotheses: asArray(engineState.currentIpotesi).filter((h) => !excludedIds.has(h?._uid)),
    excluded: engineState.ipotesiEscluseDettaglio,
  });
}

export function avviaSecondoParere() {
  const block = bloccoSecondoParere();
  navigateTo('s10');
  const request = SECOND_OPINION_REQUEST[languageState.currentLang] ?? SECOND_OPINION_REQUEST.it;
  return inviaMessaggioAi(`${request}\n${block}`, { secondoParere: true });
}

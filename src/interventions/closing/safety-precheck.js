// The four-item safety checklist of the diagnosis in progress. It lives in
// the intake data (`triageData.safety_precheck`) so that a form reset gives
// a fresh one and the closing form records what was ticked.
import { escapeHtml } from '../../frame/escape.js';
import { engineState } from '../../engine/state.js';

export const SAFETY_PRECHECK_ITEMS = Object.freeze([
  { key: 'loto', label: 'LOTO / intercettazioni energia valutate' },
  { key: 'epi', label: 'EPI idonei per calore, vapore e chimici' },
  { key: 'utilities', label: 'Gas, acqua, vapore o alimentazioni messi in sicurezza se richiesto' },
  { key: 'area', label: 'Area, accessi e superfici critiche rese sicure' },
]);

const ITEM_KEYS = SAFETY_PRECHECK_ITEMS.map((item) => item.key);

// The first rule naming the chosen symptom or equipment type gives the
// hint; the last rule names neither and always applies.
export const SAFETY_HINT_RULES = Object.freeze([
  {
    sintomi: ['sicurezza'],
    tipi: ['cottura'],
    hint: 'Prima della prova pratica valuta gas, superfici calde, vapore e catene di sicurezza.',
  },
  { tipi: ['lavaggio'], hint: 'Prima di aprire la macchina valuta acqua calda, chimici, vapore e alimentazione.' },
  {
    tipi: ['freddo'],
    hint: 'Prima di intervenire considera ventilatori, tensione, spigoli e rischi sul circuito frigorifero.',
  },
  { tipi: ['bevande'], hint: 'Prima della verifica pratica valuta boiler, pressione acqua e alimentazione elettrica.' },
  { hint: 'Prima di intervenire, valuta utenze attive, accessi e rischi residui della macchina.' },
]);

const STATUS_TONES = { all: 'badge-green', some: 'badge-amber', none: 'badge-red' };
const TONE_CLASSES = Object.values(STATUS_TONES);

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

export function createDefaultSafetyPrecheck() {
  return Object.fromEntries(ITEM_KEYS.map((key) => [key, false]));
}

export function getSafetyPrecheckState() {
  if (!isRecord(engineState.triageData)) engineState.triageData = {};
  if (!isRecord(engineState.triageData.safety_precheck)) {
    engineState.triageData.safety_precheck = createDefaultSafetyPrecheck();
  }
  return engineState.triageData.safety_precheck;
}

export function countCompletedSafetyItems(checklist) {
  return isRecord(checklist) ? ITEM_KEYS.filter((key) => checklist[key] === true).length : 0;
}

export function isSafetyPrecheckComplete(checklist) {
  return countCompletedSafetyItems(checklist) === ITEM_KEYS.length;
}

export function getSafetyPrecheckHint(triageData = engineState.triageData) {
  const { tipo_impianto: tipo, sintomo } = isRecord(triageData) ? triageData : {};
  const applies = (rule) => (!rule.sintomi && !rule.tipi)
    || Boolean(rule.sintomi?.includes(sintomo)) || Boolean(rule.tipi?.includes(tipo));
  return SAFETY_HINT_RULES.find(applies).hint;
}

function statusTone(done) {
  if (done === ITEM_KEYS.length) return STATUS_TONES.all;
  return done > 0 ? STATUS_TONES.some : STATUS_TONES.none;
}

export function buildSafetyPrecheckSummaryHtml(checklist, compact = false) {
  const size = compact ? ' precheck-summary-compact' : '';
  if (!isRecord(checklist)) return `<p class="precheck-summary${size}">Checklist non compilata.</p>`;
  const lines = SAFETY_PRECHECK_ITEMS.map(({ key, label }) => {
    const badge = checklist[key] === true
      ? '<span class="badge badge-green">OK</span>'
      : '<span class="badge badge-amber">Da verificare</span>';
    return `<li class="precheck-summary-line">${badge}<span>${escapeHtml(label)}</span></li>`;
  });
  return `<ul class="precheck-summary${size}">${lines.join('')}</ul>`;
}

export function renderSafetyPrecheckSummary() {
  const target = typeof document === 'undefined' ? null : document.getElementById('safety-precheck-summary');
  if (target) target.innerHTML = buildSafetyPrecheckSummaryHtml(getSafetyPrecheckState(), true);
}

export function renderSafetyPrecheck() {
  if (typeof document === 'undefined') return;
  const checklist = getSafetyPrecheckState();
  for (const key of ITEM_KEYS) {
    const control = document.getElementById(`safety-precheck-${key}`);
    if (control) control.checked = checklist[key] === true;
  }
  const status = document.getElementById('safety-precheck-status');
  if (status) {
    const done = countCompletedSafetyItems(checklist);
    status.textContent = `${done}/${ITEM_KEYS.length} completati`;
    status.classList.remove(...TONE_CLASSES);
    status.classList.add(statusTone(done));
  }
  const hint = document.getElementById('safety-precheck-hint');
  if (hint) hint.textContent = getSafetyPrecheckHint();
  renderSafetyPrecheckSummary();
}

// A key outside the four is ignored, so a stray control cannot add items
// to the record.
export function toggleSafetyPrecheck(key, ticked) {
  if (!ITEM_KEYS.includes(key)) return;
  getSafetyPrecheckState()[key] = Boolean(ticked);
  renderSafetyPrecheck();
}

export function setAllSafetyPrecheck(value) {
  const checklist = getSafetyPrecheckState();
  for (const key of ITEM_KEYS) checklist[key] = Boolean(value);
  renderSafetyPrecheck();
}

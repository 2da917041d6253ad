// Average time to diagnosis per fault type, on the history screen: which
// kinds of fault take longest to pin down, over the records shown.
import { escapeHtml } from '../../frame/escape.js';
import { SINTOMO_LABELS } from '../../engine/intake/option-labels.js';
import { getInterventi } from '../store/store.js';
import { formatElapsedCompact } from '../timer/format.js';

export const TDR_SUMMARY_MAX_ROWS = 6;

const present = (value) => value !== null && value !== undefined && value !== '';

// Older records carry the time only inside their timer snapshot.
export function getInterventoTdrMs(record) {
  const value = present(record?.diagnostic_tdr_ms) ? record.diagnostic_tdr_ms : record?.diagnostic_tdr?.elapsed_ms;
  const ms = Number(present(value) ? value : 0);
  return Number.isFinite(ms) ? ms : 0;
}

export function getFaultTypeLabel(record) {
  const sintomo = record?.sintomo;
  if (present(sintomo) && Object.hasOwn(SINTOMO_LABELS, sintomo)) return SINTOMO_LABELS[sintomo];
  if (present(record?.canonical_symptom)) return String(record.canonical_symptom);
  if (present(sintomo)) return String(sintomo);
  return 'Generico';
}

// Groups in order of first appearance; the most frequent first, then the
// quickest, and the sort is stable so ties keep that order.
export function summarizeTdr(records) {
  const groups = new Map();
  for (const record of Array.isArray(records) ? records : []) {
    const ms = getInterventoTdrMs(record);
    if (!(ms > 0)) continue;
    const label = getFaultTypeLabel(record);
    const group = groups.get(label) ?? { label, count: 0, totalMs: 0 };
    group.count += 1;
    group.totalMs += ms;
    groups.set(label, group);
  }
  return [...groups.values()]
    .map((group) => ({ ...group, averageMs: group.totalMs / group.count }))
    .sort((a, b) => b.count - a.count || a.averageMs - b.averageMs)
    .slice(0, TDR_SUMMARY_MAX_ROWS);
}

function rowHtml(group) {
  return `<div class="tdr-summary-row">`
    + `<div class="tdr-summary-type"><strong>${escapeHtml(group.label)}</strong>`
    + `<span class="tdr-summary-count">${group.count} ${group.count === 1 ? 'caso' : 'casi'}</span></div>`
    + `<div class="tdr-summary-average"><span class="badge badge-green mono">${formatElapsedCompact(group.averageMs)}</span>`
    + '<span class="tdr-summary-caption">TDR medio</span></div></div>';
}

// `records` is the history as currently filtered; without it, all of it.
export function renderTdrSummary(records) {
  if (typeof document === 'undefined') return;
  const card = document.getElementById('tdr-summary-card');
  const list = document.getElementById('tdr-summary-list');
  const groups = summarizeTdr(records === undefined ? getInterventi() : records);
  if (list) list.innerHTML = groups.map(rowHtml).join('<div class="tdr-summary-divider"></div>');
  if (card) card.hidden = groups.length === 0;
}

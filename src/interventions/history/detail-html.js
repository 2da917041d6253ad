// The detail of one intervention, section by section. Every record field
// is escaped: records from a backup file are not checked.
import { escapeHtml } from '../../frame/escape.js';
import { formatLocalizedDate } from '../../frame/i18n.js';
import { HISTORY_TEXTS } from '../intervention-texts.js';
import {
  fieldText, hasText, listOf, machineLine, recordTitle, sintomoLabel, tipoLabel,
} from '../store/labels.js';
import { buildSafetyPrecheckSummaryHtml } from '../closing/safety-precheck.js';
import { getInterventoTdrMs } from '../closing/tdr-summary.js';
import { formatElapsedCompact } from '../timer/format.js';

export const DETAIL_DATE_FORMAT = Object.freeze({
  day: '2-digit', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit',
});

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

const line = (cls, text) => (text ? `<p class="${cls}">${escapeHtml(text)}</p>` : '');
// What the technician typed or imported is shown as written: the page's
// translation layers leave it alone.
const value = (cls, text) => (text ? `<p class="${cls}" translate="no">${escapeHtml(text)}</p>` : '');
const badge = (cls, text) => (text ? `<span class="badge ${cls}">${escapeHtml(text)}</span>` : '');

function section(title, body) {
  return `<div class="card detail-section"><h3 class="card-title">${escapeHtml(title)}</h3>${body}</div>`;
}

function brandBadgeText(record) {
  const costruttore = fieldText(record.costruttore);
  if (!costruttore) return '';
  const modello = fieldText(record.modello);
  return modello ? `${costruttore} ${modello}` : costruttore;
}

function identificationSection(record) {
  const badges = [
    badge('badge-green', fieldText(record.componente)),
    badge('badge-blue', fieldText(record.component_position)),
    badge('badge-blue', tipoLabel(record.tipo_impianto)),
    badge('badge-amber', sintomoLabel(record.sintomo)),
    badge('badge-accent', brandBadgeText(record)),
    badge('badge-red mono', fieldText(record.fault_code)),
    badge('badge-green mono', fieldText(record.canonical_fault_id)),
  ].join('');
  return section(HISTORY_TEXTS.sections.identification,
    `<strong class="detail-title" translate="no">${escapeHtml(recordTitle(record))}</strong>`
    + value('detail-line mono', machineLine(record))
    + value('detail-line', fieldText(record.impianto))
    + line('detail-date', formatLocalizedDate(record.data, DETAIL_DATE_FORMAT))
    + (badges ? `<div class="chip-row">${badges}</div>` : ''));
}

function diagnosisSection(record) {
  const symptom = fieldText(record.canonical_symptom);
  const severity = fieldText(record.canonical_severity);
  const symptomLine = symptom && severity ? `${symptom} · ${severity}` : symptom;
  const orDash = (value) => fieldText(value) || HISTORY_TEXTS.noValue;
  return section(HISTORY_TEXTS.sections.diagnosis,
    line('detail-line', symptomLine)
    + `<span class="detail-caption">${escapeHtml(HISTORY_TEXTS.causeCaption)}</span>`
    + `<p class="detail-cause" translate="no">${escapeHtml(orDash(record.causa))}</p>`
    + line('detail-line meta-line', HISTORY_TEXTS.isaDuration(orDash(record.livello_isa95), orDash(record.durata))));
}

function tdrSafetySection(record) {
  const tdrMs = getInterventoTdrMs(record);
  const hasChecklist = isRecord(record.safety_precheck);
  if (!(tdrMs > 0) && !hasChecklist) return '';
  const tdr = tdrMs > 0
    ? '<div class="card-head">'
      + `<div><span class="detail-caption">${escapeHtml(HISTORY_TEXTS.tdrCaption)}</span>`
      + `<p class="detail-line">${escapeHtml(HISTORY_TEXTS.tdrLine)}</p></div>`
      + `<span class="badge badge-green mono">${escapeHtml(formatElapsedCompact(tdrMs))}</span></div>`
    : '';
  const checklist = hasChecklist ? buildSafetyPrecheckSummaryHtml(record.safety_precheck, true) : '';
  return section(HISTORY_TEXTS.sections.tdrSafety, tdr + checklist);
}

function textSection(title, value) {
  return hasText(value) ? section(title, `<p class="detail-text" translate="no">${escapeHtml(fieldText(value))}</p>`) : '';
}

function partsSection(record) {
  const parts = listOf(record.ricambi).filter(hasText);
  if (!parts.length) return '';
  const chips = parts.map((part) => `<span class="chip chip-static" translate="no">${escapeHtml(fieldText(part))}</span>`).join('');
  return section(HISTORY_TEXTS.sections.parts, `<div class="chip-row">${chips}</div>`);
}

// `photos`: the images found in the store, as {id, url}.
function photosSection(record, photos) {
  if (!listOf(record.foto).length) return '';
  const images = photos
    .map(({ id, url }) => `<img class="detail-photo" src="${escapeHtml(url)}" alt="" data-photo-id="${escapeHtml(id)}">`)
    .join('');
  return section(HISTORY_TEXTS.sections.photos, `<div class="photo-grid">${images}</div>`);
}

export function interventoDetailHtml(record, photos = []) {
  return identificationSection(record)
    + diagnosisSection(record)
    + tdrSafetySection(record)
    + textSection(HISTORY_TEXTS.sections.solution, record.soluzione)
    + partsSection(record)
    + textSection(HISTORY_TEXTS.sections.notes, record.note)
    + photosSection(record, photos);
}

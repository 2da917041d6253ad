// One card of the history list. Every record field is escaped: records from
// a backup file are not checked and may carry markup.
import { escapeHtml } from '../../frame/escape.js';
import { formatLocalizedDate } from '../../frame/i18n.js';
import { HISTORY_TEXTS } from '../intervention-texts.js';
import {
  fieldText, hasText, machineLine, recordTitle, tipoBadgeClass, tipoLabel,
} from '../store/labels.js';

export const CARD_DATE_FORMAT = Object.freeze({ day: '2-digit', month: 'short', year: 'numeric' });

const line = (cls, text) => (text ? `<div class="${cls}">${escapeHtml(text)}</div>` : '');
// What the technician typed or imported is shown as written: the page's
// translation layers leave it alone.
const value = (cls, text) => (text ? `<div class="${cls}" translate="no">${escapeHtml(text)}</div>` : '');

// The id travels in a data attribute and is read back by the handler, so no
// record text is ever part of script.
export function storicoCardHtml(record) {
  const tipo = tipoLabel(record?.tipo_impianto) || HISTORY_TEXTS.genericType;
  const faultId = fieldText(record?.canonical_fault_id);
  return `<div class="card storico-card" role="button" tabindex="0" data-intervento-id="${escapeHtml(fieldText(record?.id))}"`
    + ' onclick="viewIntervento(this.dataset.interventoId)">'
    + '<div class="storico-card-head">'
    + `<span class="badge ${tipoBadgeClass(record?.tipo_impianto)}">${escapeHtml(tipo)}</span>`
    + (faultId ? `<span class="badge badge-red mono">${escapeHtml(faultId)}</span>` : '')
    + `<span class="storico-date">${escapeHtml(formatLocalizedDate(record?.data, CARD_DATE_FORMAT))}</span>`
    + '</div>'
    + `<strong class="storico-title" translate="no">${escapeHtml(recordTitle(record))}</strong>`
    + value('storico-line mono', machineLine(record))
    + value('storico-line', fieldText(record?.impianto))
    + value('storico-line', fieldText(record?.componente))
    + (hasText(record?.causa) ? value('storico-cause', fieldText(record.causa)) : line('storico-cause', HISTORY_TEXTS.noCause))
    + line('storico-line storico-symptom', fieldText(record?.canonical_symptom))
    + '</div>';
}

export function storicoEmptyHtml() {
  return '<div class="card empty-state"><div class="empty-icon">📋</div>'
    + `<p class="card-text">${escapeHtml(HISTORY_TEXTS.emptyList)}</p></div>`;
}

// The top of the results screen: what the engine understood from the form
// (subtitle, recognised machine and map fault, the filters as badges).
import { escapeHtml } from '../../frame/escape.js';
import { languageState } from '../../base/language.js';
import { t } from '../../frame/i18n.js';
import { SINTOMO_LABELS, TIPO_LABELS } from '../intake/option-labels.js';
import { resultsText } from './texts.js';
import { getSelectedMachine } from '../intake/selected-asset.js';
import { asTrimmedText as asText } from '../../knowledge/values.js';

// The filters worth showing, in reading order: [text, monospaced].
export function summaryBadges(filters = {}) {
  const badges = [
    [filters.machine_code, true],
    [filters.componente, false],
    [TIPO_LABELS[filters.tipo_impianto] ?? filters.tipo_impianto, false],
    [SINTOMO_LABELS[filters.sintomo] ?? filters.sintomo, false],
    [asText(filters.quando).replace('_', ' '), false],
    [filters.precedenti, false],
    [filters.costruttore, false],
    [filters.modello, false],
    [filters.fault_code, true],
  ];
  return badges.map(([text, mono]) => [asText(text), mono]).filter(([text]) => text);
}

const badge = (text, css = '') => `<span class="badge${css ? ` ${css}` : ''}">${escapeHtml(text)}</span>`;

// Each label in its own element so that the translation pass can reword
// it; without type and symptom the search spans the whole vocabulary.
function subtitleHtml(filters) {
  const labels = [TIPO_LABELS[filters.tipo_impianto], SINTOMO_LABELS[filters.sintomo]].filter(Boolean);
  if (!labels.length) return `<span>${escapeHtml(resultsText('crossSearch'))}</span>`;
  return labels.map((label) => `<span>${escapeHtml(label)}</span>`).join(' • ');
}

function machineCardHtml(machine) {
  const badges = [machine.asset_code, machine.cliente].map(asText).filter(Boolean).map((text) => badge(text, 'mono'));
  const place = [machine.sito, machine.area].map(asText).filter(Boolean).join(' · ');
  return '<div class="summary-block summary-machine">'
    + (badges.length ? `<div class="chip-row">${badges.join('')}</div>` : '')
    + `<strong class="summary-name">${escapeHtml(machine.name)}</strong>`
    + (place ? `<div class="meta-line">${escapeHtml(place)}</div>` : '')
    + '</div>';
}

// The fault map is one file for both languages; its mechanism carries an
// English version beside the Italian one.
export function mapMechanism(mapMatch, lang = languageState.currentLang) {
  const english = lang === 'it' ? '' : asText(mapMatch?.mechanism_or_cause_en);
  return english || asText(mapMatch?.mechanism_or_cause);
}

function mapFaultCardHtml(mapMatch) {
  const mechanism = mapMechanism(mapMatch);
  const symptom = asText(mapMatch.standard_symptom_it) || asText(mapMatch.standard_symptom);
  const severity = asText(mapMatch.severity_it) || asText(mapMatch.severity);
  const badges = [
    [mapMatch.fault_id, 'badge-blue mono'], [severity, 'badge-amber'], [symptom, 'badge-accent'],
  ].filter(([text]) => asText(text)).map(([text, css]) => badge(asText(text), css));
  // A fault opened from a lesson was not recognised from a code.
  const recognized = asText(mapMatch.matched_brand)
    ? `<div class="meta-line">${escapeHtml(resultsText('recognizedBy', {
      brand: asText(mapMatch.matched_brand), code: asText(mapMatch.matched_code),
    }))}</div>`
    : '';
  return '<div class="summary-block summary-mapfault">'
    + (badges.length ? `<div class="chip-row">${badges.join('')}</div>` : '')
    + (symptom ? `<strong class="summary-name">${escapeHtml(symptom)}</strong>` : '')
    + (mechanism ? `<p class="card-text">${escapeHtml(mechanism)}</p>` : '')
    + recognized
    + '</div>';
}

// A typed code the fault map does not know is said so, rather than left to
// look like a code that was understood.
function noMapFaultHtml(code) {
  return '<div class="summary-block summary-nomapfault">'
    + `<p class="card-text">${escapeHtml(resultsText('noMapFault'))} `
    + `<span class="mono" translate="no">${escapeHtml(code)}</span></p>`
    + '</div>';
}

export function summaryHtml(filters = {}, mapMatch = null, machine = null) {
  const badges = summaryBadges(filters);
  if (!badges.length && !mapMatch) {
    return `<div class="card summary-card"><h3 class="card-title">${escapeHtml(t('open_search'))}</h3>`
      + `<p class="card-text">${escapeHtml(t('no_strong_filter'))}</p></div>`;
  }
  return '<div class="card summary-card">'
    + `<h3 class="card-title">${escapeHtml(t(mapMatch ? 'quick_read' : 'active_filters'))}</h3>`
    + (machine ? machineCardHtml(machine) : '')
    + (mapMatch ? mapFaultCardHtml(mapMatch) : '')
    + (!mapMatch && asText(filters.fault_code) ? noMapFaultHtml(asText(filters.fault_code)) : '')
    + `<div class="chip-row summary-badges">${badges.map(([text, mono]) => badge(text, mono ? 'mono' : '')).join('')}</div>`
    + `<p class="field-note">${escapeHtml(t(mapMatch ? 'list_filtered' : 'edit_filters'))}</p>`
    + '</div>';
}

export function updateSummary(filters = {}, mapMatch = null) {
  const context = document.getElementById('s3-context');
  if (context) context.innerHTML = subtitleHtml(filters);
  const box = document.getElementById('s3-summary');
  if (box) box.innerHTML = summaryHtml(filters, mapMatch, getSelectedMachine());
}

// Markup of the review overlay's output and photo preview. Every value from
// the text, the photo's name or the catalogue is escaped; the technician's
// own values sit under translate="no" and are shown as written.
import { escapeHtml } from '../../frame/escape.js';
import { isSelectableStatus } from './fields.js';
import { countFieldStatuses } from './review.js';
import { INTAKE_TEXTS, STATUS_BADGES, draftSummaryText } from './texts.js';

export const FIELD_CHECKBOX_PREFIX = 'extraction-pick-';

export function selectedFieldCount(review, selections) {
  return (review?.fields ?? []).filter((field) => isSelectableStatus(field.status) && selections?.[field.key]).length;
}

function fieldRowHtml(field, ticked) {
  const key = escapeHtml(field.key);
  const id = `${FIELD_CHECKBOX_PREFIX}${key}`;
  const selectable = isSelectableStatus(field.status);
  const badge = STATUS_BADGES[field.status] ?? STATUS_BADGES.missing;
  const value = field.value ? escapeHtml(field.value) : '—';
  const note = field.note ? escapeHtml(field.note) : escapeHtml(INTAKE_TEXTS.noNote);
  return `<li class="extraction-field extraction-field-${escapeHtml(field.status)}">`
    + `<input type="checkbox" id="${id}" class="extraction-field-pick" data-field-key="${key}"`
    + ` aria-describedby="${id}-value ${id}-note"${ticked && selectable ? ' checked' : ''}${selectable ? '' : ' disabled'}`
    + ' onchange="toggleExtractionFieldSelection(this.dataset.fieldKey, this.checked)">'
    + '<div class="extraction-field-body">'
    + '<div class="extraction-field-head">'
    + `<label for="${id}" class="extraction-field-label">${escapeHtml(field.label)}</label>`
    + `<span class="badge badge-${badge.tone}">${escapeHtml(badge.text)}</span>`
    + '</div>'
    + `<div id="${id}-value" class="extraction-field-value mono" translate="no">${value}</div>`
    + `<div id="${id}-note" class="extraction-field-note">${note}</div>`
    + '</div>'
    + '</li>';
}

export function extractionOutputHtml(review, selections = {}) {
  if (!review) return `<p class="field-note extraction-empty">${escapeHtml(INTAKE_TEXTS.noDraft)}</p>`;
  const counts = countFieldStatuses(review);
  const summary = draftSummaryText({
    coherent: counts.coherent, partial: counts.partial, selected: selectedFieldCount(review, selections),
  });
  return '<div class="extraction-summary">'
    + `<strong class="extraction-summary-title">${escapeHtml(INTAKE_TEXTS.draftTitle)}</strong>`
    + `<span class="extraction-summary-counts">${escapeHtml(summary)}</span>`
    + '</div>'
    + `<ul class="extraction-fields">${review.fields.map((field) => fieldRowHtml(field, selections[field.key])).join('')}</ul>`
    + `<h4 class="extraction-json-title">${escapeHtml(INTAKE_TEXTS.normalizedTitle)}</h4>`
    + `<pre class="extraction-json mono" translate="no">${escapeHtml(JSON.stringify(review.normalized, null, 2))}</pre>`;
}

// The caption's name part is the photo's own and is not translated.
export function extractionPreviewHtml(photoUrl, photoName) {
  if (!photoUrl) return '';
  return '<figure class="ocr-preview-figure">'
    + '<figcaption class="field-note">'
    + `<span>${escapeHtml(INTAKE_TEXTS.photoCaption)}</span>`
    + (photoName ? `<span translate="no"> · ${escapeHtml(photoName)}</span>` : '')
    + '</figcaption>'
    + `<img class="ocr-preview-img" src="${escapeHtml(photoUrl)}" alt="${escapeHtml(INTAKE_TEXTS.photoAlt)}">`
    + '</figure>';
}

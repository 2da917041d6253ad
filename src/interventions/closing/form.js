// The closing draft on screen: spare parts as chips, the duration class
// cards and, with the photos, everything the save reads besides the fields.
import { escapeHtml } from '../../frame/escape.js';
import { fieldValue, markOptionCard, setFieldValue } from '../../engine/intake/fields.js';
import { renderPhotoGrid } from '../photos/photos.js';
import { interventionsState } from '../state.js';

export const RICAMBIO_INPUT_ID = 'ricambio-input';
export const RICAMBI_CHIPS_ID = 'ricambi-chips';
export const DURATA_FIELD = 'durata';
export const DURATA_VALUES = Object.freeze(['<30min', '1h', '2h', '>4h']);

function draftRicambi(draft = interventionsState.chiusuraData) {
  if (!Array.isArray(draft.ricambi)) draft.ricambi = [];
  return draft.ricambi;
}

// A chip is removed by its position, so two equal parts are two chips.
function chipHtml(text, index) {
  return `<button type="button" class="chip ricambio-chip" data-index="${index}"`
    + ` onclick="removeRicambio(Number(this.dataset.index))"><span translate="no">${escapeHtml(text)}</span> ✕</button>`;
}

export function renderRicambi() {
  const box = typeof document === 'undefined' ? null : document.getElementById(RICAMBI_CHIPS_ID);
  if (box) box.innerHTML = draftRicambi().map(chipHtml).join('');
}

// A part typed twice is used twice: it is added again.
export function addRicambio() {
  const text = fieldValue(RICAMBIO_INPUT_ID).trim();
  if (!text) return;
  draftRicambi().push(text);
  setFieldValue(RICAMBIO_INPUT_ID, '');
  renderRicambi();
}

export function removeRicambio(index) {
  const parts = draftRicambi();
  if (!Number.isInteger(index) || index < 0 || index >= parts.length) return;
  parts.splice(index, 1);
  renderRicambi();
}

export function selectDurata(value) {
  if (!DURATA_VALUES.includes(value)) return;
  interventionsState.chiusuraData.durata = value;
  markOptionCard(DURATA_FIELD, value);
}

// Draws the draft as it is held: after a reset of the diagnosis, and each
// time the closing screen is entered (leaving it released the thumbnails).
export function renderChiusuraDraft() {
  renderRicambi();
  markOptionCard(DURATA_FIELD, interventionsState.chiusuraData.durata ?? null);
  return renderPhotoGrid();
}

// Free-text fields of the form that grow with their text, so a prefilled
// solution is read whole before it is saved.
export const GROWING_FIELD_IDS = Object.freeze(['chiusura-causa', 'chiusura-soluzione', 'chiusura-note']);

export function growToFit(field) {
  // A field on a hidden screen measures nothing; it is fitted when shown.
  if (!field?.style || !field.scrollHeight) return;
  field.style.height = 'auto';
  const borders = field.offsetHeight - field.clientHeight;
  field.style.height = `${field.scrollHeight + Math.max(0, borders)}px`;
}

export function fitClosingTexts() {
  if (typeof document === 'undefined') return;
  for (const id of GROWING_FIELD_IDS) growToFit(document.getElementById(id));
}

// The diagram buttons of a hypothesis card. The Italian title is the
// diagram's name in both languages, so the translation layers leave it as
// written (translate="no").
import { escapeHtml } from '../../frame/escape.js';
import { getDiagnosisFilters } from '../../engine/ranking/diagnosis-filters.js';
import { findRelevantSchemas } from './relevance.js';
import { preparedFor } from './viewer.js';

const WARM_DELAY_MS = 300;

// The proposed drawings are read while the technician reads the card, so
// that the viewer only has to decode them. A failure here is left to the
// opening, which reports it.
function warmDrawings(entries) {
  if (!entries.length || typeof setTimeout !== 'function' || typeof document === 'undefined') return;
  const warm = () => entries.forEach((entry) => preparedFor(entry).catch(() => {}));
  if (typeof requestIdleCallback === 'function') requestIdleCallback(warm, { timeout: WARM_DELAY_MS * 3 });
  else setTimeout(warm, WARM_DELAY_MS);
}

export function schemaButtonsHtml(entries) {
  return entries.map((entry) => `<button type="button" class="btn btn-secondary btn-sm schema-btn" translate="no"`
    + ` data-schema-id="${escapeHtml(entry.id)}" onclick="openSchema(this.dataset.schemaId)">`
    + `📑 ${escapeHtml(entry.titolo || entry.id)}</button>`).join('');
}

// `position` is the card's place in the list; the buttons do not need it.
export function renderSchemaButtons(hypothesis, position) {
  const entries = findRelevantSchemas(hypothesis, getDiagnosisFilters());
  warmDrawings(entries);
  return schemaButtonsHtml(entries);
}

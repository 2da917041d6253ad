// The diagram buttons of a hypothesis card. The Italian title is the
// diagram's name in both languages, so the translation layers leave it as
// written (translate="no").
import { escapeHtml } from '../../frame/escape.js';
import { getDiagnosisFilters } from '../../engine/diagnosis-filters.js';
import { findRelevantSchemas } from './relevance.js';

export function schemaButtonsHtml(entries) {
  return entries.map((entry) => `<button type="button" class="btn btn-secondary btn-sm schema-btn" translate="no"`
    + ` data-schema-id="${escapeHtml(entry.id)}" onclick="openSchema(this.dataset.schemaId)">`
    + `📑 ${escapeHtml(entry.titolo || entry.id)}</button>`).join('');
}

// `position` is the card's place in the list; the buttons do not need it.
export function renderSchemaButtons(hypothesis, position) {
  return schemaButtonsHtml(findRelevantSchemas(hypothesis, getDiagnosisFilters()));
}

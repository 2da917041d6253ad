// The intake form's fields and option cards as the page holds them.
export const CONTEXT_FIELD_IDS = Object.freeze({
  machine: 'ctx-machine',
  faultCode: 'ctx-faultcode',
  componente: 'ctx-componente',
  costruttore: 'ctx-costruttore',
  modello: 'ctx-modello',
});

// Where the results screen draws a ranking pass.
export const RESULT_AREA_IDS = Object.freeze(['s3-context', 's3-summary', 's3-fastlane', 's3-tool-hints', 'ipotesi-list']);

export const ADVANCED_BOX_ID = 'advanced-box';

const hasPage = () => typeof document !== 'undefined';

export function fieldValue(id) {
  return hasPage() ? document.getElementById(id)?.value ?? '' : '';
}

export function setFieldValue(id, value) {
  const field = hasPage() ? document.getElementById(id) : null;
  const text = value === null || value === undefined ? '' : String(value);
  if (field && field.value !== text) field.value = text;
}

// The form's typed context as raw text, by the names of CONTEXT_FIELD_IDS.
export function readContextFields() {
  return Object.fromEntries(Object.entries(CONTEXT_FIELD_IDS).map(([name, id]) => [name, fieldValue(id)]));
}

// Marks one card of a field as chosen and every other card of that field
// as not chosen.
export function markOptionCard(field, value) {
  if (!hasPage()) return;
  for (const card of document.querySelectorAll('.option-card[data-field]')) {
    if (card.dataset.field === field) card.classList.toggle('selected', card.dataset.value === value);
  }
}

export function clearOptionCards() {
  if (!hasPage()) return;
  for (const card of document.querySelectorAll('.option-card.selected')) card.classList.remove('selected');
}

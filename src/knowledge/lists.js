// Ordering and de-duplication of lists of names.

let italianCollator = null;

// Italian collation at base strength: "Élite", "elite" and "ELITE" sort
// together, as a technician reading the list expects.
export function localeSort(a, b) {
  italianCollator ??= new Intl.Collator('it', { sensitivity: 'base' });
  return italianCollator.compare(String(a ?? ''), String(b ?? ''));
}

function isEmptyValue(value) {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

export function uniqueValues(values) {
  if (!Array.isArray(values)) return [];
  return [...new Set(values.filter((value) => !isEmptyValue(value)))];
}

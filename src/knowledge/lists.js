// Ordering and de-duplication of lists of names.

let italianCollator = null;

// Creating the collator loads the engine's collation data, tens of
// milliseconds on a cold page: start-up asks for it while it waits for the
// knowledge-base files, so that sorting the catalogue does not pay for it.
export function italianCompare() {
  italianCollator ??= new Intl.Collator('it', { sensitivity: 'base' });
  return italianCollator.compare;
}

// Italian collation at base strength: "Élite", "elite" and "ELITE" sort
// together, as a technician reading the list expects.
export function localeSort(a, b) {
  return italianCompare()(String(a ?? ''), String(b ?? ''));
}

// `texts` (strings only) in place, in the order of `localeSort`. The
// collator's own compare is handed to the sort: going through `localeSort`
// for every comparison costs several times as much on lists of hundreds.
export function sortTexts(texts) {
  return texts.sort(italianCompare());
}

function isEmptyValue(value) {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

export function uniqueValues(values) {
  if (!Array.isArray(values)) return [];
  return [...new Set(values.filter((value) => !isEmptyValue(value)))];
}

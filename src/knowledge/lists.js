// Ordering and de-duplication of lists of names.

let italianCollator = null;

// Creating the collator loads the engine's collation data, tens of
// milliseconds on a cold page.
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

// Gives `target` a property `name` whose value is `list` sorted by
// `compare` (Italian collation by default), sorted when first read rather
// than now. Start-up builds lists nothing on the home screen reads; sorting
// them there would make the first screen wait for the collation data. Once
// read, the property is a plain value again, writable like any other.
export function defineSortedOnRead(target, name, list, compare) {
  const settle = (value) => {
    Object.defineProperty(target, name, { value, writable: true, enumerable: true, configurable: true });
    return value;
  };
  Object.defineProperty(target, name, {
    get: () => settle(list.sort(compare ?? italianCompare())),
    set: settle,
    enumerable: true,
    configurable: true,
  });
}

function isEmptyValue(value) {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

export function uniqueValues(values) {
  if (!Array.isArray(values)) return [];
  return [...new Set(values.filter((value) => !isEmptyValue(value)))];
}

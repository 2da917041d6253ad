// Shaping of records before they are stored or sent.

function isPlainRecord(value) {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const proto = Object.getPrototypeOf(value);
  return proto === Object.prototype || proto === null;
}

// Removes empty members in place: empty lists, empty texts, null and
// missing values, and nested records that end up with no members. Zero,
// false and the elements of non-empty lists are left as they are.
export function compactObject(obj) {
  if (!isPlainRecord(obj)) return obj;
  for (const key of Object.keys(obj)) {
    const value = obj[key];
    if (Array.isArray(value)) {
      if (value.length === 0) delete obj[key];
    } else if (isPlainRecord(value)) {
      if (Object.keys(compactObject(value)).length === 0) delete obj[key];
    } else if (value === '' || value === null || value === undefined) {
      delete obj[key];
    }
  }
  return obj;
}

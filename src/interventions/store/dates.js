// The moment an intervention was saved, read from its `data`. Imported
// records are not checked, so anything that is not a date text or a number
// of milliseconds counts as no date at all (rather than, say, 1970).
export function recordTime(record) {
  const value = record?.data;
  if (typeof value !== 'string' && typeof value !== 'number') return Number.NaN;
  if (typeof value === 'string' && value.trim() === '') return Number.NaN;
  return new Date(value).getTime();
}

// Newest first; records without a valid date go after every dated one and
// keep their order among themselves (the sort is stable).
export function compareNewestFirst(a, b) {
  const ta = recordTime(a);
  const tb = recordTime(b);
  const va = Number.isFinite(ta);
  const vb = Number.isFinite(tb);
  if (va && vb) return tb - ta;
  if (va !== vb) return va ? -1 : 1;
  return 0;
}

export function sortNewestFirst(list) {
  return [...list].sort(compareNewestFirst);
}

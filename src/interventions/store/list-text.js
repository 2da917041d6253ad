// The intervention list and the case queue are JSON arrays kept newest
// first, so a save adds one record at the front of a list that may hold
// hundreds. Parsing the stored text and writing every older record out
// again on each save left parsed copies of the whole list behind as garbage
// at every save; the new record's text is put in front of the stored text
// instead. The two texts parse to the same list.

// `listText` must be the text of a JSON array, as the caller knows from
// having parsed it or written it; null when the record cannot go in front
// of it this way (text with a leading space, a value that is no record).
export function prependToListText(listText, record) {
  if (typeof listText !== 'string' || listText[0] !== '[') return null;
  if (record === null || typeof record !== 'object') return null;
  const recordText = JSON.stringify(record);
  if (typeof recordText !== 'string') return null;
  let next = 1;
  while (next < listText.length && /\s/.test(listText[next])) next += 1;
  if (listText[next] === ']') return `[${recordText}]`;
  return `[${recordText},${listText.slice(1)}`;
}

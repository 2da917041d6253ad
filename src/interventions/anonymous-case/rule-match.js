// Evaluation of the classification tables in rule-tables.js.
import {
  containsNegatedStem, containsNegatedToken, containsStem, containsToken, normalizeText,
} from '../../knowledge/text.js';

// The listed fields joined by spaces, in normal form; a missing field adds
// nothing.
export function fieldsText(record, fields) {
  const source = record && typeof record === 'object' ? record : {};
  return normalizeText(fields
    .map((field) => source[field])
    .filter((value) => value !== null && value !== undefined && typeof value !== 'object')
    .join(' '));
}

function hasStemsUnnegated(row, text) {
  if (!row.stems.some((stem) => containsStem(text, stem))) return false;
  return !row.unlessNegated || !row.stems.some((stem) => containsNegatedStem(text, stem));
}

export function rowApplies(row, text) {
  if (row.always) return true;
  if (row.contains?.some((phrase) => text.includes(phrase))) return true;
  if (row.words?.some((word) => containsToken(text, word))) return true;
  if (row.wordsNotNegated?.some(({ word, window }) => (
    containsToken(text, word) && !containsNegatedToken(text, word, window)))) return true;
  if (row.stemsNotNegated?.some(({ stem, window }) => (
    containsStem(text, stem) && !containsNegatedStem(text, stem, window)))) return true;
  return Boolean(row.stems) && hasStemsUnnegated(row, text);
}

// The value of the first row that applies, else the table's `otherwise`.
export function classify(table, record) {
  const text = fieldsText(record, table.fields);
  const row = table.rows.find((candidate) => rowApplies(candidate, text));
  return row ? row.value : table.otherwise;
}

// For tables marked `every`: the values of all rows that apply, in table
// order.
export function classifyEvery(table, record) {
  const text = fieldsText(record, table.fields);
  return table.rows.filter((row) => rowApplies(row, text)).map((row) => row.value);
}

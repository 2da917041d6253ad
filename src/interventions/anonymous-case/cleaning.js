// Cleaning of the free texts that travel inside an anonymous case.
import { sanitizeText, uniqueValues } from '../../knowledge/text.js';

export const MAX_BRAND_LENGTH = 80;
export const MAX_MODEL_LENGTH = 120;
export const MAX_PART_LENGTH = 120;
export const MAX_PARTS = 10;

// A word with four or more digits in a row ("XB2000-S", "SN12345") is a
// serial or a configuration code that could point to one installation; the
// words around it ("Plus", "iCombi Pro") name the family and stay.
const SERIAL_LIKE_WORD = /\b[a-z]*\d{4,}[a-z\d_-]*\b/gi;

// The model family of a model name, or null when nothing is left.
export function sanitizeModelFamily(value) {
  const model = sanitizeText(value, MAX_MODEL_LENGTH);
  if (!model) return null;
  const family = model.replace(SERIAL_LIKE_WORD, ' ').replace(/\s+/g, ' ').trim();
  return family || null;
}

export function cleanParts(parts) {
  const list = Array.isArray(parts) ? parts : [];
  return uniqueValues(list.map((part) => sanitizeText(part, MAX_PART_LENGTH))).slice(0, MAX_PARTS);
}

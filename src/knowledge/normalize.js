// The one normal form every free-text comparison goes through: technicians
// type Italian or English, with or without accents, in any case, with
// punctuation and codes, and the knowledge base is compared in this form.
import { memoizeText } from './text-memo.js';

const COMBINING_MARKS = /[\u0300-\u036f]/g;
const OUTSIDE_ALPHABET = /[^a-z0-9#+]+/g;

export const normalizeText = memoizeText((text) => text
  .toLowerCase()
  .normalize('NFD')
  .replace(COMBINING_MARKS, '')
  .replace(OUTSIDE_ALPHABET, ' ')
  .replace(/ {2,}/g, ' ')
  .trim());

// The normal form of texts joined by spaces, put together from the forms of
// the parts: the same as bringing the joined text to normal form, without
// working through a new long text each time.
export function normalizeJoined(parts) {
  let joined = '';
  for (const part of parts) {
    const form = normalizeText(part);
    if (form) joined = joined ? `${joined} ${form}` : form;
  }
  return joined;
}

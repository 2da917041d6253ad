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

// The words of a free text worth looking for in a tool's search text.
import { normalizeText } from '../../knowledge/normalize.js';

export const TOOL_QUERY_STOPWORDS = Object.freeze([
  'alla', 'alle', 'come', 'con', 'che', 'del', 'della', 'delle', 'degli', 'dell', 'dallo', 'dalla', 'dalle',
  'dai', 'dei', 'dello', 'dopo', 'gli', 'hai', 'il', 'in', 'la', 'le', 'lo', 'nel', 'nella', 'nelle', 'non',
  'per', 'piu', 'sul', 'sulla', 'sulle', 'sui', 'tra', 'una', 'uno', 'verso',
]);

const STOPWORDS = new Set(TOOL_QUERY_STOPWORDS);

export const DEFAULT_KEYWORD_LIMIT = 8;

// Pieces of at least three letters or digits that are no stop word, first
// occurrence kept, at most `limit`.
export function extractSearchKeywords(text, limit = DEFAULT_KEYWORD_LIMIT) {
  const seen = new Set();
  for (const piece of normalizeText(String(text ?? '')).split(/[^a-z0-9]+/)) {
    if (seen.size >= limit) break;
    if (piece.length >= 3 && !STOPWORDS.has(piece)) seen.add(piece);
  }
  return [...seen];
}

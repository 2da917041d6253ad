// Finding a catalogue fault code in a free read-out (an OCR text or a
// pasted note). Matching the whole text the way a typed code is matched
// (containment, shared digits) turns any number on a nameplate — a serial,
// "50 Hz", "400 V" — into a confident code; a wrong code ticked by default
// would steer the whole diagnosis. Here a code counts only where the text
// spells it out between word boundaries, and a bare number only when a
// word such as "errore" or "allarme" announces it, or it stands alone on
// its line.
import { getFaultCodeBrandKey } from '../../engine/ranking/fault-codes.js';
import { canonicalBrand } from '../../knowledge/brands.js';

const CODE_WORDS = '(?:error|errore|err|alarm|allarme|all|fault|guasto|codice|code|cod|service|avaria)';
const SEPARATORS = /[\s\-_.:#/]+/g;

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The code as a pattern: its runs of letters and of digits in order, any
// separators between them ("E3" is also "E 3" and "E-3"), nothing of a
// word or number on either side.
function buildCodePattern(code) {
  const pieces = (code.match(/\p{L}+|\p{N}+/gu) ?? []).map(escape);
  if (!pieces.length) return null;
  return new RegExp(`(?<![\\p{L}\\p{N}])${pieces.join('[\\s\\-_.:#/]*')}(?![\\p{L}\\p{N}])`, 'iu');
}

// Every analysis tries every catalogue code (about six hundred): the
// patterns are compiled once per code and kept. The codes are the
// catalogue's own, so the memo stays as small as the catalogue.
const patternMemo = new Map();

function memoPattern(key, build) {
  if (!patternMemo.has(key)) patternMemo.set(key, build());
  return patternMemo.get(key);
}

const codePattern = (code) => memoPattern(`code:${code}`, () => buildCodePattern(code));

// A bare number: alone on its line, or announced by a word for a code.
function bareNumberStandsOut(text, code) {
  const lines = text.split('\n').map((line) => line.trim());
  const announced = memoPattern(`number:${code}`,
    () => new RegExp(`${CODE_WORDS}[\\s\\-_.:#]*${escape(code)}(?![\\p{L}\\p{N}])`, 'iu'));
  return lines.some((line) => line === code || announced.test(line));
}

/**
 * The catalogue entry whose code the text spells out, with `score` 10 (12
 * for the manufacturer given); the longest such code wins, then the
 * manufacturer's own, then catalogue order. Null when the text names none.
 */
export function findFaultCodeInText(text, brand, entries) {
  const source = String(text ?? '');
  if (!source.trim()) return null;
  const brandKey = canonicalBrand(brand);
  let best = null;
  for (const entry of Array.isArray(entries) ? entries : []) {
    const code = String(entry?.code ?? '').trim();
    if (!code) continue;
    const found = /^\d+$/.test(code) ? bareNumberStandsOut(source, code) : codePattern(code)?.test(source);
    if (!found) continue;
    const own = Boolean(brandKey) && getFaultCodeBrandKey(entry) === brandKey;
    const rank = [code.replace(SEPARATORS, '').length, own ? 1 : 0];
    if (!best || rank[0] > best.rank[0] || (rank[0] === best.rank[0] && rank[1] > best.rank[1])) {
      best = { entry, rank, own };
    }
  }
  return best ? { ...best.entry, score: best.own ? 12 : 10 } : null;
}

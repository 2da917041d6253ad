// The text primitives in one import for the rest of the engine.
export { normalizeJoined, normalizeText } from './normalize.js';
export {
  containsToken, containsStem, containsAnyStem, containsNegatedToken, containsNegatedStem,
  matchesNormalized, matchesInNormalForm, containsKeywords, pickCandidateByText,
} from './matching.js';
export {
  CANONICAL_BRAND_RULES, canonicalBrand, matchesBrand, matchesBrandCollection, isGenericBrandSet,
} from './brands.js';
export { sanitizeText, sanitizeLongText } from './sanitize.js';
export { localeSort, uniqueValues } from './lists.js';

// Which manufacturer card belongs to a hypothesis. The brand alone is a
// hint (5), a product family named in the hypothesis text is better (10),
// a covered model named there is best (15); the first card with the best
// score wins, and nothing below 5 is offered.
import { normalizeText } from '../../knowledge/normalize.js';
import { asArray } from '../../knowledge/values.js';

const BRAND_SCORE = 5;
const FAMILY_SCORE = 10;
const MODEL_SCORE = 15;
export const MIN_CARD_SCORE = 5;

const norm = (value) => (value == null ? '' : normalizeText(String(value)));
const present = (list) => list.filter(Boolean);

// The family as written and each of its "/"-separated alternatives.
export function familyForms(famiglia) {
  const whole = norm(famiglia);
  const alternatives = String(famiglia ?? '').split('/').map((part) => norm(part.trim()));
  return present([whole, ...alternatives]);
}

export function cardScore(card, brands, searchText) {
  let score = 0;
  const maker = norm(card?.costruttore);
  if (maker && brands.some((brand) => brand.includes(maker) || maker.includes(brand))) score += BRAND_SCORE;
  if (familyForms(card?.famiglia).some((form) => searchText.includes(form))) score += FAMILY_SCORE;
  if (present(asArray(card?.modelli_coperti).map(norm)).some((model) => searchText.includes(model))) score += MODEL_SCORE;
  return score;
}

export function hypothesisSearchText(hypothesis) {
  const parts = [hypothesis?.causa, hypothesis?._elemento, ...asArray(hypothesis?._models)];
  return present(parts.map(norm)).join(' ');
}

// → the card for `hypothesis` among `cards`, or null.
export function matchRefCard(cards, hypothesis) {
  const list = asArray(cards);
  if (!list.length) return null;
  const brands = present(asArray(hypothesis?._brands).map(norm));
  const searchText = hypothesisSearchText(hypothesis);
  let best = null;
  let bestScore = 0;
  for (const card of list) {
    if (!card || typeof card !== 'object') continue;
    const score = cardScore(card, brands, searchText);
    if (score > bestScore) {
      best = card;
      bestScore = score;
    }
  }
  return bestScore >= MIN_CARD_SCORE ? best : null;
}

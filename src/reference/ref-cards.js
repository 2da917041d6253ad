// Manufacturer reference cards: loaded from the knowledge base, offered on
// a hypothesis card when the hypothesis names the card's maker, family or
// model, and shown in their own dialog.
import { escapeHtml } from '../frame/escape.js';
import { closeLayer, openLayer } from '../frame/keyboard.js';
import { languageState } from '../base/language.js';
import { fetchVocabolario } from '../knowledge/vocabolario.js';
import { REFCARD_FILES } from './cards/card-files.js';
import { matchRefCard } from './cards/card-matching.js';
import { refCardHtml } from './cards/card-view.js';
import { referenceText } from './reference-texts.js';
import { referenceState } from './state.js';

export const REFCARD_OVERLAY_ID = 'refcard-overlay';
const REFCARD_CONTENT_ID = 'refcard-content';

// Every file in order; one that cannot be read, or is not a list, is left
// out and the others still load. An open card is redrawn from the new list
// (a language change reloads the cards while the dialog may be on show).
export async function loadRefCards() {
  const cards = [];
  for (const path of REFCARD_FILES) {
    let data = null;
    try {
      data = await fetchVocabolario(path);
    } catch (err) {
      console.warn(`Reference cards: ${path} could not be read`, err);
      continue;
    }
    if (Array.isArray(data)) cards.push(...data.filter((card) => card && typeof card === 'object'));
    else console.warn(`Reference cards: ${path} is missing or is not a list`);
  }
  referenceState.refCards = cards;
  redrawOpenRefCard();
}

export function clearRefCards() {
  referenceState.refCards = [];
}

export function findRefCard(hypothesis) {
  return matchRefCard(referenceState.refCards, hypothesis);
}

// Ids travel as JavaScript string literals inside the attribute.
const jsString = (value) => escapeHtml(JSON.stringify(String(value)));

export function renderRefCardButton(hypothesis) {
  const card = findRefCard(hypothesis);
  if (!card || card.id == null) return '';
  const name = `${card.costruttore ?? ''} ${card.famiglia ?? ''}`.trim();
  return `<button type="button" class="btn btn-secondary btn-sm refcard-btn" data-refcard="${escapeHtml(card.id)}"`
    + ` title="${escapeHtml(referenceText('cardButtonTitle'))}" onclick="openRefCard(${jsString(card.id)})">`
    + `${escapeHtml(referenceText('cardButton'))} ${escapeHtml(name)}</button>`;
}

const overlay = () => document.getElementById(REFCARD_OVERLAY_ID);

function drawRefCard(card) {
  const content = document.getElementById(REFCARD_CONTENT_ID);
  if (!content) return false;
  content.innerHTML = refCardHtml(card, languageState.currentLang);
  return true;
}

export function openRefCard(id) {
  const card = referenceState.refCards.find((c) => String(c.id) === String(id));
  const layer = overlay();
  if (!card || !layer || !drawRefCard(card)) return;
  referenceState.openRefCardId = card.id;
  layer.classList.add('show');
  openLayer(layer, closeRefCard);
}

export function closeRefCard() {
  const layer = overlay();
  if (!layer) return;
  layer.classList.remove('show');
  closeLayer(layer);
}

function redrawOpenRefCard() {
  if (typeof document === 'undefined') return;
  const layer = overlay();
  if (!layer?.classList.contains('show')) return;
  const card = referenceState.refCards.find((c) => String(c.id) === String(referenceState.openRefCardId));
  if (card) drawRefCard(card);
  else closeRefCard();
}

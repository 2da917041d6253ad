// The hypothesis list of the results screen: a few cards at first, more on
// request, and the technician's exclusions.
import { escapeHtml } from '../../frame/escape.js';
import { toast } from '../../frame/toast.js';
import { runDiagnosisHooks } from '../hooks.js';
import { cardLinksHtml } from './card-links.js';
import { hypothesisUid } from '../ranking/decision-layer.js';
import { getDiagnosisFilters } from '../ranking/diagnosis-filters.js';
import { hypothesisCardHtml } from './hypothesis-card.js';
import { renderFastLane } from './fastlane.js';
import { resultsState } from './state.js';
import { resultsText } from './texts.js';
import { engineState } from '../state.js';
import { initTreeNav } from './tree-nav.js';
import { asArray } from '../../knowledge/values.js';

export const SHOW_MORE_STEP = 5;

// How many more cards the next press of "show more" draws; 0 when all are.
export function moreToShow(total, visible) {
  return Math.max(0, Math.min(SHOW_MORE_STEP, total - visible));
}

function emptyStateHtml() {
  return '<div class="card empty-state"><div class="empty-icon">🔍</div>'
    + `<p class="empty-title">${escapeHtml(resultsText('noHypotheses'))}</p>`
    + `<p class="card-text">${escapeHtml(resultsText('addContext'))}</p></div>`;
}

function showMoreHtml(count) {
  return '<div class="card show-more-card">'
    + `<p class="card-title">${escapeHtml(resultsText('bestAhead'))}</p>`
    + `<p class="card-text">${escapeHtml(resultsText('showingMostLikely'))}</p>`
    + `<button type="button" class="btn btn-secondary" onclick="showMoreIpotesi()">${
      escapeHtml(resultsText('showMore', { count }))}</button></div>`;
}

export function renderIpotesi(list) {
  const shown = asArray(list);
  // Exclusion goes by `_uid`: a hypothesis that never got one (a list set
  // from outside the ranking) takes it from its position now.
  shown.forEach((hypothesis, i) => {
    if (hypothesis && typeof hypothesis === 'object' && !hypothesis._uid) hypothesis._uid = hypothesisUid(hypothesis, i);
  });
  engineState.currentIpotesi = shown;
  resultsState.treeNavStates = {};
  const box = document.getElementById('ipotesi-list');
  if (!box) return;
  if (!shown.length) {
    box.innerHTML = emptyStateHtml();
    return;
  }
  const drawn = shown.slice(0, engineState.currentVisibleIpotesi);
  const more = moreToShow(shown.length, drawn.length);
  box.innerHTML = drawn.map((hypothesis, i) => hypothesisCardHtml(hypothesis, i, {
    open: i === 0, extras: cardLinksHtml(hypothesis, i),
  })).join('') + (more ? showMoreHtml(more) : '');
  drawn.forEach((hypothesis, i) => {
    if (hypothesis._hasTree) initTreeNav(i, hypothesis._tree);
  });
}

export function showMoreIpotesi() {
  engineState.currentVisibleIpotesi += SHOW_MORE_STEP;
  renderIpotesi(engineState.currentIpotesi);
}

function setCardOpen(card, open) {
  card.classList.toggle('open', open);
  const arrow = card.querySelector('.ipotesi-arrow');
  if (arrow) arrow.textContent = open ? '▲' : '▼';
  card.querySelector('.ipotesi-header')?.setAttribute('aria-expanded', String(open));
}

export function toggleIpotesi(position) {
  const card = document.getElementById(`ip-${position}`);
  if (card) setCardOpen(card, !card.classList.contains('open'));
}

// "Open details": the card opens (an open one stays open), comes into view
// and takes the focus on its header, so Tab goes on into its checks.
export function openIpotesi(position) {
  const card = document.getElementById(`ip-${position}`);
  if (!card) return;
  setCardOpen(card, true);
  card.scrollIntoView({ block: 'start' });
  card.querySelector('.ipotesi-header')?.focus({ preventScroll: true });
}

// Why the technician ruled it out, for the assistant's second opinion.
function exclusionReason(hypothesis) {
  const criterion = String(hypothesis.esclusione ?? '').trim();
  if (criterion) return criterion;
  return asArray(hypothesis._strongExclusions).join(' · ');
}

// The visible count stays, so the next hypothesis moves up into view.
export function escludiIpotesi(position) {
  const hypothesis = engineState.currentIpotesi[position];
  if (!hypothesis) return;
  engineState.excludedIpotesi.add(hypothesis._uid);
  engineState.ipotesiEscluseDettaglio.push({ causa: hypothesis.causa, motivo: exclusionReason(hypothesis) });
  const kept = engineState.currentIpotesi.filter((h) => !engineState.excludedIpotesi.has(h._uid));
  renderIpotesi(kept);
  renderFastLane(kept);
  runDiagnosisHooks('results-drawn', getDiagnosisFilters(), kept);
  toast(resultsText('excludedToast', { count: kept.length }));
}

export function copyRicambioCode(code) {
  const text = String(code ?? '');
  const clipboard = globalThis.navigator?.clipboard;
  if (!text || !clipboard?.writeText) return;
  clipboard.writeText(text).then(() => toast(resultsText('codeCopied')), () => {});
}

// The tools screen's finder: the search box filters the calculator cards,
// the suggestion chips name the best tools for the search and the
// diagnosis in progress, and a tool asked for from elsewhere is brought
// into view.
import { escapeHtml } from '../../frame/escape.js';
import { interventionsState } from '../state.js';
import { rebuildToolCatalog, getToolCatalog } from './catalog.js';
import { getToolContextFilters, TOOL_SEARCH_ID } from './context.js';
import { getRecommendedTools } from './scoring.js';

export const TOOL_SUGGESTIONS_ID = 'tool-suggestions';
export const TOOL_SEARCH_META_ID = 'tool-search-meta';
export const SUGGESTIONS_WITH_QUERY = 5;
export const SUGGESTIONS_WITHOUT_QUERY = 4;
export const TOOL_HIGHLIGHT_CLASS = 'tool-card-highlight';

export const FINDER_TEXTS = Object.freeze({
  noMatch: 'Nessun tool coerente con questa ricerca.',
  visibleFor: (count) => `${count} tool visibili per`,
  context: 'Suggerimenti ordinati sul contesto attuale della diagnosi.',
  noFilter: 'Nessun filtro attivo.',
});

const element = (id) => document.getElementById(id);

export function toolChipHtml(tool) {
  return `<button type="button" class="chip tool-chip" onclick="openTool('${escapeHtml(tool.id)}')">${escapeHtml(tool.name)}</button>`;
}

function metaHtml(query, searchText, shown, filters) {
  if (query) {
    return `<span>${escapeHtml(FINDER_TEXTS.visibleFor(shown))}</span> <span translate="no">"${escapeHtml(searchText.trim())}"</span>`;
  }
  if (filters.type || filters.symptom || filters.component) return escapeHtml(FINDER_TEXTS.context);
  return escapeHtml(FINDER_TEXTS.noFilter);
}

// Runs on every change of the search box.
export function filterToolCards() {
  const searchText = element(TOOL_SEARCH_ID)?.value ?? '';
  const filters = getToolContextFilters({ query: searchText });
  const { query } = filters;
  let shown = 0;
  for (const tool of getToolCatalog()) {
    const card = element(tool.id);
    if (!card) continue;
    const visible = !query || tool.searchText.includes(query);
    card.style.display = visible ? '' : 'none';
    card.classList.remove(TOOL_HIGHLIGHT_CLASS);
    if (visible) shown += 1;
  }
  const suggestions = getRecommendedTools(filters, query ? SUGGESTIONS_WITH_QUERY : SUGGESTIONS_WITHOUT_QUERY);
  const row = element(TOOL_SUGGESTIONS_ID);
  if (row) {
    row.innerHTML = suggestions.length || !query
      ? suggestions.map(toolChipHtml).join('')
      : `<span class="meta-line">${escapeHtml(FINDER_TEXTS.noMatch)}</span>`;
  }
  const meta = element(TOOL_SEARCH_META_ID);
  if (meta) meta.innerHTML = metaHtml(query, searchText, shown, filters);
  return { shown, suggestions };
}

// Shown (even when the search hides it), marked, in the middle of the view
// and holding the focus, so that the keyboard carries on from the card.
export function focusToolCard(id) {
  const card = element(id);
  if (!card) return;
  card.style.display = '';
  card.classList.add(TOOL_HIGHLIGHT_CLASS);
  card.scrollIntoView({ block: 'center' });
  card.focus({ preventScroll: true });
}

// Runs on entering the tools screen and when its language changes; what
// the technician typed in the cards stays.
export function renderToolExplorer() {
  rebuildToolCatalog();
  filterToolCards();
  const pending = interventionsState.pendingToolId;
  if (pending) {
    interventionsState.pendingToolId = null;
    focusToolCard(pending);
  }
}

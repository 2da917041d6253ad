// Tools proposed beside a diagnosis (the results screen) and beside a
// browse-index entry: the catalogue scored against the causes under
// review, or against the entry's texts.
import { escapeHtml } from '../../frame/escape.js';
import { engineState } from '../../engine/state.js';
import { getToolContextFilters } from './context.js';
import { extractSearchKeywords } from './keywords.js';
import { toolReasonsHtml } from './reason-html.js';
import { getRecommendedTools } from './scoring.js';

export const TOOL_HINTS_ID = 's3-tool-hints';
export const HINT_CANDIDATES = 3;
export const HINT_LIMIT = 3;
export const HINT_KEYWORDS_PER_CAUSE = 4;
export const INDEX_TOOL_LIMIT = 2;

export const HINT_TEXTS = Object.freeze({
  title: 'Strumenti utili adesso',
  line: 'Suggeriti dal contesto corrente per velocizzare le verifiche sul campo.',
  indexTitle: 'Strumenti collegati',
  open: 'Open',
});

const text = (value) => (value === null || value === undefined ? '' : String(value));
const list = (value) => (Array.isArray(value) ? value : []);

function toolRowHtml(tool, handler) {
  return '<div class="tool-hint-row">'
    + `<div class="tool-hint-text"><strong>${escapeHtml(tool.name)}</strong>`
    + `<span class="meta-line">${toolReasonsHtml(tool.reasons)}</span></div>`
    + `<button type="button" class="btn btn-secondary btn-sm" onclick="${handler}('${escapeHtml(tool.id)}')">${HINT_TEXTS.open}</button>`
    + '</div>';
}

// The overrides the results screen scores with: the diagnosis's type and
// symptom, and the first causes still in play with their words.
export function diagnosisToolOverrides(filters = {}, hypotheses = [], excluded = engineState.excludedIpotesi) {
  const candidates = list(hypotheses).filter((h) => h && !excluded?.has?.(h._uid)).slice(0, HINT_CANDIDATES);
  const contextKeywords = candidates.flatMap((h) => extractSearchKeywords(
    [h.causa, ...list(h.condizioni), h._elemento].map(text).filter(Boolean).join(' '),
    HINT_KEYWORDS_PER_CAUSE,
  ));
  return {
    type: text(filters?.tipo_impianto),
    symptom: text(filters?.sintomo),
    hypothesisLabel: candidates.map((h) => text(h.causa)).join(' '),
    contextKeywords,
  };
}

export function getDiagnosisToolHints(filters, hypotheses) {
  return getRecommendedTools(getToolContextFilters(diagnosisToolOverrides(filters, hypotheses)), HINT_LIMIT);
}

export function diagnosisToolHintsHtml(tools) {
  if (!tools.length) return '';
  return '<div class="card tool-hints">'
    + `<h3 class="card-title">${escapeHtml(HINT_TEXTS.title)}</h3>`
    + `<p class="card-text">${escapeHtml(HINT_TEXTS.line)}</p>`
    + tools.map((tool) => toolRowHtml(tool, 'openTool')).join('')
    + '</div>';
}

// After every ranking and every exclusion of a hypothesis.
export function renderDiagnosisToolHints(filters, hypotheses) {
  const area = typeof document === 'undefined' ? null : document.getElementById(TOOL_HINTS_ID);
  const tools = getDiagnosisToolHints(filters, hypotheses);
  if (area) area.innerHTML = diagnosisToolHintsHtml(tools);
  return tools;
}

// The texts of a browse-index item the related tools are found by.
export function indexItemContextText(item = {}) {
  const entry = item.entry ?? {};
  const card = item.card ?? {};
  return [
    item.nome, item.desc, item.tags, entry.description ?? entry.descrizione, ...list(entry.common_causes),
    entry.elemento?.descrizione_breve, card.famiglia, ...list(card.modelli_coperti),
  ].map(text).filter((part) => part.trim()).join(' ');
}

export function getIndexItemTools(item = {}) {
  const filters = getToolContextFilters({ contextText: indexItemContextText(item), componentLabel: text(item.nome) });
  return getRecommendedTools(filters, INDEX_TOOL_LIMIT);
}

// The related-tools block of an index detail, or '' when none fits.
export function renderIndexToolActions(item) {
  const tools = getIndexItemTools(item);
  if (!tools.length) return '';
  return '<div class="card tool-hints">'
    + `<h3 class="card-title">${escapeHtml(HINT_TEXTS.indexTitle)}</h3>`
    + tools.map((tool) => toolRowHtml(tool, 'openToolFromIndex')).join('')
    + '</div>';
}

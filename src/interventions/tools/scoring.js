// How well each calculator suits what the technician is doing: the search
// text, the equipment type and symptom of the diagnosis, the part he named
// and the words of the causes under review. Pure over the filters record
// (see context.js), so the finder, the results screen and the browse index
// score the same way.
import { languageState } from '../../base/language.js';
import { normalizeText } from '../../knowledge/normalize.js';
import { SINTOMO_LABELS, TIPO_LABELS } from '../../engine/intake/option-labels.js';
import { compareTools, getToolCatalog } from './catalog.js';
import { extractSearchKeywords } from './keywords.js';

export const TOOL_POINTS = Object.freeze({
  nameMatch: 48,
  textMatch: 26,
  type: 18,
  symptom: 12,
  component: 16,
  keyword: 5,
  keywordCap: 20,
});

export const TOOL_REASONS = Object.freeze({
  nameMatch: 'match diretto con la ricerca',
  textMatch: 'coerente con il testo cercato',
  type: 'adatto a',
  symptom: 'utile per',
  component: 'legato a',
  anyComponent: 'legato a questo componente',
  always: 'strumento sempre disponibile',
});

// The reason naming the context words a tool was found by, in the
// language the page is shown in.
export const TOOL_KEYWORD_REASON = Object.freeze({ it: 'agganciato a', en: 'linked to' });

export const DEFAULT_TOOL_LIMIT = 3;
const COMPONENT_KEYWORDS = 4;

function componentMatches(tool, component) {
  if (extractSearchKeywords(component, COMPONENT_KEYWORDS).some((word) => tool.searchText.includes(word))) return true;
  return Boolean(component) && tool.components.some((word) => component.includes(word) || word.includes(component));
}

// → { score, reasons }. A search text the tool does not contain rules it
// out; everything else adds up.
export function scoreToolRecommendation(tool, filters = {}, lang = languageState.currentLang) {
  let score = 0;
  const reasons = [];
  const add = (points, reason) => {
    score += points;
    if (!reasons.includes(reason)) reasons.push(reason);
  };
  const query = filters.query ?? '';
  if (query) {
    if ((tool._nameText ?? normalizeText(tool.name)).includes(query)) add(TOOL_POINTS.nameMatch, TOOL_REASONS.nameMatch);
    else if (tool.searchText.includes(query)) add(TOOL_POINTS.textMatch, TOOL_REASONS.textMatch);
    else return { score: 0, reasons: [] };
  }
  const { type, symptom, component = '', componentLabel = '' } = filters;
  if (type && tool.types.includes(type)) add(TOOL_POINTS.type, `${TOOL_REASONS.type} ${TIPO_LABELS[type] ?? type}`);
  if (symptom && tool.symptoms.includes(symptom)) {
    add(TOOL_POINTS.symptom, `${TOOL_REASONS.symptom} ${SINTOMO_LABELS[symptom] ?? symptom}`);
  }
  if (componentMatches(tool, component)) {
    const label = String(componentLabel ?? '').trim();
    add(TOOL_POINTS.component, label ? `${TOOL_REASONS.component} ${label}` : TOOL_REASONS.anyComponent);
  }
  const hits = (filters.contextKeywords ?? []).filter((word) => word && tool.searchText.includes(word));
  if (hits.length) {
    const lead = TOOL_KEYWORD_REASON[lang] ?? TOOL_KEYWORD_REASON.it;
    add(Math.min(TOOL_POINTS.keywordCap, TOOL_POINTS.keyword * hits.length), `${lead} ${hits.slice(0, 2).join(', ')}`);
  }
  return { score, reasons };
}

// The tools that score, best first (ties by group, then name); with nothing
// scoring and no search text, the catalogue's first tools, since every tool
// is always at hand; with a search text nothing matched, none.
export function getRecommendedTools(filters = {}, limit = DEFAULT_TOOL_LIMIT, catalog = getToolCatalog()) {
  const scored = [];
  for (const tool of catalog) {
    const { score, reasons } = scoreToolRecommendation(tool, filters);
    if (score > 0) scored.push({ ...tool, score, reasons });
  }
  if (!scored.length) {
    if (filters.query) return [];
    return catalog.slice(0, limit).map((tool) => ({ ...tool, score: 0, reasons: [TOOL_REASONS.always] }));
  }
  return scored.sort((a, b) => b.score - a.score || compareTools(a, b)).slice(0, limit);
}

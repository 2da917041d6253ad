// The calculators' and tool recommendation's names that inline handlers,
// the results screen and the browse index reach on the page's global object.
import {
  calcDoseRate, calcHeaterPower, calcHeatingTime, calcPT, calcWaterFlow, onToolFieldKey,
} from './calc-view.js';
import { getToolCatalog, TOOL_DEFINITIONS } from './catalog.js';
import { getToolContextFilters } from './context.js';
import { filterToolCards, renderToolExplorer } from './finder.js';
import { renderDiagnosisToolHints, renderIndexToolActions } from './hints.js';
import { buildToolIndexGroups } from './index-groups.js';
import { extractSearchKeywords, TOOL_QUERY_STOPWORDS } from './keywords.js';
import { openTool, openToolFromIndex } from './open-tool.js';
import { getRecommendedTools, scoreToolRecommendation } from './scoring.js';

export const TOOLS_FUNCTIONS = {
  getToolCatalog,
  getToolContextFilters,
  extractSearchKeywords,
  scoreToolRecommendation,
  getRecommendedTools,
  filterToolCards,
  openTool,
  openToolFromIndex,
  renderToolExplorer,
  renderDiagnosisToolHints,
  buildToolIndexGroups,
  renderIndexToolActions,
  calcWaterFlow,
  calcHeatingTime,
  calcHeaterPower,
  calcDoseRate,
  calcPT,
  onToolFieldKey,
};

export const TOOLS_CONSTANTS = {
  TOOL_DEFINITIONS,
  TOOL_QUERY_STOPWORDS,
};

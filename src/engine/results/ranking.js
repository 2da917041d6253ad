// A ranking pass for the results screen: read the form, recognise the map
// fault, rank, and draw summary, first action, tool hints and list.
import { languageState } from '../../base/language.js';
import { runDiagnosisHooks } from '../hooks.js';
import { getDiagnosisFilters } from '../ranking/diagnosis-filters.js';
import { recogniseMapFault } from '../ranking/fault-codes.js';
import { readDomainDatasets, resolveReaders } from '../ranking/kb-readers.js';
import { buildLessonHypotheses, findLessonMapFault, mergeLessonHypotheses } from './lesson-links.js';
import { queryVocabolario } from '../ranking/query.js';
import { renderFastLane } from './fastlane.js';
import { renderIpotesi } from './list.js';
import { beginRankingPass, isLatestRankingPass } from './state.js';
import { updateSummary } from './summary.js';
import { getSelectedComponent, getSelectedMachine } from '../intake/selected-asset.js';
import { engineState, INITIAL_VISIBLE_IPOTESI } from '../state.js';

const pendingLessonFaults = () => {
  const ids = engineState.pendingLearnDiagnosticIds;
  return Array.isArray(ids) ? ids.filter(Boolean) : [];
};

async function rankSafely(filters, mapMatch) {
  try {
    return await queryVocabolario(filters, mapMatch);
  } catch (err) {
    console.error('Ranking failed', err);
    return [];
  }
}

// Passes may overlap (the history switch pressed while one runs, a language
// change): a pass that has been overtaken by a newer one stops at its next
// step instead of drawing over the newer result. Resolves to whether this
// pass drew its result.
export async function loadIpotesi() {
  const pass = beginRankingPass();
  const filters = getDiagnosisFilters();
  // A map fault whose code only resembles the typed one is no recognition:
  // it neither heads the screen nor steers the ranking.
  let mapMatch = recogniseMapFault(filters);
  const lessonFaults = pendingLessonFaults();
  let datasets = [];
  if (lessonFaults.length) {
    datasets = await readDomainDatasets(resolveReaders().readFile);
    if (!isLatestRankingPass(pass)) return false;
    mapMatch ??= findLessonMapFault(lessonFaults, datasets, languageState.currentLang);
  }

  engineState.lastDiagnosticContext = {
    ...engineState.lastDiagnosticContext,
    mapMatch: mapMatch ?? null,
    machine: getSelectedMachine(),
    component: getSelectedComponent(),
  };
  engineState.currentVisibleIpotesi = INITIAL_VISIBLE_IPOTESI;
  engineState.excludedIpotesi = new Set();
  engineState.ipotesiEscluseDettaglio = [];
  updateSummary(filters, mapMatch);

  let list = await rankSafely(filters, mapMatch);
  if (!isLatestRankingPass(pass)) return false;
  if (lessonFaults.length) list = mergeLessonHypotheses(buildLessonHypotheses(lessonFaults, datasets), list);

  renderFastLane(list);
  runDiagnosisHooks('results-drawn', filters, list);
  renderIpotesi(list);
  return true;
}

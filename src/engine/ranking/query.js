// A ranking pass: from the typed context (and the map fault its display code
// names) to the ordered list of hypotheses the results screen shows.
import { DOMAIN_DATASETS, VOCAB_BLOCKS } from '../../knowledge/files.js';
import { normalizeText } from '../../knowledge/text.js';
import { isHorecaContext } from './classification.js';
import { focusPoints } from './context-focus.js';
import { annotateHypothesis, applyDecisionLayer, hypothesisUid } from './decision-layer.js';
import { mapHorecaEntry, scoreHorecaEntry, typedSymptomPoints } from './domain-scoring.js';
import { codePinsFault, equipmentScope } from './equipment-scope.js';
import { findCanonicalMatch, searchFaultCodeCatalog } from './fault-codes.js';
import { readHistory } from '../hooks.js';
import { applyHistoryBoost } from './history-boost.js';
import { applyObviousnessPolicy, markObviousHypotheses } from './obviousness.js';
import {
  HYPOTHESIS_STATE_PRIORITY, MAX_HYPOTHESES, MAX_HYPOTHESES_WITH_MAP_FAULT, MIN_DOMAIN_SCORE,
  MIN_TYPED_VOCABULARY_SCORE, MIN_VOCABULARY_SCORE, PROBABILITY_BONUS, SHARED_DATASET_POINTS,
} from './weights.js';
import { resolveReaders } from './kb-readers.js';
import { getDiagnosisSpecificity } from './specificity.js';
import { engineState } from '../state.js';
import { getFaultTreeStatico } from './static-fallback.js';
import { mapHypothesis, scoreEntry } from './vocabulary-scoring.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

// The blocks or datasets of a scope, in the scope's order; all without one.
const inScope = (sources, ids) => (ids ? ids.map((id) => sources.find((s) => s.id === id)).filter(Boolean) : sources);

const entryPartNames = (entry) => [entry?.elemento?.nome, ...asArray(entry?.elemento?.sinonimi)].map(asText).join(' ');

// options.blocks: the block ids to read (all when absent); options.focus:
// what the technician pinned down, when the causes that speak of it are to
// come first; options.minScore: the entry threshold.
async function vocabularyCandidates(filters, readFile, { blocks = null, focus = null, minScore = MIN_VOCABULARY_SCORE } = {}) {
  const found = [];
  for (const block of inScope(VOCAB_BLOCKS, blocks)) {
    for (const entry of asArray(await readFile(block.path))) {
      const ipotesi = asArray(entry?.ipotesi_guasto);
      if (!ipotesi.length) continue;
      const score = scoreEntry(entry, block, filters);
      if (score < minScore) continue;
      const partNames = focus ? entryPartNames(entry) : '';
      for (const item of ipotesi) {
        const hypothesis = mapHypothesis(entry, item, block, score);
        if (focus) hypothesis._score += focusPoints(focus, [hypothesis.causa, ...hypothesis.condizioni], partNames);
        found.push(hypothesis);
      }
    }
  }
  return found;
}

async function domainCandidates(filters, mapMatch, readFile, { datasets = null, shared = [], focus = null } = {}) {
  const found = [];
  for (const dataset of inScope(DOMAIN_DATASETS, datasets)) {
    const sharedPoints = shared.includes(dataset.id) ? SHARED_DATASET_POINTS : 0;
    for (const fault of asArray(await readFile(dataset.path))) {
      if (!fault || typeof fault !== 'object') continue;
      let score = scoreHorecaEntry(fault, filters, mapMatch);
      if (focus) score += typedSymptomPoints(fault, filters) + sharedPoints;
      if (score < MIN_DOMAIN_SCORE) continue;
      for (const hypothesis of mapHorecaEntry(fault, score, { component: focus?.component })) {
        // The fault's own symptom already counted for every one of its causes;
        // beside the vocabulary a lead cause weighs as a likely entry does.
        if (focus) {
          hypothesis._score += focusPoints({ component: focus.component }, [hypothesis.causa])
            + PROBABILITY_BONUS[hypothesis.probabilita];
        }
        found.push(hypothesis);
      }
    }
  }
  return found;
}

// The candidates of the context: the vocabulary outside food service; in
// food service the domain datasets, narrowed to the chosen equipment type
// together with that type's vocabulary block.
async function contextCandidates(filters, mapMatch, readFile, pinned) {
  if (!isHorecaContext(filters) && !mapMatch) return vocabularyCandidates(filters, readFile);
  const scope = equipmentScope(filters, pinned);
  if (!scope) return domainCandidates(filters, mapMatch, readFile);
  const focus = { component: asText(filters.componente), symptom: asText(filters.sintomo) };
  return [
    ...await domainCandidates(filters, mapMatch, readFile, { datasets: scope.datasets, shared: scope.shared, focus }),
    ...await vocabularyCandidates(filters, readFile, { blocks: scope.blocks, focus, minScore: MIN_TYPED_VOCABULARY_SCORE }),
  ];
}

// The same cause from the same element and origin is shown once.
function withoutDuplicates(list) {
  const seen = new Set();
  return list.filter((h) => {
    const key = [h.causa, h._elemento, h._blockLabel].map(normalizeText).join('|');
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

// Array sort is stable: equal keys keep the order the sources gave.
function byStateThenScore(a, b) {
  const priority = (h) => HYPOTHESIS_STATE_PRIORITY[h._state] ?? 0;
  return priority(b) - priority(a) || b._score - a._score;
}

function fallbackHypotheses(filters) {
  return getFaultTreeStatico(filters.tipo_impianto, filters.sintomo).map((hypothesis, i) => {
    hypothesis._uid = hypothesisUid(hypothesis, i);
    return hypothesis;
  });
}

// options: the readers of `resolveReaders`, `interventions` (the stored
// list, read from storage when absent) and `historyEnabled` (the "Imparo
// dallo storico" switch, the page's setting when absent).
export async function queryVocabolario(filters = {}, mapMatch = null, options = {}) {
  const { lang, readCached, readFile } = resolveReaders(options);
  const specificity = getDiagnosisSpecificity(filters, mapMatch);

  let list = await searchFaultCodeCatalog(filters, { readFile, lang });
  // The catalogues are in the cache now, which is all the fast path reads.
  const canonical = findCanonicalMatch(filters, mapMatch, { readCached, lang });
  const pinned = codePinsFault(filters, { canonical, mapMatch });
  list.push(...await contextCandidates(filters, mapMatch, readFile, pinned));

  for (const hypothesis of list) hypothesis._certainty ??= 'ranked';
  list = withoutDuplicates(list);
  markObviousHypotheses(list, filters);
  if (options.historyEnabled ?? engineState.historyBoostEnabled) {
    applyHistoryBoost(list, filters, options.interventions ?? readHistory());
  }
  list = applyObviousnessPolicy(list, filters, mapMatch, specificity);
  applyDecisionLayer(list, filters, mapMatch, specificity);
  const kept = [...list].sort(byStateThenScore).slice(0, mapMatch ? MAX_HYPOTHESES_WITH_MAP_FAULT : MAX_HYPOTHESES);

  if (canonical) {
    canonical._isObvious = false;
    annotateHypothesis(canonical, 0, filters, mapMatch, specificity);
    const title = normalizeText(canonical.causa);
    return [canonical, ...kept.filter((h) => normalizeText(h.causa) !== title)];
  }
  return kept.length ? kept : fallbackHypotheses(filters);
}

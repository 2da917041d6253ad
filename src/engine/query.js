// A ranking pass: from the typed context (and the map fault its display code
// names) to the ordered list of hypotheses the results screen shows.
import { VOCAB_BLOCKS } from '../knowledge/files.js';
import { normalizeText } from '../knowledge/text.js';
import { getInterventi } from '../interventions/store.js';
import { isHorecaContext } from './classification.js';
import { annotateHypothesis, applyDecisionLayer, hypothesisUid } from './decision-layer.js';
import { mapHorecaEntry, scoreHorecaEntry } from './domain-scoring.js';
import { findCanonicalMatch, searchFaultCodeCatalog } from './fault-codes.js';
import { applyHistoryBoost } from './history-boost.js';
import { readDomainDatasets, resolveReaders } from './kb-readers.js';
import { applyObviousnessPolicy, markObviousHypotheses } from './obviousness.js';
import {
  HYPOTHESIS_STATE_PRIORITY, MAX_HYPOTHESES, MAX_HYPOTHESES_WITH_MAP_FAULT, MIN_DOMAIN_SCORE, MIN_VOCABULARY_SCORE,
} from './ranking-weights.js';
import { getDiagnosisSpecificity } from './specificity.js';
import { engineState } from './state.js';
import { getFaultTreeStatico } from './static-fallback.js';
import { mapHypothesis, scoreEntry } from './vocabulary-scoring.js';
import { asArray } from '../knowledge/values.js';

async function vocabularyCandidates(filters, readFile) {
  const found = [];
  for (const block of VOCAB_BLOCKS) {
    for (const entry of asArray(await readFile(block.path))) {
      const ipotesi = asArray(entry?.ipotesi_guasto);
      if (!ipotesi.length) continue;
      const score = scoreEntry(entry, block, filters);
      if (score < MIN_VOCABULARY_SCORE) continue;
      for (const item of ipotesi) found.push(mapHypothesis(entry, item, block, score));
    }
  }
  return found;
}

async function domainCandidates(filters, mapMatch, readFile) {
  const found = [];
  for (const dataset of await readDomainDatasets(readFile)) {
    for (const fault of dataset) {
      if (!fault || typeof fault !== 'object') continue;
      const score = scoreHorecaEntry(fault, filters, mapMatch);
      if (score >= MIN_DOMAIN_SCORE) found.push(...mapHorecaEntry(fault, score));
    }
  }
  return found;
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
  if (isHorecaContext(filters) || mapMatch) list.push(...await domainCandidates(filters, mapMatch, readFile));
  else list.push(...await vocabularyCandidates(filters, readFile));

  for (const hypothesis of list) hypothesis._certainty ??= 'ranked';
  list = withoutDuplicates(list);
  markObviousHypotheses(list, filters);
  if (options.historyEnabled ?? engineState.historyBoostEnabled) {
    applyHistoryBoost(list, filters, options.interventions ?? getInterventi());
  }
  list = applyObviousnessPolicy(list, filters, mapMatch, specificity);
  applyDecisionLayer(list, filters, mapMatch, specificity);
  const kept = [...list].sort(byStateThenScore).slice(0, mapMatch ? MAX_HYPOTHESES_WITH_MAP_FAULT : MAX_HYPOTHESES);

  const canonical = findCanonicalMatch(filters, mapMatch, { readCached, lang });
  if (canonical) {
    canonical._isObvious = false;
    annotateHypothesis(canonical, 0, filters, mapMatch, specificity);
    const title = normalizeText(canonical.causa);
    return [canonical, ...kept.filter((h) => normalizeText(h.causa) !== title)];
  }
  return kept.length ? kept : fallbackHypotheses(filters);
}

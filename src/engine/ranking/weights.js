// The numbers of the ranking: how much each source and each kind of match
// weighs, where candidates are cut, and how states order the list.

// Cooking, refrigeration and washing blocks hold the commonest faults.
export const BASE_BLOCK_WEIGHTS = {
  blocco_01: 5,
  blocco_02: 5,
  blocco_03: 5,
  blocco_04: 4,
  blocco_05: 4,
};
export const DEFAULT_BLOCK_WEIGHT = 2;

export const PROBABILITY_BONUS = { alta: 6, media: 3, bassa: 1 };

export const HYPOTHESIS_STATE_PRIORITY = { valida: 3, debole: 2, esclusa: 1 };
export const STATE_SCORE_ADJUSTMENT = { valida: 6, debole: 0, esclusa: -30 };

export const MIN_VOCABULARY_SCORE = 2;
export const MIN_DOMAIN_SCORE = 8;
// When the equipment type brings its vocabulary block into a food-service
// ranking, an entry must earn its place as a domain fault does: the block's
// own weight alone does not qualify it.
export const MIN_TYPED_VOCABULARY_SCORE = MIN_DOMAIN_SCORE;
// A cause about the very part the technician typed, over the other causes
// of the same equipment.
export const COMPONENT_FOCUS_POINTS = 10;
// A cause whose own description speaks of the chosen symptom.
export const SYMPTOM_FOCUS_POINTS = 6;
// A fault of a dataset the type shares with other equipment.
export const SHARED_DATASET_POINTS = -4;

// A recognised map fault already names the fault, so fewer guesses are shown.
export const MAX_HYPOTHESES = 12;
export const MAX_HYPOTHESES_WITH_MAP_FAULT = 8;

// Points for the typed fault code against an entry's own codes: the first
// row whose minimum the best match score reaches; `inText` when the code
// only appears in the entry's text, `miss` otherwise.
export const VOCABULARY_CODE_POINTS = { tiers: [[8, 24], [6, 18], [3, 10]], inText: 6, miss: -3 };
export const DOMAIN_CODE_POINTS = { tiers: [[8, 28], [6, 18], [3, 10]], inText: 6, miss: -4 };

export const VOCABULARY_POINTS = {
  brandMatch: 18,
  genericBrands: 2,
  brandMismatch: -10,
  modelMatch: 14,
  modelMismatch: -4,
  componentMatch: 16,
  componentMismatch: -4,
  installedBrand: 6,
  componentTag: 8,
  symptom: 8,
  timing: 4,
  history: 3,
};

export const DOMAIN_POINTS = {
  // A machine known to be food-service equipment makes every domain fault
  // plausible on its own.
  horecaMachineBase: 16,
  base: 4,
  brandMatch: 18,
  brandMismatch: -4,
  componentMatch: 14,
  componentMismatch: -3,
  componentTag: 10,
  alarm: 6,
  stopFault: 4,
  safetyStop: 6,
  mapSymptom: 10,
};

export const DOMAIN_BASE_MACHINE_TAGS = ['horeca', 'forno', 'lavaggio', 'caffe', 'ghiaccio'];

export function codePoints(bestScore, inText, table) {
  const tier = table.tiers.find(([min]) => bestScore >= min);
  if (tier) return tier[1];
  return inText ? table.inText : table.miss;
}

// Specificity of the context: each thing the technician pinned down.
export const SPECIFICITY_POINTS = {
  faultCode: 5,
  mapFault: 4,
  manufacturer: 2,
  model: 2,
  component: 2,
  machine: 1,
  componentTags: 1,
};
export const MEDIUM_SPECIFICITY = 3;
export const STRONG_SPECIFICITY = 5;
// Below this a typed component that disagrees is not enough to rule out.
export const COMPONENT_EXCLUSION_SPECIFICITY = 7;

export const OBVIOUS_PENALTY = { faultCode: 24, strong: 18, medium: 10 };

export const HISTORY_POINTS = { exactCause: 15, keyword: 8 };
export const HISTORY_KEYWORD_MIN_LENGTH = 5;
export const HISTORY_KEYWORD_MIN_COUNT = 2;

// Which domain datasets a hypothesis reaches for its fault maps.
//
// The table is keyed by dataset id, each dataset reaching itself. The
// hypotheses the ranking builds from the vocabulary carry the vocabulary's
// domain word instead ("cottura", "refrigerazione", "lavaggio", "bevande",
// "impianti", the same in both languages), so these words are mapped to the
// datasets that describe the faults of that kind of equipment, most
// specific first (the order breaks ties between equal scores):
//   cottura        → cooking_gas (burners, ignition, electric heating), then
//                    water_steam (steam generators, boilers of combi ovens
//                    and pasta cookers);
//   refrigerazione → refrigeration (cold rooms, counters, ice makers);
//   lavaggio       → washing_drain (drain, fill, rinse boiler, dosing);
//   bevande        → espresso_groups, then water_steam (boiler fill and
//                    heating);
//   impianti       → cooking_gas (gas supply and valves), air_extraction
//                    (hoods and the gas interlock), water_steam (central
//                    steam and water treatment).
// A hypothesis made from a domain fault carries no domain word: it reaches
// the dataset that holds its own fault (its `_source` is the fault id).
// Catalogue and fault-code hypotheses reach none.
import { asArray, asTrimmedText } from '../../knowledge/values.js';

export const FAULTMAP_DOMAIN_MAP = {
  horeca_water_steam: ['horeca_water_steam'],
  horeca_cooking_gas: ['horeca_cooking_gas'],
  horeca_refrigeration: ['horeca_refrigeration'],
  horeca_washing_drain: ['horeca_washing_drain'],
  horeca_air_extraction: ['horeca_air_extraction'],
  horeca_espresso_groups: ['horeca_espresso_groups'],
};

export const VOCABULARY_DOMAIN_DATASETS = {
  cottura: ['horeca_cooking_gas', 'horeca_water_steam'],
  refrigerazione: ['horeca_refrigeration'],
  lavaggio: ['horeca_washing_drain'],
  bevande: ['horeca_espresso_groups', 'horeca_water_steam'],
  impianti: ['horeca_cooking_gas', 'horeca_air_extraction', 'horeca_water_steam'],
};

// The dataset of `store` (dataset id → faults) that holds fault `faultId`.
function datasetHolding(store, faultId) {
  if (!faultId) return null;
  for (const [datasetId, faults] of Object.entries(store ?? {})) {
    if (asArray(faults).some((fault) => asTrimmedText(fault?.fault_id) === faultId)) return datasetId;
  }
  return null;
}

// → the dataset ids searched for `hypothesis`, in reading order.
export function faultMapDatasetsFor(hypothesis, store = {}) {
  const domain = asTrimmedText(hypothesis?._dominio);
  if (domain) {
    if (Object.hasOwn(FAULTMAP_DOMAIN_MAP, domain)) return [...FAULTMAP_DOMAIN_MAP[domain]];
    const key = domain.toLowerCase();
    return Object.hasOwn(VOCABULARY_DOMAIN_DATASETS, key) ? [...VOCABULARY_DOMAIN_DATASETS[key]] : [];
  }
  const own = datasetHolding(store, asTrimmedText(hypothesis?._source));
  return own ? [own] : [];
}

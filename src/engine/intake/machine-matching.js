// Recognising a machine of the catalogue from what the technician types or
// scans. Pure over the asset catalogue, so the rules can be tried on a
// small one.
import { normalizeText } from '../../knowledge/text.js';
import { knowledgeState } from '../../knowledge/state.js';
import { asArray } from '../../knowledge/values.js';

// Below this many typed characters a single partial match is not yet
// trusted: "KIT-O" may still become another machine's code.
export const MACHINE_AUTOSELECT_MIN_CHARS = 5;

export function getMachineMatches(text, assetCatalog = knowledgeState.assetCatalog) {
  const query = normalizeText(text);
  if (!query) return [];
  return asArray(assetCatalog?.machines).filter((machine) => {
    const key = machine._assetKey ?? '';
    return key === query || String(machine._searchText ?? '').includes(query) || (key !== '' && query.includes(key));
  });
}

// The code itself or one of the machine's alternative codes.
export function isExactMachineMatch(machine, text) {
  const query = normalizeText(text);
  if (!query) return false;
  return machine._assetKey === query || asArray(machine.aliases).some((alias) => normalizeText(alias) === query);
}

// What the machine field says: the machine to select (or none) and the
// matches found, from which the context box tells how many are compatible.
// `forceResolve` is set when the technician leaves the field: a single
// candidate is then taken whatever the length.
export function resolveMachineInput(text, forceResolve = false, assetCatalog = knowledgeState.assetCatalog) {
  const typed = String(text ?? '').trim();
  const matches = getMachineMatches(typed, assetCatalog);
  const exact = matches.find((machine) => isExactMachineMatch(machine, typed));
  if (exact) return { machine: exact, matches };
  if (matches.length === 1 && (forceResolve || typed.length >= MACHINE_AUTOSELECT_MIN_CHARS)) {
    return { machine: matches[0], matches };
  }
  return { machine: null, matches };
}

// Which machine (and component) a scanned label names. A label carries the
// asset code exactly as the registry writes it, so only case is forgiven:
// separators and spaces must agree. Looser matching is left to the machine
// field, which a code not found here is written into.
import { knowledgeState } from '../../knowledge/state.js';
import { asArray } from '../../knowledge/values.js';

const upper = (value) => (value === null || value === undefined ? '' : String(value).toUpperCase());

function carriesCode(record, key) {
  return upper(record.asset_code) === key || asArray(record.aliases).some((alias) => upper(alias) === key);
}

// → { machine, component } (component null for a machine's own label), or
// null when the text names nothing in the catalogue. A machine's code wins
// over a component's with the same code; a component whose machine is not
// in the catalogue names nothing.
export function matchScannedCode(decoded, assetCatalog = knowledgeState.assetCatalog) {
  const key = upper(String(decoded ?? '').trim());
  if (!key) return null;
  const machine = asArray(assetCatalog?.machines).find((candidate) => carriesCode(candidate, key));
  if (machine) return { machine, component: null };
  const component = asArray(assetCatalog?.components).find((candidate) => carriesCode(candidate, key));
  const owner = component ? assetCatalog.machineById?.get(component.machine_id) : null;
  return owner ? { machine: owner, component } : null;
}

export const scanFoundText = (machine, component) => (component
  ? `Trovato: ${machine.name} > ${component.label || component.component_type || ''}`
  : `Trovato: ${machine.name}`);

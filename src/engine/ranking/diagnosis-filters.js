// What a ranking pass is told about the diagnosis: the intake choices, the
// machine and component picked from the catalogue and the typed context.
// The record is built by a pure function, so it can be checked from plain
// values; `getDiagnosisFilters` feeds it from the page.
import { readContextFields } from '../intake/fields.js';
import { getSelectedComponent, getSelectedMachine } from '../intake/selected-asset.js';
import { engineState } from '../state.js';

// Every equipment type the form offers is a piece of equipment, the
// lowest plant level; without a type the level is unknown.
export function calcLivelloISA95(data) {
  return data?.tipo_impianto ? 'L0' : null;
}

const TRIAGE_FIELDS = ['tipo_impianto', 'sintomo', 'quando', 'precedenti', 'livello_isa95'];

const TYPED_FIELDS = {
  componente: 'componente',
  costruttore: 'costruttore',
  modello: 'modello',
  fault_code: 'faultCode',
};

const trimmed = (value) => (value === null || value === undefined ? '' : String(value).trim());
const nonEmptyList = (value) => (Array.isArray(value) && value.length ? [...value] : null);

// `fields` holds the raw text of the form: machine, faultCode, componente,
// costruttore, modello. A field is left out when its source is empty.
export function buildDiagnosisFilters({ triageData = {}, machine = null, component = null, fields = {} } = {}) {
  const filters = {};
  const put = (name, value) => {
    if (value !== null && value !== undefined && value !== '') filters[name] = value;
  };
  for (const name of TRIAGE_FIELDS) put(name, trimmed(triageData?.[name]));
  const precheck = triageData?.safety_precheck;
  if (precheck && typeof precheck === 'object') filters.safety_precheck = { ...precheck };

  put('machine_id', trimmed(machine?.id));
  put('machine_code', trimmed(machine?.asset_code) || trimmed(fields.machine));
  put('machine_tags', nonEmptyList(machine?.tags));
  put('machine_type', trimmed(machine?.tipo_macchina));
  put('machine_brands', nonEmptyList(machine?._installedBrands));
  put('component_tags', nonEmptyList(component?.tags));

  for (const [name, source] of Object.entries(TYPED_FIELDS)) put(name, trimmed(fields[source]));
  return filters;
}

// Built afresh at every ranking pass from what the form shows now.
export function getDiagnosisFilters() {
  return buildDiagnosisFilters({
    triageData: engineState.triageData,
    machine: getSelectedMachine(),
    component: getSelectedComponent(),
    fields: readContextFields(),
  });
}

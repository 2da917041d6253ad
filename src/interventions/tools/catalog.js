// The five field calculators as the finder, the results screen and the
// browse index know them: one fixed record each, and the catalogue entries
// derived from them with their normal-form words for scoring.
import { normalizeText } from '../../knowledge/normalize.js';
import { localeSort } from '../../knowledge/lists.js';
import { interventionsState } from '../state.js';

export const TOOL_DEFINITIONS = Object.freeze([
  Object.freeze({
    id: 'tool-flow',
    group: 'Idraulica rapida',
    name: 'Portata acqua da volume e tempo',
    desc: 'Calcola la portata reale durante riempimento, lavaggio o carico boiler.',
    tags: 'portata acqua volume tempo riempimento boiler lavaggio elettrovalvola',
    types: 'cottura lavaggio freddo bevande horeca',
    symptoms: 'anomalia acqua blocco',
    components: 'elettrovalvola pompa boiler vasca addolcitore flussometro',
  }),
  Object.freeze({
    id: 'tool-heat-time',
    group: 'Boiler e riscaldamento',
    name: 'Tempo riscaldamento acqua',
    desc: 'Stima il tempo necessario per portare il volume target alla temperatura richiesta.',
    tags: 'tempo riscaldamento boiler acqua resistenza potenza vasca macchina caffe lavastoviglie',
    types: 'cottura lavaggio bevande horeca',
    symptoms: 'blocco anomalia caldo acqua',
    components: 'boiler vasca resistenza tazza generatore vapore',
  }),
  Object.freeze({
    id: 'tool-heater',
    group: 'Boiler e riscaldamento',
    name: 'Resistenza da V e Ohm',
    desc: 'Calcola corrente e potenza di una resistenza scaldante partendo dalla misura ohmica.',
    tags: 'resistenza boiler ohm volt corrente potenza riscaldamento',
    types: 'cottura lavaggio bevande horeca',
    symptoms: 'blocco anomalia caldo',
    components: 'resistenza boiler resistenza vasca scaldacqua generatore',
  }),
  Object.freeze({
    id: 'tool-dose',
    group: 'Dosaggio e processo',
    name: 'Dose detergente da volume e tempo',
    desc: 'Calcola la portata reale del dosatore e confrontala con il valore atteso.',
    tags: 'dosatore detergente brillantante ml tempo pompa peristaltica',
    types: 'lavaggio bevande horeca',
    symptoms: 'anomalia acqua',
    components: 'dosatore pompa peristaltica detergente brillantante',
  }),
  Object.freeze({
    id: 'tool-pt',
    group: 'Sonde e temperature',
    name: 'PT100 PT1000 verso Temperatura',
    desc: 'Resistenza RTD verso temperatura stimata.',
    tags: 'pt100 pt1000 temperatura sonda boiler vasca cella',
    types: 'cottura lavaggio freddo bevande horeca',
    symptoms: 'anomalia allarme caldo',
    components: 'sonda pt100 pt1000 boiler cella vasca evaporatore',
  }),
]);

const words = (text) => String(text ?? '').split(/\s+/).filter(Boolean).map(normalizeText).filter(Boolean);

export function buildToolEntry(definition) {
  const tagsRaw = [definition.tags, definition.components, definition.symptoms, definition.types].join(' ');
  return {
    id: definition.id,
    group: definition.group,
    name: definition.name,
    desc: definition.desc,
    tagsRaw,
    types: words(definition.types),
    symptoms: words(definition.symptoms),
    components: words(definition.components),
    searchText: normalizeText([definition.group, definition.name, definition.desc, tagsRaw].join(' ')),
    _nameText: normalizeText(definition.name),
  };
}

// Group, then name, as an Italian reader sorts them.
export function compareTools(a, b) {
  return localeSort(a.group, b.group) || localeSort(a.name, b.name);
}

export function buildToolCatalog(definitions = TOOL_DEFINITIONS) {
  return definitions.map(buildToolEntry).sort(compareTools);
}

// Built on first use; the finder builds it again each time it is shown.
export function getToolCatalog() {
  interventionsState.toolCatalogCache ??= buildToolCatalog();
  return interventionsState.toolCatalogCache;
}

export function rebuildToolCatalog() {
  interventionsState.toolCatalogCache = buildToolCatalog();
  return interventionsState.toolCatalogCache;
}

export function findTool(id) {
  return getToolCatalog().find((tool) => tool.id === id) ?? null;
}

// The knowledge-base files the engine reads, in the order that matters for
// scoring and ties. Paths are relative to the application's base address.
export const VOCAB_BLOCKS = [
  { id: 'blocco_01', path: 'vocabolario/blocco_01_cottura.json', label: 'Cottura' },
  { id: 'blocco_02', path: 'vocabolario/blocco_02_refrigerazione.json', label: 'Refrigerazione' },
  { id: 'blocco_03', path: 'vocabolario/blocco_03_lavaggio.json', label: 'Lavaggio' },
  { id: 'blocco_04', path: 'vocabolario/blocco_04_bevande.json', label: 'Bevande ed Espresso' },
  { id: 'blocco_05', path: 'vocabolario/blocco_05_impianti.json', label: 'Impianti Cucina' },
];

// The catalogues the diagnosis engine loads. Rancilio, Egro, Victoria
// Arduino, Embraco and Faema ship too (browsable), but their codes reach the
// engine through the fault map and the domain datasets instead.
export const FAULT_CODE_FILES = [
  'rational', 'winterhalter', 'cimbali', 'scotsman', 'electrolux_pro', 'unox', 'hobart', 'irinox',
].map((name) => `vocabolario/fault_codes/${name}.json`);

// Written with the English segment: the localized path drops it in Italian,
// so the fallback (the path as written) of a missing Italian file is English.
export const DOMAIN_DATASETS = [
  { id: 'horeca_water_steam', path: 'data/domains/en/horeca_water_steam.json', label: 'HoReCa — acqua e vapore' },
  { id: 'horeca_cooking_gas', path: 'data/domains/en/horeca_cooking_gas.json', label: 'HoReCa — cottura' },
  { id: 'horeca_refrigeration', path: 'data/domains/en/horeca_refrigeration.json', label: 'HoReCa — refrigerazione' },
  { id: 'horeca_washing_drain', path: 'data/domains/en/horeca_washing_drain.json', label: 'HoReCa — scarico lavaggio' },
  { id: 'horeca_air_extraction', path: 'data/domains/en/horeca_air_extraction.json', label: 'HoReCa — estrazione cucina' },
  { id: 'horeca_espresso_groups', path: 'data/domains/en/horeca_espresso_groups.json', label: 'HoReCa — gruppi espresso' },
];

export const FAULT_MAP_PATH = 'data/core/map.json';
export const MACHINES_PATH = 'data/context/machines.json';
export const COMPONENTS_PATH = 'data/context/components.json';

// Everything the catalogue is built from, in the order the reads start.
export const CATALOGUE_FILES = [
  ...VOCAB_BLOCKS.map((block) => block.path), ...FAULT_CODE_FILES, FAULT_MAP_PATH, MACHINES_PATH, COMPONENTS_PATH,
  ...DOMAIN_DATASETS.map((dataset) => dataset.path),
];

// Always offered as manufacturers, whatever the files hold.
export const EXTRA_MANUFACTURERS = [
  'Angelo Po', 'Brema', 'Carpigiani', 'Colged', 'Electrolux Professional', 'Faema', 'Hobart', 'Hoshizaki',
  'Irinox', 'La Cimbali', 'Lainox', 'Manitowoc', 'Meiko', 'Nuova Simonelli', 'Rational', 'Scotsman', 'Unox',
  'Victoria Arduino', 'Winterhalter', 'Zanussi', 'Coldline', 'Comenda', 'Alvene', 'Mareno', 'La Marzocco',
  'Cimbali', 'Simonelli',
];

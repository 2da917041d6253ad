// Which knowledge a chosen equipment type opens: a dishwasher that will not
// start has nothing to do with a gas burner or a steam generator, so the
// food-service datasets that do not serve the type stay out of the list,
// and the vocabulary block written for that equipment is read as well.
import { matchesBrand } from '../../knowledge/text.js';
import { asTrimmedText as asText } from '../../knowledge/values.js';

// Datasets in the order they are preferred when scores tie. `shared` ones
// describe the type's circuits on other equipment (the steam generator of a
// combi oven for an espresso boiler), so they yield to the type's own.
export const EQUIPMENT_SOURCES = Object.freeze({
  cottura: { datasets: ['horeca_cooking_gas', 'horeca_water_steam'], blocks: ['blocco_01'] },
  freddo: { datasets: ['horeca_refrigeration'], blocks: ['blocco_02'] },
  lavaggio: { datasets: ['horeca_washing_drain'], blocks: ['blocco_03'] },
  bevande: {
    datasets: ['horeca_espresso_groups', 'horeca_water_steam'], shared: ['horeca_water_steam'], blocks: ['blocco_04'],
  },
  // "Any other equipment": every dataset may apply and the kitchen-systems
  // block is read; a typed component opens every block, and decides.
  horeca: { datasets: null, blocks: ['blocco_05'], everyBlockWithComponent: true },
});

// A code and a manufacturer that name one catalogue row, or a recognised map
// fault of that manufacturer, already say which machine this is.
export function codePinsFault(filters = {}, { canonical = null, mapMatch = null } = {}) {
  const brand = asText(filters.costruttore);
  if (!asText(filters.fault_code) || !brand) return false;
  return Boolean(canonical) || Boolean(mapMatch?.matched_brand && matchesBrand(brand, mapMatch.matched_brand));
}

// → null when the type does not steer the ranking (no type, or the code
// pins the fault), else { datasets: ids or null for all, shared: ids,
// blocks: ids or null for all }.
export function equipmentScope(filters = {}, pinned = false) {
  const type = asText(filters.tipo_impianto);
  if (pinned || !Object.hasOwn(EQUIPMENT_SOURCES, type)) return null;
  const sources = EQUIPMENT_SOURCES[type];
  const everyBlock = sources.everyBlockWithComponent && asText(filters.componente) !== '';
  return { datasets: sources.datasets, shared: sources.shared ?? [], blocks: everyBlock ? null : sources.blocks };
}

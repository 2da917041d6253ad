// The diagrams a browse-index detail proposes: the same test the results
// screen applies to a hypothesis (one of the diagram's keywords named, and
// its domain or vocabulary block the entry's own), over the entry's texts.
import { normalizeText } from '../../knowledge/normalize.js';
import { isSchemaRelevant, MAX_SCHEMAS_PER_HYPOTHESIS } from '../diagrams/relevance.js';

const text = (value) => (value === null || value === undefined ? '' : String(value));
const list = (value) => (Array.isArray(value) ? value : []);

export function relatedIndexSchemas(item, index) {
  if (!item || !Array.isArray(index) || !index.length) return [];
  const entry = item.entry ?? {};
  const parts = [
    item.nome, item.desc, item.tags, item.blockLabel,
    entry.elemento?.descrizione_breve, ...list(entry.elemento?.sinonimi),
    entry.description, ...list(entry.common_causes),
    // A dataset id names its domain ("horeca_cooking_gas").
    text(item.dsId).replaceAll('_', ' '),
  ];
  const searchText = normalizeText(parts.map(text).join(' '));
  const source = text(item.blockId).toLowerCase();
  return index.filter((schema) => isSchemaRelevant(schema, searchText, source)).slice(0, MAX_SCHEMAS_PER_HYPOTHESIS);
}

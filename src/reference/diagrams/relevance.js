// Which diagrams a hypothesis of the results screen proposes: at most two,
// in index order, each naming one of its keywords in the hypothesis or the
// diagnosis context and belonging to its domain or vocabulary block.
import { normalizeText } from '../../knowledge/normalize.js';
import { diagramState } from './state.js';

export const MAX_SCHEMAS_PER_HYPOTHESIS = 2;

const asList = (value) => (Array.isArray(value) ? value : []);
const asText = (value) => (value === null || value === undefined ? '' : String(value).trim());

// The hypothesis's own words and the context the form gave, in normal form.
export function schemaSearchText(hypothesis, filters) {
  const parts = [
    hypothesis?.causa,
    hypothesis?._elemento,
    hypothesis?._blockLabel,
    ...asList(hypothesis?._brands),
    ...asList(hypothesis?.condizioni),
    filters?.tipo_impianto,
    filters?.costruttore,
    filters?.componente,
  ].map(asText).filter(Boolean);
  return normalizeText(parts.join(' '));
}

// "blocco_01" → "1", "blocco_12" → "12".
export function blockNumber(blockId) {
  return asText(blockId).replace(/^blocco_0?/, '');
}

function keywordTest(entry, text) {
  return entry.keywords.some((keyword) => {
    const word = normalizeText(keyword);
    return word !== '' && text.includes(word);
  });
}

function domainTest(entry, text) {
  return entry.domini.some((domain) => {
    const words = normalizeText(domain.replaceAll('_', ' '));
    return words !== '' && text.includes(words);
  });
}

function blockTest(entry, source) {
  if (!source) return false;
  return entry.blocchi.some((block) => {
    const number = blockNumber(block);
    return number !== '' && source.includes(number);
  });
}

export function isSchemaRelevant(entry, text, source) {
  if (!keywordTest(entry, text)) return false;
  return domainTest(entry, text) || blockTest(entry, source) || entry.blocchi.length === 0;
}

export function findRelevantSchemas(hypothesis, filters, index = diagramState.schemaIndex) {
  if (!Array.isArray(index) || !index.length || !hypothesis) return [];
  const text = schemaSearchText(hypothesis, filters);
  const source = asText(hypothesis._source).toLowerCase();
  const found = [];
  for (const entry of index) {
    if (isSchemaRelevant(entry, text, source)) found.push(entry);
    if (found.length === MAX_SCHEMAS_PER_HYPOTHESIS) break;
  }
  return found;
}

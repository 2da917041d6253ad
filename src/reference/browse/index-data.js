// The browse index as data: every piece of technical content the program
// ships, in sections and groups, each item carrying the normal form it is
// searched by. Pure: the caller hands in what has been read.
import { normalizeText } from '../../knowledge/normalize.js';

export const INDEX_SECTION_IDS = Object.freeze(['vocabolario', 'faultmap', 'schemi', 'strumenti', 'refcards']);

// Header icon and label of each section; the labels are rows of the
// page's exact-text table.
export const INDEX_SECTIONS = Object.freeze({
  vocabolario: { icon: '📖', label: 'Vocabolario tecnico' },
  faultmap: { icon: '🗂', label: 'Fault map per dominio' },
  schemi: { icon: '📋', label: 'Schemi elettrici' },
  strumenti: { icon: '🔧', label: 'Strumenti tecnici' },
  refcards: { icon: '📋', label: 'Schede costruttore' },
});

export const FAULT_DESC_LENGTH = 120;
export const SCHEMA_DEFAULT_GROUP = 'generale';
export const CARD_DEFAULT_GROUP = 'Altro';

const text = (value) => (value === null || value === undefined ? '' : String(value).trim());
const list = (value) => (Array.isArray(value) ? value : []);
const words = (value, separator) => list(value).map(text).filter(Boolean).join(separator);
const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// What the search compares against: name, secondary text, tags and
// manufacturers, in normal form.
export function itemSearchText(item) {
  return normalizeText([item.nome, item.desc, item.tags, item.costruttori].map(text).filter(Boolean).join(' '));
}

function withSearchText(item) {
  item._searchText = itemSearchText(item);
  return item;
}

export function vocabularyItem(entry, block) {
  const elemento = isRecord(entry.elemento) ? entry.elemento : {};
  return withSearchText({
    id: text(entry.id),
    nome: text(elemento.nome) || text(entry.id),
    desc: text(elemento.descrizione_breve),
    tags: words(entry.tag, ' '),
    tipo: 'vocabolario',
    costruttori: words(entry.costruttori_applicabili, ', '),
    blockLabel: block.label,
    blockId: block.id,
    entry,
  });
}

export function faultMapItem(entry, dataset) {
  const id = text(entry.fault_id) || text(entry.id);
  return withSearchText({
    id,
    nome: text(entry.standard_symptom) || text(entry.titolo) || text(entry.fault_id),
    desc: text(entry.description).slice(0, FAULT_DESC_LENGTH),
    tags: words(entry.common_causes, ' '),
    tipo: 'faultmap',
    severity: text(entry.severity),
    dsId: dataset.id,
    dsLabel: dataset.label,
    entry,
  });
}

// `titleField` picks the diagram's title in the page's language.
export function schemaItem(schema, titleField = 'titolo') {
  return withSearchText({
    id: schema.id,
    nome: text(schema[titleField]) || text(schema.titolo) || schema.id,
    desc: words(schema.keywords, ', '),
    tags: words(schema.keywords, ' '),
    tipo: 'schema',
    schema,
  });
}

export function refCardItem(card) {
  const costruttore = text(card.costruttore);
  const famiglia = text(card.famiglia);
  return withSearchText({
    id: text(card.id),
    nome: `${costruttore} — ${famiglia}`,
    desc: words(card.modelli_coperti, ', '),
    tags: [costruttore, famiglia, words(card.modelli_coperti, ' ')].filter(Boolean).join(' '),
    tipo: 'refcard',
    card,
  });
}

// Groups in order of first appearance of their key.
function groupByFirstSeen(entries, keyOf, toItem) {
  const groups = new Map();
  for (const entry of entries) {
    const key = keyOf(entry);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(toItem(entry));
  }
  return [...groups].map(([group, items]) => ({ group, items }));
}

// One group per source (vocabulary block, domain dataset) whose data is a
// list; anything else leaves its group out.
function groupsPerSource(sources, dataOf, toItem) {
  const groups = [];
  for (const source of sources) {
    const data = dataOf(source);
    if (!Array.isArray(data)) continue;
    groups.push({ group: source.label, items: data.filter(isRecord).map((entry) => toItem(entry, source)) });
  }
  return groups;
}

function section(id, groups) {
  return { id, ...INDEX_SECTIONS[id], groups };
}

// `vocabulary` and `datasets` map a block / dataset id to its parsed file
// (anything that is not a list leaves its group out); `schemas` is the
// diagram index, `toolGroups` the calculators' groups, `cards` the
// reference cards. The card section exists only when there are cards.
export function buildIndexSections({
  blocks = [], vocabulary = {}, datasets = [], domains = {}, schemas = [], schemaTitle = 'titolo', toolGroups = [], cards = [],
} = {}) {
  const sections = [
    section('vocabolario', groupsPerSource(blocks, (block) => vocabulary[block.id], vocabularyItem)),
    section('faultmap', groupsPerSource(datasets, (dataset) => domains[dataset.id], faultMapItem)),
    section('schemi', groupByFirstSeen(
      list(schemas).filter((schema) => schema?.id),
      (schema) => text(list(schema.domini)[0]) || SCHEMA_DEFAULT_GROUP,
      (schema) => schemaItem(schema, schemaTitle),
    )),
    section('strumenti', list(toolGroups).map(({ group, items }) => ({
      group, items: list(items).map((item) => withSearchText({ ...item, tipo: 'tool' })),
    }))),
  ];
  const usableCards = list(cards).filter(isRecord);
  if (usableCards.length) {
    sections.push(section('refcards', groupByFirstSeen(
      usableCards,
      (card) => text(card.categoria) || CARD_DEFAULT_GROUP,
      refCardItem,
    )));
  }
  return sections;
}

export function sectionItemCount(sectionData) {
  return sectionData.groups.reduce((sum, group) => sum + group.items.length, 0);
}

export function indexItemCount(sections) {
  return list(sections).reduce((sum, sectionData) => sum + sectionItemCount(sectionData), 0);
}

export function findIndexItem(sections, sectionId, groupName, itemIndex) {
  const found = list(sections).find((s) => s.id === sectionId);
  const group = found?.groups.find((g) => g.group === groupName);
  const position = Number(itemIndex);
  if (!group || !Number.isInteger(position) || position < 0) return null;
  return group.items[position] ?? null;
}

// The search: the query in normal form must occur as one run in an item's
// search text. Returns which items, groups and sections stay on show.
export function indexQuery(value) {
  return normalizeText(String(value ?? ''));
}

export function matchIndex(sections, query) {
  const visible = list(sections).map((sectionData) => sectionData.groups.map((group) => group.items.map(
    (item) => query === '' || item._searchText.includes(query),
  )));
  const count = visible.flat(2).filter(Boolean).length;
  return { visible, count };
}

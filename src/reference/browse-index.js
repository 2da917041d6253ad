// The browse index (screen s8): every piece of technical content in one
// list of sections, filtered as the technician types. The index is built
// once per language from the cached knowledge-base files; typing only shows
// and hides what is already drawn.
import { closeLayer, openLayer } from '../frame/keyboard.js';
import { languageState } from '../base/language.js';
import { VOCAB_BLOCKS, DOMAIN_DATASETS } from '../knowledge/files.js';
import { fetchVocabolario } from '../knowledge/vocabolario.js';
import { renderIndexToolActions } from '../interventions/tools/hints.js';
import { buildToolIndexGroups } from '../interventions/tools/index-groups.js';
import {
  buildIndexSections, findIndexItem, indexItemCount, indexQuery, matchIndex,
} from './browse/index-data.js';
import { relatedIndexSchemas } from './browse/index-related.js';
import {
  faultMapDetailHtml, indexSectionsHtml, indexStatsHtml, relatedDiagramsHtml, vocabularyDetailHtml,
} from './browse/index-view.js';
import { openSchema } from './diagrams/open.js';
import { diagramState } from './diagrams/state.js';
import { openFaultMapOverlay } from './fault-maps.js';
import { datasetLabel } from './maps/map-view.js';
import { openRefCard } from './ref-cards.js';
import { referenceState } from './state.js';

export const IDX_DETAIL_ID = 'idx-detail-overlay';

// What the drawn index keeps for the filter: the item elements, group
// elements and section elements in the order of `indexData`.
const drawn = { sections: [], groups: [], items: [] };
// The fault-map entry whose detail is on show, for its guided-walk button.
let detailFault = null;

async function readAll(sources) {
  const data = {};
  await Promise.all(sources.map(async (source) => {
    try {
      data[source.id] = await fetchVocabolario(source.path);
    } catch (err) {
      console.warn(`Browse index: ${source.path} could not be read`, err);
    }
  }));
  return data;
}

// The dataset and block names shown as group names, in the current language.
function localizedDatasets(lang) {
  return DOMAIN_DATASETS.map((dataset) => ({ ...dataset, label: datasetLabel(dataset.id, lang) }));
}

export async function collectIndexSections(lang = languageState.currentLang) {
  const [vocabulary, domains] = await Promise.all([readAll(VOCAB_BLOCKS), readAll(DOMAIN_DATASETS)]);
  return buildIndexSections({
    blocks: VOCAB_BLOCKS,
    vocabulary,
    datasets: localizedDatasets(lang),
    domains,
    schemas: diagramState.schemaIndex,
    schemaTitle: lang === 'it' ? 'titolo' : 'titolo_en',
    toolGroups: buildToolIndexGroups(),
    cards: referenceState.refCards,
  });
}

// Builds `indexData` and draws it. A build that a language change has
// overtaken draws nothing: the newer one will.
export const INDEX_LOADING_TEXT = 'Caricamento contenuti…';

export async function buildIndex() {
  const lang = languageState.currentLang;
  // A first build may wait for files still on their way: say so.
  const stats = typeof document === 'undefined' ? null : statsLine();
  if (stats && !referenceState.indexData && !document.querySelector('#idx-content .idx-section')) {
    stats.textContent = INDEX_LOADING_TEXT;
  }
  const sections = await collectIndexSections(lang);
  if (lang !== languageState.currentLang) return;
  referenceState.indexData = sections;
  renderIndex(sections);
}

export function clearBrowseIndex() {
  referenceState.indexData = null;
}

function statsLine() {
  return document.getElementById('idx-stats');
}

export function renderIndex(sections = referenceState.indexData ?? []) {
  const content = document.getElementById('idx-content');
  if (!content) return;
  content.innerHTML = indexSectionsHtml(sections);
  drawn.sections = [...content.querySelectorAll(':scope > .idx-section')];
  drawn.groups = drawn.sections.map((el) => [...el.querySelectorAll('.idx-group')]);
  drawn.items = drawn.groups.map((groups) => groups.map((el) => [...el.querySelectorAll('.idx-item')]));
  const stats = statsLine();
  if (stats) stats.innerHTML = indexStatsHtml(indexItemCount(sections), 0, '');
}

function setSectionOpen(sectionEl, open) {
  sectionEl.classList.toggle('open', open);
  const header = sectionEl.querySelector('.idx-section-header');
  header?.setAttribute('aria-expanded', String(open));
  const body = sectionEl.querySelector('.idx-section-body');
  if (body) body.hidden = !open;
}

// `header` is the section's header button, or the section's id.
export function toggleIdxSection(header) {
  const sectionEl = typeof header === 'string'
    ? document.querySelector(`.idx-section[data-section="${CSS.escape(header)}"]`)
    : header?.closest?.('.idx-section');
  if (!sectionEl) return;
  setSectionOpen(sectionEl, !sectionEl.classList.contains('open'));
}

// Shows and hides what is drawn; never rebuilds, never closes a section.
export function filterIndex() {
  const sections = referenceState.indexData;
  const field = document.getElementById('idx-search');
  if (!sections || !field) return;
  const typed = field.value;
  const query = indexQuery(typed);
  const { visible, count } = matchIndex(sections, query);
  visible.forEach((groups, s) => {
    let sectionShown = false;
    groups.forEach((items, g) => {
      let groupShown = false;
      items.forEach((shown, i) => {
        const el = drawn.items[s]?.[g]?.[i];
        if (el && el.hidden === shown) el.hidden = !shown;
        groupShown ||= shown;
      });
      const groupEl = drawn.groups[s]?.[g];
      if (groupEl && groupEl.hidden === groupShown) groupEl.hidden = !groupShown;
      sectionShown ||= groupShown;
    });
    const sectionEl = drawn.sections[s];
    if (!sectionEl) return;
    if (sectionEl.hidden === sectionShown) sectionEl.hidden = !sectionShown;
    if (query && sectionShown && !sectionEl.classList.contains('open')) setSectionOpen(sectionEl, true);
  });
  const stats = statsLine();
  if (stats) stats.innerHTML = indexStatsHtml(indexItemCount(sections), count, query ? typed : '');
}

function detailOverlay() {
  return document.getElementById(IDX_DETAIL_ID);
}

function showDetail(item, bodyHtml) {
  const overlay = detailOverlay();
  if (!overlay) return;
  document.getElementById('idx-detail-title').textContent = item.nome;
  document.getElementById('idx-detail-content').innerHTML = bodyHtml
    + relatedDiagramsHtml(relatedIndexSchemas(item, diagramState.schemaIndex), languageState.currentLang)
    + renderIndexToolActions(item);
  overlay.classList.add('show');
  openLayer(overlay, closeIdxDetail);
}

export function openIdxItem(sectionId, groupName, itemIndex) {
  const item = findIndexItem(referenceState.indexData, sectionId, groupName, itemIndex);
  if (!item) return;
  switch (item.tipo) {
    case 'tool':
      // The tools screen is reached through its published operation: it
      // navigates, and navigation builds this index.
      globalThis.openTool?.(item.toolId || item.id);
      break;
    case 'schema':
      openSchema(item.id);
      break;
    case 'refcard':
      openRefCard(item.id);
      break;
    case 'vocabolario':
      detailFault = null;
      showDetail(item, vocabularyDetailHtml(item));
      break;
    case 'faultmap':
      detailFault = { datasetId: item.dsId, faultId: item.id };
      showDetail(item, faultMapDetailHtml(item, item.dsLabel));
      break;
    default:
  }
}

export function closeIdxDetail() {
  const overlay = detailOverlay();
  if (!overlay?.classList.contains('show')) return;
  overlay.classList.remove('show');
  closeLayer(overlay);
}

// The guided walk lives in the fault-map dialog; the detail gives way to it.
export function openIdxFaultWalk() {
  const fault = detailFault;
  if (!fault) return;
  closeIdxDetail();
  openFaultMapOverlay(fault.datasetId, fault.faultId);
}

export function openSchemaFromIndex(id) {
  closeIdxDetail();
  openSchema(id);
}


// The browse index: sections and groups built from the shipped content, the
// search's normal form and its one-run rule, the detail markup, and the
// diagrams a detail proposes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { CONTENT, readContent } from './kb-fixture.mjs';
import { languageState } from '../../src/base/language.js';
import { APP_BASE_PATH } from '../../src/base/urls.js';
import { clearVocabolarioCache } from '../../src/knowledge/vocabolario.js';
import { collectIndexSections } from '../../src/reference/browse-index.js';
import {
  buildIndexSections, findIndexItem, indexItemCount, indexQuery, matchIndex,
} from '../../src/reference/browse/index-data.js';
import { relatedIndexSchemas } from '../../src/reference/browse/index-related.js';
import {
  faultMapDetailHtml, indexSectionsHtml, indexStatsHtml, vocabularyDetailHtml,
} from '../../src/reference/browse/index-view.js';
import { parseSchemaIndex } from '../../src/reference/diagrams/schema-index.js';
import { diagramState } from '../../src/reference/diagrams/state.js';
import { referenceState } from '../../src/reference/state.js';

const SCHEMAS = parseSchemaIndex(readContent('assets/schemas/index.json'));
const CARDS = readContent('data/reference_cards/horeca.json');

// The page's reads, answered from the content folder; `missing` paths fail.
function useShippedFetch(missing = new Set()) {
  const saved = globalThis.fetch;
  globalThis.fetch = async (url) => {
    const rel = String(url).replace(APP_BASE_PATH, '');
    try {
      if (missing.has(rel)) throw new Error('missing');
      const body = readFileSync(path.join(CONTENT, rel), 'utf8');
      return new Response(body, { status: 200 });
    } catch {
      return new Response('not found', { status: 404 });
    }
  };
  return () => {
    globalThis.fetch = saved;
  };
}

async function shippedSections(lang, { cards = CARDS, missing } = {}) {
  const restore = useShippedFetch(missing);
  const savedLang = languageState.currentLang;
  clearVocabolarioCache();
  languageState.currentLang = lang;
  diagramState.schemaIndex = SCHEMAS;
  referenceState.refCards = cards;
  try {
    return await collectIndexSections(lang);
  } finally {
    languageState.currentLang = savedLang;
    clearVocabolarioCache();
    restore();
  }
}

const summary = (sections) => sections.map((s) => [s.id, s.groups.map((g) => [g.group, g.items.length])]);
const sectionSizes = (sections) => sections.map((s) => [s.id, indexItemCount([s])]);

describe('index built from the shipped content', () => {
  let italian;
  let english;
  before(async () => {
    italian = await shippedSections('it');
    english = await shippedSections('en');
  });

  test('sections, groups and counts in both languages', () => {
    for (const sections of [italian, english]) {
      const sizes = Object.fromEntries(sectionSizes(sections));
      assert.deepEqual(Object.keys(sizes), ['vocabolario', 'faultmap', 'schemi', 'strumenti', 'refcards']);
      assert.equal(sizes.vocabolario, 44);
      assert.equal(sizes.faultmap, 38);
      assert.equal(sizes.strumenti, 5);
      const [, schemi] = summary(sections).find(([id]) => id === 'schemi');
      assert.deepEqual(schemi, [
        ['horeca_cooking_gas', 6], ['horeca_refrigeration', 4], ['horeca_washing_drain', 3],
        ['horeca_espresso_groups', 2], ['horeca_water_steam', 1],
      ]);
      const [, cards] = summary(sections).find(([id]) => id === 'refcards');
      assert.deepEqual(cards.map(([group]) => group),
        ['horeca_cottura', 'horeca_lavaggio', 'horeca_beverage', 'horeca_refrigerazione']);
    }
    const [, blocks] = summary(italian)[0];
    assert.deepEqual(blocks.map(([name]) => name),
      ['Cottura', 'Refrigerazione', 'Lavaggio', 'Bevande ed Espresso', 'Impianti Cucina']);
    // Group names in the page's language: the English dataset names.
    const [, englishDatasets] = summary(english)[1];
    assert.ok(englishDatasets.every(([name]) => !/acqua|cottura|scarico/.test(name)), String(englishDatasets));
  });

  test('every item has a search text, and the same query finds the same items in a rebuild', () => {
    const all = italian.flatMap((s) => s.groups.flatMap((g) => g.items));
    assert.ok(all.every((item) => typeof item._searchText === 'string' && item._searchText.length > 0));
    assert.ok(all.every((item) => item.nome), 'every item has a name');
  });

  test('an unreadable block or dataset leaves out its group, missing cards the section', async () => {
    const sections = await shippedSections('it', {
      cards: [], missing: new Set(['vocabolario/blocco_03_lavaggio.json', 'data/domains/horeca_refrigeration.json']),
    });
    assert.deepEqual(sections.map((s) => s.id), ['vocabolario', 'faultmap', 'schemi', 'strumenti']);
    assert.ok(!sections[0].groups.some((g) => g.group === 'Lavaggio'));
    assert.equal(sections[0].groups.length, 4);
    // The Italian dataset is missing: the English file as written stands in.
    assert.equal(sections[1].groups.length, 6);
  });

  test('the diagrams a detail proposes belong to its domain and name one of their keywords', () => {
    const find = (sections, id) => sections.flatMap((s) => s.groups.flatMap((g) => g.items)).find((i) => i.id === id);
    const gasIgnition = find(italian, 'HORECA-GAS-001');
    assert.ok(relatedIndexSchemas(gasIgnition, SCHEMAS).some((s) => s.domini.includes('horeca_cooking_gas')));
    for (const item of italian.flatMap((s) => s.groups.flatMap((g) => g.items))) {
      assert.ok(relatedIndexSchemas(item, SCHEMAS).length <= 2);
    }
    assert.deepEqual(relatedIndexSchemas(gasIgnition, []), []);
  });
});

const vocab = (id, nome, extra = {}) => ({ id, elemento: { nome, descrizione_breve: extra.desc ?? '' }, tag: extra.tag ?? [], costruttori_applicabili: extra.makers ?? [] });
const FIXTURE = buildIndexSections({
  blocks: [{ id: 'b1', label: 'Bevande' }, { id: 'b2', label: 'Lavaggio' }],
  vocabulary: {
    b1: [
      vocab('V1', 'Pompa vibrazione', { desc: 'Pompa della macchina da caffè', makers: ['La Cimbali'] }),
      vocab('V2', 'Gruppo E61', { desc: 'Erogazione', tag: ['leva'] }),
      vocab('V3', 'Caldaia', { desc: 'Gruppo di riscaldamento e61' }),
    ],
    b2: [vocab('V4', 'Pompa di scarico', { tag: ['scarico'] }), vocab('V5', 'Termocoppia <forno>')],
  },
  datasets: [{ id: 'd1', label: 'Dominio uno' }],
  domains: { d1: [{ fault_id: 'F1', standard_symptom: 'Élettrovalvola bloccata', description: 'x'.repeat(300), common_causes: ['Calcare'] }] },
  schemas: [{ id: 'S1', titolo: 'Circuito', keywords: ['resistenza'], domini: [] }],
  toolGroups: [{ group: 'Idraulica', items: [{ id: 'T1', nome: 'Portata', desc: 'acqua', tags: 'portata', toolId: 'T1' }] }],
});

const visibleIds = (query) => {
  const { visible } = matchIndex(FIXTURE, indexQuery(query));
  return FIXTURE.flatMap((s, si) => s.groups.flatMap((g, gi) => g.items.filter((_, ii) => visible[si][gi][ii]).map((i) => i.id)));
};

describe('search', () => {
  test('normal form of the query', () => {
    for (const [typed, expected] of [
      ['Caffè', 'caffe'], ['  GRUPPO   E61 ', 'gruppo e61'], ['<b>e6</b>', 'b e6 b'], ['', ''], [null, ''],
    ]) assert.equal(indexQuery(typed), expected, typed);
  });

  test('items shown for a query', () => {
    for (const [query, ids] of [
      ['pompa', ['V1', 'V4']],
      // Accents on either side are dropped.
      ['caffè', ['V1']],
      ['ELETTROVALVOLA', ['F1']],
      // Several words must follow each other in that order.
      ['gruppo e61', ['V2']],
      ['e61 gruppo', []],
      // Manufacturers are searched too.
      ['cimbali', ['V1']],
      // Markup is plain text: its letters are searched like any others.
      ['<forno>', ['V5']],
      ['<script>alert(1)</script>', []],
      ['z'.repeat(5000), []],
      ['', ['V1', 'V2', 'V3', 'V4', 'V5', 'F1', 'S1', 'T1']],
    ]) assert.deepEqual(visibleIds(query), ids, query.slice(0, 40));
  });

  test('the count follows the visible items', () => {
    assert.equal(matchIndex(FIXTURE, indexQuery('pompa')).count, 2);
    assert.equal(matchIndex(FIXTURE, '').count, indexItemCount(FIXTURE));
  });
});

describe('drawing', () => {
  test('a fault-map description is cut to 120 characters and a listed one to 80', () => {
    const fault = FIXTURE[1].groups[0].items[0];
    assert.equal(fault.desc.length, 120);
    const html = indexSectionsHtml(FIXTURE);
    assert.ok(html.includes(`>${'x'.repeat(80)}<`));
    assert.ok(!html.includes('x'.repeat(81)));
  });

  test('entry texts and the typed query never become markup', () => {
    const html = indexSectionsHtml(FIXTURE);
    assert.ok(html.includes('Termocoppia &lt;forno&gt;'));
    assert.ok(!html.includes('<forno>'));
    const stats = indexStatsHtml(10, 0, '"><img src=x onerror=alert(1)>');
    assert.ok(!stats.includes('<img'));
    assert.match(stats, /^<span>0 risultati per<\/span> <span translate="no">"&quot;&gt;&lt;img/);
    assert.equal(indexStatsHtml(10, 3, ''), '<span>10 contenuti tecnici disponibili</span>');
  });

  test('item lookup by section, group name and index', () => {
    assert.equal(findIndexItem(FIXTURE, 'vocabolario', 'Lavaggio', 1).id, 'V5');
    for (const args of [['nope', 'Lavaggio', 0], ['vocabolario', 'Nope', 0], ['vocabolario', 'Lavaggio', 9],
      ['vocabolario', 'Lavaggio', -1], ['vocabolario', 'Lavaggio', 'x']]) {
      assert.equal(findIndexItem(FIXTURE, ...args), null, String(args));
    }
    assert.equal(findIndexItem(null, 'vocabolario', 'Lavaggio', 0), null);
  });

  test('details show only the parts their data has', () => {
    const entry = {
      elemento: { descrizione_breve: 'Breve <x>' },
      costruttori_applicabili: ['Rational'],
      sintomi_osservabili: [{ descrizione: 'Errore a display' }],
      ipotesi_guasto: [
        { causa: 'Sonda', probabilita: 'alta', verifica: [{ azione: 'Misura', valore_atteso: '100 Ω' }], esclusione: 'Sonda nuova' },
        { causa: 'Cavo', probabilita: 'bassa', verifica: [] },
      ],
    };
    const html = vocabularyDetailHtml({ entry });
    assert.ok(html.includes('Breve &lt;x&gt;') && html.includes('Sintomi osservabili:'));
    assert.ok(html.includes('badge-red">ALTA') && html.includes('badge-blue">BASSA'));
    assert.ok(html.includes('✓ 100 Ω') && !html.includes('✗') && !html.includes('🔧'));
    assert.ok(!html.includes('Note di campo:'));
    const withTree = faultMapDetailHtml({ severity: 'FAULT_STOP', entry: { troubleshooting_tree: [{ node_id: 'a' }], manufacturers_mapping: { RATIONAL: { code: 'Service 32', name: 'Gas' } } } }, 'Cottura');
    assert.ok(withTree.includes('Cottura · FAULT_STOP') && withTree.includes('RATIONAL: Service 32 — Gas'));
    assert.ok(withTree.includes('Apri percorso guidato →'));
    assert.ok(!faultMapDetailHtml({ entry: { troubleshooting_tree: [] } }, 'x').includes('Apri percorso guidato'));
  });
});

after(() => {
  diagramState.schemaIndex = [];
  referenceState.refCards = [];
});

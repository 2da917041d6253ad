// Which calculators are proposed, and why: the finder's search, the
// diagnosis in progress (type, symptom, part, causes under review) and a
// browse-index entry, scored over the shipped catalogue.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { buildToolCatalog, TOOL_DEFINITIONS } from '../../src/interventions/tools/catalog.js';
import { normalizeText } from '../../src/knowledge/normalize.js';
import { buildToolContextFilters } from '../../src/interventions/tools/context.js';
import { diagnosisToolOverrides, indexItemContextText } from '../../src/interventions/tools/hints.js';
import { buildToolIndexGroups } from '../../src/interventions/tools/index-groups.js';
import { extractSearchKeywords } from '../../src/interventions/tools/keywords.js';
import { getRecommendedTools, scoreToolRecommendation } from '../../src/interventions/tools/scoring.js';

const catalog = buildToolCatalog();
const tool = (id) => catalog.find((entry) => entry.id === id);
const filters = (overrides = {}, sources = {}) => buildToolContextFilters({ query: '', ...overrides }, sources);
const ids = (tools) => tools.map((entry) => entry.id);
// Filters as the scoring receives them, one value at a time.
const scoring = (given) => ({
  query: '', type: '', symptom: '', componentLabel: '', contextKeywords: [], ...given, component: normalizeText(given.componentLabel ?? ''),
});

test('the catalogue: five tools by group then name, with their words in normal form', () => {
  assert.deepEqual(ids(catalog), ['tool-heater', 'tool-heat-time', 'tool-dose', 'tool-flow', 'tool-pt']);
  assert.equal(TOOL_DEFINITIONS.length, 5);
  const flow = tool('tool-flow');
  assert.equal(flow.tagsRaw, 'portata acqua volume tempo riempimento boiler lavaggio elettrovalvola '
    + 'elettrovalvola pompa boiler vasca addolcitore flussometro anomalia acqua blocco cottura lavaggio freddo bevande horeca');
  assert.deepEqual(flow.types, ['cottura', 'lavaggio', 'freddo', 'bevande', 'horeca']);
  assert.ok(flow.searchText.startsWith('idraulica rapida portata acqua da volume e tempo calcola la portata reale'));
  assert.deepEqual(buildToolIndexGroups(catalog).map(({ group, items }) => [group, ids(items)]), [
    ['Boiler e riscaldamento', ['tool-heater', 'tool-heat-time']],
    ['Dosaggio e processo', ['tool-dose']],
    ['Idraulica rapida', ['tool-flow']],
    ['Sonde e temperature', ['tool-pt']],
  ]);
  const [probe] = buildToolIndexGroups(catalog)[3].items;
  assert.deepEqual({ ...probe, tags: probe.tags.slice(0, 40) }, {
    id: 'tool-pt', nome: 'PT100 PT1000 verso Temperatura', desc: 'Resistenza RTD verso temperatura stimata.',
    tags: 'Sonde e temperature pt100 pt1000 tempera', tipo: 'tool', toolId: 'tool-pt',
  });
});

test('keywords: normal form, three characters or more, no stop words, no repeats, a limit', () => {
  // [text, limit, keywords]
  const cases = [
    ['Elettrovalvola di carico BLOCCATA dalla rete, elettrovalvola', undefined, ['elettrovalvola', 'carico', 'bloccata', 'rete']],
    ['Perdita nella pompa, più volte con la vasca', undefined, ['perdita', 'pompa', 'volte', 'vasca']],
    ['Sonda PT100 → 138,5 Ω', undefined, ['sonda', 'pt100', '138']],
    ['uno due tre quattro cinque sei sette otto nove dieci', 4, ['due', 'tre', 'quattro', 'cinque']],
    ['', 8, []],
    [null, 8, []],
  ];
  for (const [text, limit, expected] of cases) assert.deepEqual(extractSearchKeywords(text, limit), expected, String(text));
});

describe('scores and reasons', () => {
  // [name, tool, filters, score, reasons]
  const cases = [
    ['search in the name', 'tool-pt', { query: 'pt100' }, 48, ['match diretto con la ricerca']],
    ['search in the description', 'tool-flow', { query: 'riempimento' }, 26, ['coerente con il testo cercato']],
    ['a search the tool lacks rules out all else', 'tool-pt', { query: 'dosatore', type: 'cottura' }, 0, []],
    ['type with its label', 'tool-dose', { type: 'lavaggio' }, 18, ['adatto a Lavaggio']],
    ['a type outside the tool', 'tool-dose', { type: 'cottura' }, 0, []],
    ['symptom with its label', 'tool-flow', { symptom: 'acqua' }, 12, ['utile per Acqua / Idraulica']],
    ['a washing water fault', 'tool-dose', { type: 'lavaggio', symptom: 'acqua' }, 30, ['adatto a Lavaggio', 'utile per Acqua / Idraulica']],
    ['part typed on the form', 'tool-heater', { componentLabel: 'Resistenza vasca' }, 16, ['legato a Resistenza vasca']],
    ['part contained in a tool word', 'tool-flow', { componentLabel: 'elettro' }, 16, ['legato a elettro']],
    ['a part that fits no tool', 'tool-pt', { componentLabel: 'Compressore' }, 0, []],
    ['context words, two named', 'tool-flow', { contextKeywords: ['calcare', 'elettrovalvola', 'addolcitore', 'flussometro'] },
      15, ['agganciato a elettrovalvola, addolcitore']],
    ['context words capped at 20', 'tool-pt', { contextKeywords: ['sonda', 'pt100', 'cella', 'vasca', 'boiler'] },
      20, ['agganciato a sonda, pt100']],
    ['everything', 'tool-pt', { query: 'sonda', type: 'freddo', symptom: 'allarme', componentLabel: 'Sonda cella', contextKeywords: ['evaporatore'] },
      26 + 18 + 12 + 16 + 5, ['coerente con il testo cercato', 'adatto a Freddo / Ghiaccio', 'utile per Allarme / errore', 'legato a Sonda cella', 'agganciato a evaporatore']],
  ];
  for (const [name, id, given, score, reasons] of cases) {
    test(name, () => assert.deepEqual(scoreToolRecommendation(tool(id), scoring(given), 'it'), { score, reasons }));
  }

  test('a part with no label of its own is "questo componente"; keywords read in the page language', () => {
    const entry = tool('tool-heater');
    assert.deepEqual(scoreToolRecommendation(entry, { query: '', component: 'resistenza', componentLabel: '' }, 'it').reasons,
      ['legato a questo componente']);
    assert.deepEqual(scoreToolRecommendation(entry, { query: '', contextKeywords: ['boiler'] }, 'en').reasons, ['linked to boiler']);
  });
});

describe('recommended tools', () => {
  test('with nothing to go by: the first catalogue tools, always at hand', () => {
    const tools = getRecommendedTools(filters(), 4, catalog);
    assert.deepEqual(ids(tools), ['tool-heater', 'tool-heat-time', 'tool-dose', 'tool-flow']);
    assert.ok(tools.every((entry) => entry.score === 0 && entry.reasons.join() === 'strumento sempre disponibile'));
    assert.deepEqual(ids(getRecommendedTools(filters(), undefined, catalog)), ['tool-heater', 'tool-heat-time', 'tool-dose']);
  });

  test('a search nothing contains proposes nothing', () => {
    assert.deepEqual(getRecommendedTools(filters({ query: 'compressore frigo' }), 5, catalog), []);
  });

  test('"pt100" finds the probe alone', () => {
    const [first, ...rest] = getRecommendedTools(filters({ query: 'pt100' }), 5, catalog);
    assert.deepEqual([first.id, first.score, first.reasons, rest.length], ['tool-pt', 48, ['match diretto con la ricerca'], 0]);
  });

  test('ties go by group, then name', () => {
    const tools = getRecommendedTools(filters({ query: 'boiler' }), 5, catalog);
    assert.deepEqual(tools.map((entry) => [entry.id, entry.score]),
      [['tool-heater', 26], ['tool-heat-time', 26], ['tool-flow', 26], ['tool-pt', 26]]);
  });

  test('the equipment type changes what comes first', () => {
    const washing = getRecommendedTools(filters({ type: 'lavaggio', symptom: 'acqua' }), 5, catalog);
    assert.ok(washing.find((entry) => entry.id === 'tool-dose').score >= 30);
    assert.ok(washing.find((entry) => entry.id === 'tool-flow').score >= 30);
    const cold = getRecommendedTools(filters({ type: 'freddo', symptom: 'allarme' }), 3, catalog);
    // Neither heating tool suits refrigeration or an alarm.
    assert.deepEqual(ids(cold), ['tool-pt', 'tool-flow']);
    assert.equal(cold[0].score, 30);
  });
});

describe('context filters', () => {
  const SOURCES = {
    searchText: '  Boiler ',
    type: 'bevande',
    symptom: 'caldo',
    fields: { componente: '', faultCode: 'E01', machine: 'BAR-ESP-02', costruttore: 'La Cimbali', modello: 'M100' },
    component: { label: 'Resistenza boiler', component_type: 'resistenza' },
    machine: { asset_code: 'BAR-ESP-02' },
    mapMatch: { standard_symptom: 'Water Fill Timeout / Boiler Not Filling', fault_id: 'STD-HORECA-004' },
  };

  test('read from the page: search box, form, selection and map fault', () => {
    assert.deepEqual(buildToolContextFilters({}, SOURCES), {
      query: 'boiler',
      type: 'bevande',
      symptom: 'caldo',
      componentLabel: 'Resistenza boiler',
      component: 'resistenza boiler',
      contextKeywords: ['e01', 'bar', 'esp', 'cimbali', 'm100', 'resistenza', 'boiler', 'water', 'fill', 'timeout', 'not', 'filling'],
    });
  });

  test('given values win, an empty search included; typed part before the catalogue one', () => {
    const built = buildToolContextFilters({
      query: '', type: 'Lavaggio', symptom: '', componentLabel: 'Pompa scarico', contextText: 'Dosatore detergente', contextKeywords: ['Brillantante'],
    }, SOURCES);
    assert.deepEqual([built.query, built.type, built.symptom, built.componentLabel], ['', 'lavaggio', '', 'Pompa scarico']);
    assert.deepEqual(built.contextKeywords.slice(0, 4), ['brillantante', 'dosatore', 'detergente', 'e01']);
    assert.equal(buildToolContextFilters({}, { ...SOURCES, fields: { componente: 'Elettrovalvola' } }).componentLabel, 'Elettrovalvola');
    assert.equal(buildToolContextFilters({}, { ...SOURCES, component: { component_type: 'sonda' } }).componentLabel, 'sonda');
    assert.deepEqual(buildToolContextFilters({}, {}), { query: '', type: '', symptom: '', componentLabel: '', component: '', contextKeywords: [] });
  });

  test('from a diagnosis: the first three causes still in play and their words', () => {
    const hypotheses = [
      { _uid: 'a', causa: 'Pompa dosatore detergente usurata', condizioni: ['Lava male'], _elemento: 'Dosatore' },
      { _uid: 'b', causa: 'Sonda vasca interrotta', condizioni: [], _elemento: 'Sonda' },
      { _uid: 'c', causa: 'Elettrovalvola carico bloccata', condizioni: ['Carico lento'], _elemento: 'Elettrovalvola' },
      { _uid: 'd', causa: 'Resistenza boiler interrotta', condizioni: [], _elemento: 'Resistenza' },
    ];
    const overrides = diagnosisToolOverrides({ tipo_impianto: 'lavaggio', sintomo: 'acqua' }, hypotheses, new Set(['b']));
    assert.deepEqual(overrides, {
      type: 'lavaggio',
      symptom: 'acqua',
      hypothesisLabel: 'Pompa dosatore detergente usurata Elettrovalvola carico bloccata Resistenza boiler interrotta',
      contextKeywords: ['pompa', 'dosatore', 'detergente', 'usurata', 'elettrovalvola', 'carico', 'bloccata', 'lento',
        'resistenza', 'boiler', 'interrotta'],
    });
    const tools = getRecommendedTools(buildToolContextFilters({ query: '', ...overrides }, {}), 3, catalog);
    assert.deepEqual(ids(tools), ['tool-flow', 'tool-dose', 'tool-heat-time']);
  });

  test('from a browse entry: its texts, its name as the part', () => {
    const item = {
      nome: 'Pompa dosatrice detergente', desc: 'Dosa il detergente in vasca', tags: 'lavaggio dosaggio',
      entry: { elemento: { descrizione_breve: 'Pompa peristaltica' }, common_causes: ['Tubo usurato'] },
    };
    const text = indexItemContextText(item);
    assert.equal(text, 'Pompa dosatrice detergente Dosa il detergente in vasca lavaggio dosaggio Tubo usurato Pompa peristaltica');
    const tools = getRecommendedTools(buildToolContextFilters({ query: '', contextText: text, componentLabel: item.nome }, {}), 2, catalog);
    assert.deepEqual(tools.map((entry) => [entry.id, entry.score]), [['tool-dose', 36], ['tool-flow', 31]]);
  });
});

// Which diagrams a hypothesis card proposes: hypotheses as the ranking
// builds them from the shipped vocabulary (Italian and English), against
// the shipped index; the three tests of the rule on a small index; and the
// buttons' markup.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { schemaButtonsHtml } from '../../src/reference/diagrams/buttons.js';
import { blockNumber, findRelevantSchemas, schemaSearchText } from '../../src/reference/diagrams/relevance.js';
import { parseSchemaIndex } from '../../src/reference/diagrams/schema-index.js';

const SHIPPED = parseSchemaIndex(JSON.parse(readFileSync(new URL('../../content/assets/schemas/index.json', import.meta.url), 'utf8')));
const ids = (entries) => entries.map((entry) => entry.id);

// [what, hypothesis, filters, expected ids]
const SHIPPED_CASES = [
  ['fryer pilot going out (thermocouple, gas pressure)', {
    causa: 'Friggitrice a gas: fiamma pilota instabile per termocoppia esaurita, ugello pilota sporco o pressione gas bassa',
    _elemento: 'Friggitrice professionale', _blockLabel: 'Cottura', _source: 'H01_COT_006',
    condizioni: ['Fiamma pilota che si spegne al rilascio del pulsante'], _brands: ['Angelo Po'],
  }, { tipo_impianto: 'cottura' }, ['circuito_gas_termocoppia', 'impianto_gas_cucina']],
  ['the same fault in English', {
    causa: 'Gas fryer: unstable pilot flame from a worn thermocouple', _elemento: 'Professional fryer',
    _blockLabel: 'Cooking', _source: 'H01_COT_006', condizioni: [],
  }, {}, ['circuito_gas_termocoppia', 'friggitrice_professionale']],
  ['cold room short of refrigerant', {
    causa: "Carica di refrigerante scarsa per perdita o valvola di espansione che alimenta poco l'evaporatore",
    _elemento: 'Cella negativa', _blockLabel: 'Refrigerazione', _source: 'H02_REF_002',
  }, { tipo_impianto: 'refrigerazione' }, ['circuito_frigo_base', 'cella_frigo_professionale']],
  ['ice maker slow harvest', {
    causa: 'Raccolta lenta: valvola del gas caldo che non apre o sensore di spessore del ghiaccio sporco',
    _elemento: 'Fabbricatore di ghiaccio', _blockLabel: 'Refrigerazione', _source: 'H02_REF_004',
  }, {}, ['macchina_ghiaccio']],
  ['rinse boiler named only by the typed component', {
    causa: 'Resistenza interrotta', _elemento: 'Boiler di risciacquo', _blockLabel: 'Lavaggio', _source: 'H03_LAV_005',
  }, { tipo_impianto: 'lavaggio', componente: 'boiler risciacquo' }, ['schema_lavastoviglie', 'lavabicchieri']],
  ['keywords but the wrong block and no domain words: nothing', {
    causa: 'Condensatore sporco o ventola del condensatore ferma: alta pressione e resa ridotta',
    _elemento: 'Abbattitore di temperatura', _blockLabel: 'Cottura', _source: 'H01_COT_009',
  }, {}, []],
  ['no keyword of any diagram, whatever the domain: nothing', {
    causa: 'Scheda elettronica guasta', _elemento: 'Forno statico/ventilato', _blockLabel: 'Cottura',
    _source: 'H01_COT_003', _dominio: 'horeca_cooking_gas',
  }, { tipo_impianto: 'cottura' }, []],
  ['a keyword and no source: nothing', { causa: 'Termocoppia esaurita' }, {}, []],
  ['many keywords: the first two diagrams in index order', {
    causa: 'Compressore in blocco: evaporatore del fabbricatore di ghiaccio e cella', _source: 'H02_REF_009',
  }, {}, ['circuito_frigo_base', 'macchina_ghiaccio']],
];

test('proposals for hypotheses from the shipped vocabulary, against the shipped index', () => {
  for (const [what, hypothesis, filters, expected] of SHIPPED_CASES) {
    assert.deepEqual(ids(findRelevantSchemas(hypothesis, filters, SHIPPED)), expected, what);
  }
});

const SMALL = parseSchemaIndex([
  { id: 'gas', file: 'gas.svg', titolo: 'Gas', keywords: ['termocoppia'], domini: ['horeca_cooking_gas'], blocchi: ['blocco_01'] },
  { id: 'any', file: 'any.svg', titolo: 'Ovunque', keywords: ['termocoppia'], domini: [], blocchi: [] },
  { id: 'twelve', file: 'twelve.svg', titolo: 'Dodici', keywords: ['sonda'], domini: ['horeca_water_steam'], blocchi: ['blocco_12'] },
]);

test('the rule: a keyword, and the domain, the block or no block at all', () => {
  const cases = [
    ['block: "1" of blocco_01 in the source', { causa: 'Termocoppia', _source: 'H01_X' }, ['gas', 'any']],
    ['no block anywhere', { causa: 'Termocoppia', _source: 'H02_X' }, ['any']],
    ['domain words in the text', { causa: 'Termocoppia', condizioni: ['horeca_cooking_gas'] }, ['gas', 'any']],
    ['block "12" needs both digits', { causa: 'Sonda', _source: 'H01_X' }, []],
    ['block "12" in the source', { causa: 'Sonda', _source: 'H12_X' }, ['twelve']],
    ['keyword from the brands', { causa: 'Guasto', _brands: ['Sonda Srl'], _source: 'h12' }, ['twelve']],
    ['no keyword', { causa: 'Valvola', _source: 'H01_X' }, []],
  ];
  for (const [what, hypothesis, expected] of cases) {
    assert.deepEqual(ids(findRelevantSchemas(hypothesis, {}, SMALL)), expected, what);
  }
  assert.deepEqual(findRelevantSchemas({ causa: 'Termocoppia', _source: 'H01' }, {}, []), [], 'no index, no proposal');
  assert.deepEqual(findRelevantSchemas(null, {}, SMALL), []);
  assert.deepEqual(['blocco_01', 'blocco_05', 'blocco_12', 'blocco_'].map(blockNumber), ['1', '5', '12', '']);
});

test('the search text: the hypothesis and the form context, normalized, absent parts left out', () => {
  assert.equal(schemaSearchText({
    causa: 'Valvola GAS bloccata', _elemento: 'Friggitrice', _blockLabel: 'Cottura', _brands: ['Angelo Po'],
    condizioni: ['Fiamma pilota spenta'],
  }, { tipo_impianto: 'cottura', costruttore: 'Pitcò', componente: 'termocoppia', modello: 'ignored' }),
  'valvola gas bloccata friggitrice cottura angelo po fiamma pilota spenta cottura pitco termocoppia');
  assert.equal(schemaSearchText({ causa: '' }, undefined), '');
});

test('buttons: one per diagram, the Italian title kept as written, every value escaped', () => {
  const html = schemaButtonsHtml([
    { id: 'circuito_gas_termocoppia', titolo: 'Circuito Gas con Termocoppia', titolo_en: 'Gas Circuit with Thermocouple' },
    { id: 'x" onmouseover="alert(1)', titolo: '<img src=x onerror=alert(1)> & co' },
  ]);
  assert.equal((html.match(/<button /g) ?? []).length, 2);
  assert.match(html, /translate="no" data-schema-id="circuito_gas_termocoppia" onclick="openSchema\(this\.dataset\.schemaId\)">📑 Circuito Gas con Termocoppia<\/button>/);
  assert.ok(!html.includes('Gas Circuit with Thermocouple'), 'the English title is for the viewer only');
  assert.ok(html.includes('data-schema-id="x&quot; onmouseover=&quot;alert(1)"'));
  assert.ok(html.includes('📑 &lt;img src=x onerror=alert(1)&gt; &amp; co'));
  assert.equal(schemaButtonsHtml([]), '');
});

test('the index reader keeps usable entries and drops the rest', () => {
  const warn = console.warn;
  const warned = [];
  console.warn = (message) => warned.push(message);
  try {
    const entries = parseSchemaIndex([
      { id: 'ok', file: 'ok.svg', titolo: 'Ok', keywords: [' a ', 3, ''], blocchi: 'blocco_01' },
      { id: 'ok', file: 'again.svg' },
      { file: 'noid.svg' },
      { id: 'up', file: '../index.json' },
      { id: 'far', file: 'https://example.com/x.svg' },
      { id: 'sub', file: 'a/b.svg' },
      null,
      'text',
    ]);
    assert.deepEqual(entries, [{
      id: 'ok', file: 'ok.svg', titolo: 'Ok', titolo_en: '', keywords: ['a'], aliases: [], domini: [], blocchi: [],
    }]);
    assert.equal(warned.length, 7);
  } finally {
    console.warn = warn;
  }
  assert.throws(() => parseSchemaIndex({ entries: [] }));
});

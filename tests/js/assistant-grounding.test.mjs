// The assistant's own work before a question leaves the device: the topic
// gate, the question's words and codes, and the grounding it sends.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  aiCodeCandidates, aiCompactText, aiDigestEntry, aiFindCodeInQuestion, aiQuestionTokens, aiTopicMatch,
  buildAiContext,
} from '../../src/assistant/grounding.js';
import { DOMAIN_DATASETS, FAULT_MAP_PATH } from '../../src/knowledge/files.js';
import { cachedShippedReader } from './kb-fixture.mjs';

const shipped = { it: cachedShippedReader('it'), en: cachedShippedReader('en') };

test('the topic gate lets trade questions through in both languages and stops the rest', () => {
  const rows = [
    ['Forno Rational errore 34 cosa controllo?', true],
    ['La pompa perde acqua dal basso', true],
    ['The walk-in cold room stays warm', true],
    ['Dishwasher does not drain at the end of the cycle', true],
    ['ESPRESSO: il gruppo gocciola', true],
    ['La batteria del telefono si scarica in fretta?', false],
    ['Chi ha vinto la partita di calcio?', false],
    ['Who won the football match yesterday?', false],
    ['My phone battery dies overnight', false],
  ];
  for (const [question, inTrade] of rows) assert.equal(aiTopicMatch(question), inTrade, question);
});

test('question words: normalised, long enough, no stop-words, no repeats, at most ten', () => {
  assert.deepEqual(aiQuestionTokens('Perché la lavastoviglie della cucina non scarica? Non scarica!'),
    ['lavastoviglie', 'cucina', 'scarica']);
  assert.deepEqual(aiQuestionTokens('What is the boiler pressure when cold'), ['boiler', 'pressure', 'cold']);
  const many = 'alfa1 bravo charlie delta echo1 foxtrot golf hotel india juliet kilo lima mike';
  assert.deepEqual(aiQuestionTokens(many),
    ['alfa1', 'bravo', 'charlie', 'delta', 'echo1', 'foxtrot', 'golf', 'hotel', 'india', 'juliet']);
  assert.deepEqual(aiQuestionTokens('come per che'), []);
});

test('code candidates: letters and digits on word boundaries; bare numbers only beside a maker', () => {
  const rows = [
    ['Danfoss Alarm 14 sul banco', '', ['Alarm 14']],
    ['errore E3 sul display', '', ['E3']],
    ['Rational Service 11, cosa faccio?', 'RATIONAL', ['Service 11']],
    ['codice F-07 e poi E_12', '', ['F-07', 'E_12']],
    ['norma EN 378 e CEI 64 e IEC 60335', '', []],
    ['500 V, 1 MOhm', '', []],
    ['500 V', 'RATIONAL', ['500']],
    ['misuro 500 V', '', ['misuro 500']],
    ['abcdefghijkl12 è troppo lungo', '', []],
    [Array.from({ length: 14 }, (_, i) => `E${i + 1}`).join(' '), '', Array.from({ length: 12 }, (_, i) => `E${i + 1}`)],
  ];
  for (const [question, maker, expected] of rows) assert.deepEqual(aiCodeCandidates(question, maker), expected, question);
});

test('a maker and code named in the question find their fault-map entry', () => {
  const match = aiFindCodeInQuestion('Forno Rational Service 11 in blocco', { readCached: shipped.it, lang: 'it' });
  assert.equal(match?.fault_id, 'STD-HORECA-004');
  assert.equal(match.matched_brand, 'RATIONAL');
  assert.equal(aiFindCodeInQuestion('500 V tra le fasi', { readCached: shipped.it, lang: 'it' }), null);
  assert.equal(aiFindCodeInQuestion('Rational Service 11', { readCached: () => null, lang: 'it' }), null);
});

test('grounding from the shipped files: the named code first with its code line, then word matches', () => {
  const grounding = buildAiContext('Forno Rational Service 11 non carica acqua', { readCached: shipped.it, lang: 'it' });
  assert.ok(grounding.startsWith('\n\nUsa il CONTESTO DAL PRONTUARIO qui sotto come fonte primaria'));
  const [, body] = grounding.split('\n\nCONTESTO DAL PRONTUARIO:\n');
  const pieces = body.split('\n\n');
  assert.ok(pieces[0].startsWith('Scheda pertinente del prontuario:\nScheda: STD-HORECA-004\n'));
  assert.ok(pieces[0].endsWith(
    '\nCodice costruttore rilevato: RATIONAL Service 11 — Level electrode - steam generator filling not detected'));
  assert.equal(pieces.length, 3, 'the code entry and two word matches');
  assert.equal(new Set(pieces.map((p) => p.split('\n')[1])).size, 3, 'no fault twice');
  assert.ok(body.length <= 5000);

  const english = buildAiContext('Rational Service 11 boiler not filling', { readCached: shipped.en, lang: 'en' });
  assert.ok(english.startsWith('\n\nUse the REFERENCE CONTEXT below as your primary source'));
  assert.match(english, /\nCONTESTO DAL PRONTUARIO:\nRelevant reference card:\nCard: STD-HORECA-004\nSymptom: /);
  assert.match(english, /\nDetected manufacturer code: RATIONAL Service 11/);

  assert.equal(buildAiContext('xyzzy qwop', { readCached: shipped.it, lang: 'it' }), '');
});

test('the diagnosis in progress comes first and the code search in the question is skipped', () => {
  const faults = shipped.it(FAULT_MAP_PATH);
  const other = faults.find((fault) => fault.fault_id !== 'STD-HORECA-004' && Object.keys(fault.manufacturers_mapping ?? {}).length);
  const [[brand, mapping]] = Object.entries(other.manufacturers_mapping);
  const mapMatch = { ...other, matched_brand: brand, matched_code: mapping.code };
  const grounding = buildAiContext('Rational Service 11', { mapMatch, readCached: shipped.it, lang: 'it' });
  const body = grounding.split('CONTESTO DAL PRONTUARIO:\n')[1];
  assert.ok(body.startsWith(`Scheda della diagnosi in corso:\nScheda: ${other.fault_id}\n`));
  assert.equal(body.match(/Codice costruttore rilevato: /g).length, 1);
  assert.ok(body.includes(`Codice costruttore rilevato: ${brand} ${mapping.code}`));
});

// An entry whose digest is exactly `size` characters: the severity line is
// the one line the digest does not shorten, so it takes up the rest.
function entryOfSize(id, words, size, note = 'Scheda pertinente del prontuario:') {
  const entry = { fault_id: id, standard_symptom: words, severity: 'S' };
  const length = () => aiDigestEntry(entry, note, 'it').length;
  entry.severity = 'S'.repeat(size - length() + 1);
  assert.equal(length(), size, `${id} reaches ${size}`);
  return entry;
}

test('grounding budget: pieces cut to what is left, none under 80 characters, two word matches at most', () => {
  const rows = [
    { label: 'the last piece is cut to the budget left', sizes: [2500, 2400], extraLength: 5000 - 2502 - 2402 },
    { label: 'a piece that would be under 80 characters is left out', sizes: [2500, 2440], extraLength: null },
  ];
  for (const { label, sizes, extraLength } of rows) {
    const diagnosis = entryOfSize('D-1', 'nessuna parola', sizes[0], 'Scheda della diagnosi in corso:');
    const first = entryOfSize('W-1', 'pompa scarico', sizes[1]);
    const second = entryOfSize('W-2', 'pompa', 1200);
    const files = { [DOMAIN_DATASETS[0].path]: [second, diagnosis], [DOMAIN_DATASETS[2].path]: [first] };
    const readCached = (path) => files[path] ?? null;
    const grounding = buildAiContext('pompa di scarico', { mapMatch: { fault_id: 'D-1' }, readCached, lang: 'it' });
    const pieces = grounding.split('CONTESTO DAL PRONTUARIO:\n')[1].split('\n\nScheda ');
    assert.equal(pieces[0].length, sizes[0], label);
    assert.equal(pieces[1].length + 'Scheda '.length, sizes[1], `${label}: higher score first`);
    if (extraLength === null) assert.equal(pieces.length, 2, label);
    else assert.equal(pieces[2].length + 'Scheda '.length, extraLength, label);
  }
});

test('word matches: higher scores first, ties in reading order, at most two', () => {
  const entry = (id, symptom) => ({ fault_id: id, standard_symptom: symptom, description: 'd'.repeat(120) });
  const files = {
    [DOMAIN_DATASETS[0].path]: [entry('A', 'pompa'), entry('B', 'pompa scarico')],
    [DOMAIN_DATASETS[3].path]: [entry('C', 'scarico pompa lento')],
  };
  const grounding = buildAiContext('pompa scarico', { readCached: (path) => files[path] ?? null, lang: 'it' });
  assert.deepEqual([...grounding.matchAll(/\nScheda: (\w+)\n/g)].map((m) => m[1]), ['B', 'C']);
});

test('digest lines and compacting', () => {
  assert.equal(aiCompactText('  a\n\n b\tc  ', 10), 'a b c');
  assert.equal(aiCompactText('abcdefghij', 5), 'abcd…');
  assert.equal(aiCompactText('abcde', 5), 'abcde');
  const digest = aiDigestEntry({
    fault_id: 'F-1',
    standard_symptom: 'No flame',
    severity: 'FAULT_STOP',
    normative_reference: 'EN 203',
    description: 'Burner\nlocks out',
    common_causes: ['one', 'two', 'three', 'four'],
    technical_reference: { gap_mm: '3-4' },
    troubleshooting_tree: [{ text: 'Smell gas?', options: [{ label: 'No' }, { label: 'Yes' }] }, { text: 'Measure' }],
  }, 'Card from the ongoing diagnosis:', 'en');
  assert.equal(digest, [
    'Card from the ongoing diagnosis:', 'Card: F-1', 'Symptom: No flame', 'Severity: FAULT_STOP', 'Standard: EN 203',
    'Description: Burner locks out', 'Common causes: one | two | three', 'Technical reference: {"gap_mm":"3-4"}',
    'Step 1: Smell gas? [outcomes: No / Yes]', 'Step 2: Measure',
  ].join('\n'));
  assert.equal(aiDigestEntry({ fault_id: 'F-2', technical_reference: {} }, '', 'it'), 'Scheda: F-2');
});

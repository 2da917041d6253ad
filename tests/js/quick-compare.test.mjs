// A reading judged against the expected and anomalous texts of a check.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  expectsMeasurement, judgeMeasuredValue, judgeReading, readMeasuredNumber, readTextNumbers,
} from '../../src/engine/results/quick-compare.js';

const OK = '✓ OK';
const CHECK = '⚠ Verifica';
const BAD = '✗ Anomalo';

const MICROWAVE = 'Aumento temperatura di circa 30-40°C per microonde da 1000W';
const INSULATION = 'Isolamento > 1 Mohm';
const INSULATION_BAD = "Isolamento < 0.5 Mohm: guaina corrosa, acqua penetrata nell'isolante";

// [measured, expected, anomalous, verdict]
const CASES = [
  // A range written with a dash, readings with a decimal comma.
  ['3', '2-4 bar', '', OK],
  ['3,5', '2-4 bar', '', OK],
  ['5', '2-4 bar', '', CHECK],
  ['2', '2-4 bar', '', OK],
  // Negative numbers are signs, not range separators.
  ['-15', 'Temperatura evaporatore tra -10 e -20°C durante il congelamento', '', OK],
  ['-25', 'Temperatura evaporatore tra -10 e -20°C durante il congelamento', '', CHECK],
  // One expected value: within 15 %.
  ['200', '230 V', '', OK],
  ['190', '230 V', '', CHECK],
  // Strict bounds, and the anomalous bound wins.
  ['2', INSULATION, INSULATION_BAD, OK],
  ['1', INSULATION, INSULATION_BAD, CHECK],
  ['0.8', INSULATION, INSULATION_BAD, CHECK],
  ['0,3', INSULATION, INSULATION_BAD, BAD],
  // Every number of the text counts, the power rating included.
  ['30', MICROWAVE, '', OK],
  ['1000', MICROWAVE, '', OK],
  ['10', MICROWAVE, 'Aumento < 15°C: potenza microonde molto ridotta', BAD],
  // An anomalous range wins over an overlapping expected one.
  ['3', '2-6 bar', '2,5-3,5 bar', BAD],
  // Words.
  ['chiuso', 'Contatto chiuso', '', OK],
  ['aperto', 'Contatto chiuso', 'Contatto aperto', BAD],
  ['ko', 'Contatto chiuso', '', BAD],
  ['ok', 'Contatto chiuso', 'Contatto aperto', OK],
  ['boh', 'Contatto chiuso', 'Contatto aperto', CHECK],
  // Text in front of the number: compared as text.
  ['circa 3 bar', '2-4 bar', '', CHECK],
  // A number against an expected text without numbers: compared as text.
  ['12', 'Contatto chiuso', '', CHECK],
];

const WASH = 'Lavaggio 55-65°C, risciacquo 80-85°C';
const WASH_BAD = 'Lavaggio sotto 55°C o risciacquo sotto 80°C';

// [measured, expected, anomalous, verdict, the range it was judged against]
const RANGE_CASES = [
  ['60', WASH, WASH_BAD, OK, 'Lavaggio 55-65°C'],
  ['82', WASH, WASH_BAD, OK, 'risciacquo 80-85°C'],
  ['40', WASH, WASH_BAD, BAD, 'Lavaggio sotto 55°C'],
  ['70', WASH, WASH_BAD, BAD, 'risciacquo sotto 80°C'],
  ['95', WASH, WASH_BAD, CHECK, ''],
  ['95', WASH, '', CHECK, ''],
  ['0,8', 'Pressione statica 2-4 bar; dinamica > 1,5 bar', '', CHECK, ''],
  ['3', 'Pressione statica 2-4 bar; dinamica > 1,5 bar', '', OK, 'Pressione statica 2-4 bar'],
  // One clause, or clauses without a label: every number counts as before.
  ['3', 'tra 2 e 4 bar', '', OK, ''],
  ['500', MICROWAVE, '', OK, ''],
];

describe('judging a measured value', () => {
  for (const [measured, expected, anomalous, verdict, range] of RANGE_CASES) {
    test(`${measured} against each part of ${JSON.stringify(expected)} / ${JSON.stringify(anomalous)}`, () => {
      const judged = judgeReading(measured, expected, anomalous);
      assert.deepEqual([judged.verdict.text, judged.range], [verdict, range]);
      assert.equal(judgeMeasuredValue(measured, expected, anomalous).text, verdict);
    });
  }

  test('only a reading with a number is measured', () => {
    const cases = [['2-4 bar', true], ['Isolamento > 1 Mohm', true], ['Contatto chiuso', false], ['', false], [undefined, false]];
    for (const [valore_atteso, expected] of cases) assert.equal(expectsMeasurement({ valore_atteso }), expected, valore_atteso);
  });

  for (const [measured, expected, anomalous, verdict] of CASES) {
    test(`${JSON.stringify(measured)} against ${JSON.stringify(expected)} / ${JSON.stringify(anomalous)}`, () => {
      assert.equal(judgeMeasuredValue(measured, expected, anomalous)?.text, verdict);
    });
  }

  test('an empty reading has no verdict', () => {
    assert.equal(judgeMeasuredValue('   ', '2-4 bar', ''), null);
  });
});

describe('reading numbers', () => {
  test('numbers of a value text', () => {
    const cases = [
      ['2-4 bar', [2, 4]],
      ['tra -10 e -20°c', [-10, -20]],
      ['< 0,5 bar', [0.5]],
      ['30-40°c per 1000w', [30, 40, 1000]],
      ['contatto chiuso', []],
    ];
    for (const [text, numbers] of cases) assert.deepEqual(readTextNumbers(text), numbers, text);
  });

  test('the number a reading starts with', () => {
    const cases = [['3,5 bar', 3.5], ['-15', -15], ['1e3', 1000], ['2e', 2], ['.5', 0.5], ['circa 3', null], ['', null]];
    for (const [text, number] of cases) assert.equal(readMeasuredNumber(text), number, text);
  });
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canonicalBrand, matchesBrand, matchesBrandCollection, isGenericBrandSet } from '../../src/knowledge/text.js';

function table(fn, cases) {
  return async (t) => {
    for (const [args, expected] of cases) {
      await t.test(JSON.stringify(args), () => assert.equal(fn(...args), expected));
    }
  };
}

test('canonicalBrand', table(canonicalBrand, [
  [['Electrolux'], 'electrolux professional'],
  [['ELECTROLUX PROFESSIONAL'], 'electrolux professional'],
  [['Zanussi'], 'zanussi professional'],
  [['Halton'], 'halton'],
  [['Allen-Bradley'], 'rockwell allen bradley'],
  [['Rockwell Automation'], 'rockwell allen bradley'],
  [['SEW-Eurodrive'], 'sew eurodrive'],
  [['Endress+Hauser'], 'endress hauser'],
  [['Weidmüller'], 'weidmuller'],
  [['LA MARZOCCO srl'], 'la marzocco'],
  // Rules apply in order: an earlier rule wins over a later fragment.
  [['Electrolux Zanussi'], 'electrolux professional'],
  [[''], ''],
  [[null], ''],
]));

test('matchesBrand', table(matchesBrand, [
  [['Cimbali', 'La Cimbali'], true],
  [['RATIONAL', 'Rational'], true],
  [['Electrolux', 'Electrolux Professional'], true],
  [['Zanussi', 'Zanussi Professional'], true],
  [['Unox', 'Rational'], false],
  [['', 'Rational'], false],
  [['', ''], false],
]));

test('matchesBrandCollection', table(matchesBrandCollection, [
  [['Cimbali', ['Unox', 'La Cimbali']], true],
  [['Cimbali', ['Unox']], false],
  [['', ['Unox', '']], false],
  [['Unox', undefined], false],
]));

test('isGenericBrandSet', table(isGenericBrandSet, [
  [[['Generic Inverter']], true],
  [[[]], true],
  [[undefined], true],
  [[['Rational', 'GENERICO']], true],
  [[['Rational', 'Unox']], false],
]));

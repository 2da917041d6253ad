import { test } from 'node:test';
import assert from 'node:assert/strict';
import { normalizeJoined, normalizeText } from '../../src/knowledge/text.js';

test('normalizeText', async (t) => {
  const cases = [
    [undefined, ''],
    [null, ''],
    ['', ''],
    [' - -  --  ', ''],
    ['Elettrovalvola 3-vie', 'elettrovalvola 3 vie'],
    ['Caffè', 'caffe'],
    ['Fläkt', 'flakt'],
    ['80°C', '80 c'],
    ['Service 11', 'service 11'],
    ['WATER_STEAM_SYSTEM', 'water steam system'],
    ['  R404A+  olio #2\t\n', 'r404a+ olio #2'],
    [42, '42'],
  ];
  for (const [input, expected] of cases) {
    await t.test(JSON.stringify(input) ?? 'undefined', () => assert.equal(normalizeText(input), expected));
  }
});

test('normalizeJoined gives the normal form of the joined text', () => {
  const cases = [
    [],
    ['', null, undefined],
    ['Caffè', 'Crema'],
    ['Scarico bloccato —', '— pompa'],
    ['  ', 'E05:', ' 16#0A '],
    ['R404A+', '#2', '80°C.'],
    ['Pompa', '', 'scarico', null, 'Winterhalter'],
  ];
  for (const parts of cases) {
    assert.equal(normalizeJoined(parts), normalizeText(parts.filter((p) => p != null).join(' ')), JSON.stringify(parts));
  }
});

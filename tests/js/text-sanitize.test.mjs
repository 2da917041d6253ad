import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sanitizeText, sanitizeLongText, localeSort, uniqueValues } from '../../src/knowledge/text.js';
import { sortTexts } from '../../src/knowledge/lists.js';

test('sanitizeText', async (t) => {
  const cases = [
    [['riga uno\n\triga\r\ndue  '], 'riga uno riga due'],
    [[undefined], ''],
    [[null], ''],
    [[12.5], '12.5'],
    [['x'.repeat(200)], 'x'.repeat(160)],
    [['  abc  def ', 5], 'abc d'],
  ];
  for (const [args, expected] of cases) {
    await t.test(JSON.stringify(args), () => assert.equal(sanitizeText(...args), expected));
  }
});

test('sanitizeLongText', async (t) => {
  const cases = [
    [['a  \r\n\n\n b'], 'a\n b'],
    [['  riga 1  \n\n\t\n  riga 2\t\n'], 'riga 1\n  riga 2'],
    [['\n\n\n'], ''],
    [['a\r\nb'], 'a\nb'],
    [[undefined], ''],
    [['abcdef\n\nghi', 5], 'abcde'],
    [['y'.repeat(5000)], 'y'.repeat(4000)],
  ];
  for (const [args, expected] of cases) {
    await t.test(JSON.stringify(args).slice(0, 60), () => assert.equal(sanitizeLongText(...args), expected));
  }
});

test('localeSort ignores case and accents', () => {
  assert.deepEqual(['zanussi', 'Élite', 'Unox', 'abbattitore', 'elite'].sort(localeSort),
    ['abbattitore', 'Élite', 'elite', 'Unox', 'zanussi']);
  assert.equal(localeSort('Caffè', 'caffe'), 0);
});

// The catalogue's lists are sorted with the collator's own compare; names
// equal at base strength must keep the order they were collected in.
test('sortTexts sorts as localeSort does, names equal at base strength in their order', () => {
  const names = ['zanussi', 'RATIONAL', 'Élite', 'Rational', 'abbattitore', 'elite', 'La Cimbali', 'Cimbali'];
  assert.deepEqual(sortTexts([...names]), [...names].sort(localeSort));
  assert.deepEqual(sortTexts([...names]),
    ['abbattitore', 'Cimbali', 'Élite', 'elite', 'La Cimbali', 'RATIONAL', 'Rational', 'zanussi']);
});

test('uniqueValues', async (t) => {
  const cases = [
    [['b', 'a', '', null, 'b', undefined, '  ', 'a', 'c'], ['b', 'a', 'c']],
    [[0, 0, 1], [0, 1]],
    [[], []],
    [undefined, []],
  ];
  for (const [input, expected] of cases) {
    await t.test(JSON.stringify(input) ?? 'undefined', () => assert.deepEqual(uniqueValues(input), expected));
  }
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildOverlayDictionaries, resolveOverlayLang, translateOverlayText,
} from '../../src/frame/i18n-overlay/dictionary.js';

function stored(values) {
  return (key) => values[key] ?? null;
}

test('overlay language: kalvira_lang, then orbelin_lang, then the document, then Italian', () => {
  const blocked = () => {
    throw new Error('storage denied');
  };
  const cases = [
    [stored({ kalvira_lang: 'en', orbelin_lang: 'it' }), 'it', 'en'],
    [stored({ kalvira_lang: 'fr', orbelin_lang: 'en' }), 'it', 'en'],
    [stored({ orbelin_lang: 'it' }), 'en', 'it'],
    [stored({ orbelin_lang: 'EN' }), 'it', 'it'],
    [stored({}), 'en', 'en'],
    [stored({}), 'fr', 'it'],
    [blocked, 'en', 'en'],
  ];
  for (const [read, documentLang, expected] of cases) assert.equal(resolveOverlayLang(read, documentLang), expected);
});

test('either side of a pair, in any case and spacing, becomes the side of the language', () => {
  const { it, en } = buildOverlayDictionaries();
  const cases = [
    [' \n storico   INTERVENTI ', en, ' \n Intervention History '],
    ['Quick Diagnosis', it, 'Diagnosi rapida'],
    ['Diagnosi rapida', en, 'Quick Diagnosis'],
    ['Diagnosi rapida', it, null],
    ['Fault code', en, 'Fault Code'],
    ['Marchio', en, 'Brand'],
    // Already a text of the language: never reworded into another pair.
    ['Brand', it, null],
    ['History', it, 'Storico'],
    ['Diagnosi rapida e altro', en, null],
    ['   ', en, null],
  ];
  for (const [value, dictionary, expected] of cases) {
    assert.equal(translateOverlayText(value, dictionary), expected, JSON.stringify(value));
  }
});

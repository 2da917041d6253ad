import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { EXACT_TEXT_TRANSLATIONS, SCREEN_TEXTS } from '../../src/frame/exact-texts.js';
import { OVERLAY_PAIRS } from '../../src/frame/i18n-overlay/pairs.js';
import { AVAILABLE_LANGS } from '../../src/base/languages.js';
import { TEXT_PATTERNS } from '../../src/frame/text-patterns.js';
import { UI_STRINGS } from '../../src/frame/ui-strings.js';

const filled = (value) => typeof value === 'string' && value.trim() === value && value !== '';

test('languages, in selector order', () => {
  assert.deepEqual(AVAILABLE_LANGS, [
    { code: 'it', label: 'Italiano', flag: '🇮🇹' },
    { code: 'en', label: 'English', flag: '🇬🇧' },
  ]);
});

test('keyed strings: 49 keys, each with an Italian and an English text', () => {
  assert.equal(Object.keys(UI_STRINGS).length, 49);
  for (const [key, row] of Object.entries(UI_STRINGS)) {
    assert.ok(filled(row.it) && filled(row.en), key);
  }
});

const NOT_ITALIAN_KEYED = {
  'Learning from history': ['Imparo dallo storico', 'Learning from history'],
  horeca_cooking_gas: ['Cottura a gas', 'Gas cooking'],
  horeca_refrigeration: ['Refrigerazione', 'Refrigeration'],
  horeca_washing_drain: ['Lavaggio e scarico', 'Washing and drain'],
  horeca_espresso_groups: ['Gruppi espresso', 'Espresso groups'],
  horeca_water_steam: ['Acqua e vapore', 'Water and steam'],
  horeca_cottura: ['Cottura', 'Cooking'],
  horeca_lavaggio: ['Lavaggio', 'Warewashing'],
  horeca_beverage: ['Bevande', 'Beverages'],
  horeca_refrigerazione: ['Refrigerazione', 'Refrigeration'],
};

const SAME_IN_BOTH = [
  'Where are you looking for the fault?', 'Tool Finder', 'Search by measurement, component or symptom...',
  'RPM from inverter frequency', 'Scenario',
];

// The 192 rows every build carries, then one row per text of the built
// screens; a screen text never replaces one of the 192.
test('exact texts: 192 rows and the screen texts, keyed by their Italian text but for ten', () => {
  const rows = Object.entries(EXACT_TEXT_TRANSLATIONS);
  assert.equal(rows.length, 192 + SCREEN_TEXTS.length);
  assert.equal(new Set(SCREEN_TEXTS.map(([it]) => it)).size, SCREEN_TEXTS.length, 'a screen text appears once');
  for (const [key, row] of rows) assert.ok(filled(key) && filled(row.it) && filled(row.en), key);

  const otherwise = Object.fromEntries(rows.filter(([key, row]) => key !== row.it).map(([key, row]) => [key, [row.it, row.en]]));
  assert.deepEqual(otherwise, NOT_ITALIAN_KEYED);
  const same = rows.filter(([key, row]) => key === row.it && row.it === row.en).map(([key]) => key);
  assert.deepEqual(same, SAME_IN_BOTH);
  for (const [key, en] of [['Precedenti', 'History'], ['Contenuti', 'Content'], ['Foto', 'Photos']]) {
    assert.equal(EXACT_TEXT_TRANSLATIONS[key].en, en);
  }
});

test('patterns: the four count texts, and every form carries the placeholders of its Italian form', () => {
  const forms = TEXT_PATTERNS.map((row) => row.it);
  for (const form of ['{N} casi', '{N} contenuti tecnici disponibili', 'Offline: {N} casi in attesa.', '{N} casi in coda per la sync.']) {
    assert.ok(forms.includes(form), form);
  }
  assert.equal(new Set(forms).size, forms.length, 'an Italian form appears once');
  const placeholders = (form) => form.match(/\{[NV]\}/g) ?? [];
  for (const row of TEXT_PATTERNS) {
    assert.ok(placeholders(row.it).length > 0, row.it);
    for (const form of Object.values(row)) assert.deepEqual(placeholders(form), placeholders(row.it), form);
  }
});

test('overlay: 165 distinct pairs of Italian and English', () => {
  assert.equal(OVERLAY_PAIRS.length, 165);
  for (const pair of OVERLAY_PAIRS) assert.ok(pair.length === 2 && pair.every(filled), String(pair));
  assert.equal(new Set(OVERLAY_PAIRS.map(([it]) => it)).size, 165);
});

async function readShipped(name) {
  return JSON.parse(await readFile(new URL(`../../content/data/i18n/${name}`, import.meta.url), 'utf8'));
}

// Every path to a text in a language file, so the two languages can be
// compared member by member.
function textPaths(value, prefix = '') {
  if (typeof value === 'string') return filled(value) ? [prefix] : [`${prefix} (empty)`];
  return Object.entries(value).flatMap(([key, member]) => textPaths(member, prefix ? `${prefix}.${key}` : key));
}

test('shipped language files: the language list, and the same labels in both languages', async () => {
  assert.deepEqual(await readShipped('languages.json'), {
    available: [
      { code: 'it', label: 'Italiano', flag: '🇮🇹', default: true },
      { code: 'en', label: 'English', flag: '🇬🇧', default: false },
    ],
    fallback: 'it',
  });
  const [it, en] = await Promise.all([readShipped('ui_it.json'), readShipped('ui_en.json')]);
  assert.deepEqual(Object.keys(it), [
    'app_name', 'app_subtitle', 'home', 'diagnosi', 'chiusura', 'sfoglia', 'strumenti', 'tipo_impianto', 'sintomi',
  ]);
  assert.deepEqual(textPaths(en), textPaths(it));
  assert.ok(textPaths(it).every((path) => !path.endsWith('(empty)')));
  assert.deepEqual([it.home.apri_diagnosi, en.home.apri_diagnosi], ['Apri diagnosi', 'Start diagnosis']);
});

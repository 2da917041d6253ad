import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  formatLocalizedDate, getCurrentLocale, getInitialLang, localizeLooseText, t,
} from '../../src/frame/i18n.js';
import { getLangPath, languageState } from '../../src/base/language.js';
import { isPerLanguagePath } from '../../src/base/lang-rules.js';

function storageWith(value) {
  return { getItem: (key) => (key === 'orbelin_lang' ? value : null) };
}

const BLOCKED_STORAGE = {
  getItem() {
    throw new Error('storage denied');
  },
};

test('initial language: stored choice, then device languages, then Italian', () => {
  const cases = [
    ['stored choice beats the device', storageWith('en'), ['it-IT'], 'en'],
    ['stored choice in capitals', storageWith('EN'), ['it-IT'], 'en'],
    ['unknown stored code', storageWith('fr'), ['en-US', 'it'], 'en'],
    ['stored JSON text', storageWith('"en"'), ['it-IT'], 'it'],
    ['unreadable storage', BLOCKED_STORAGE, ['en-GB'], 'en'],
    ['first known device language', storageWith(null), ['fr-FR', 'EN-au', 'it'], 'en'],
    ['French device', storageWith(null), ['fr-FR', 'fr'], 'it'],
    ['no device languages', storageWith(null), [], 'it'],
  ];
  for (const [name, storage, languages, expected] of cases) {
    assert.equal(getInitialLang({ storage, languages }), expected, name);
  }
});

test('data paths of a language', () => {
  const cases = [
    ['data/domains/horeca_refrigeration.json', 'en', 'data/domains/en/horeca_refrigeration.json'],
    ['data/domains/en/horeca_refrigeration.json', 'it', 'data/domains/horeca_refrigeration.json'],
    ['data/domains/it/horeca_refrigeration.json', 'en', 'data/domains/en/horeca_refrigeration.json'],
    ['data/domains/en/horeca_refrigeration.json', 'en', 'data/domains/en/horeca_refrigeration.json'],
    ['data/domains/entries.json', 'it', 'data/domains/entries.json'],
    ['data/learn/index.json', 'en', 'data/learn/en/index.json'],
    ['data/reference_cards/rational.json', 'it', 'data/reference_cards/rational.json'],
    ['data/core/map.json', 'en', 'data/core/map.json'],
    ['data/context/machines.json', 'en', 'data/context/machines.json'],
    ['data/i18n/ui_it.json', 'en', 'data/i18n/ui_it.json'],
    ['data/domainsx/a.json', 'en', 'data/domainsx/a.json'],
    ['vocabolario/blocco_02_refrigerazione.json', 'en', 'vocabolario/en/blocco_02_refrigerazione.json'],
    ['vocabolario/fault_codes/rational.json', 'en', 'vocabolario/en/fault_codes/rational.json'],
    ['vocabolario/blocco_01_cottura.json', 'it', 'vocabolario/blocco_01_cottura.json'],
    ['desktop-version.json', 'en', 'desktop-version.json'],
  ];
  for (const [path, lang, expected] of cases) assert.equal(getLangPath(path, lang), expected, `${path} in ${lang}`);
});

test('files with a copy per language, and files shared by every language', () => {
  const cases = [
    ['vocabolario/blocco_01_cottura.json', true],
    ['data/reference_cards/rational.json', true],
    ['data/domains/horeca_refrigeration.json', true],
    ['data/context/components.json', false],
    ['data/core/map.json', false],
  ];
  for (const [path, expected] of cases) assert.equal(isPerLanguagePath(path), expected, path);
});

test('t: the current language, else Italian, else the key', () => {
  assert.equal(t('history', 'en'), 'Intervention history');
  assert.equal(t('history', 'it'), 'Storico interventi');
  assert.equal(t('history', 'fr'), 'Storico interventi');
  assert.equal(t('no_such_key', 'en'), 'no_such_key');
  assert.equal(t('constructor', 'en'), 'constructor', 'object members are not keys');
});

test('loose texts: exact rows, then count patterns, keeping the surrounding white space', () => {
  const cases = [
    ['\n  Navigazione  ', 'en', '\n  Navigation  '],
    ['Navigazione', 'it', 'Navigazione'],
    ['navigazione', 'en', 'navigazione'],
    ['Learning from history', 'it', 'Imparo dallo storico'],
    ['horeca_lavaggio', 'en', 'Warewashing'],
    ['horeca_lavaggio', 'it', 'Lavaggio'],
    ['Ciao', 'en', 'Ciao'],
    ['   ', 'en', '   '],
    [' 12 casi ', 'en', ' 12 cases '],
    ['12\n   casi', 'en', '12 cases'],
    ['1 casi', 'en', '1 case'],
    ['1 casi', 'it', '1 caso'],
    ['1 caso', 'en', '1 case'],
    ['12 casi', 'it', '12 casi'],
    ['12 casi.', 'en', '12 casi.'],
    ['1.5 casi', 'en', '1.5 casi'],
    ['340 contenuti tecnici disponibili', 'en', '340 technical resources available'],
    ['Offline: 3 casi in attesa.', 'en', 'Offline: 3 cases waiting.'],
    ['Offline: 1 casi in attesa.', 'en', 'Offline: 1 case waiting.'],
    ['1 casi in coda per la sync.', 'en', '1 case queued for sync.'],
    ['Offline: 1 casi in attesa.', 'it', 'Offline: 1 caso in attesa.'],
    ['1 caso in coda per la sync.', 'en', '1 case queued for sync.'],
    ['12 casi in coda per la sync.', 'it', '12 casi in coda per la sync.'],
    ['12 casi in coda per la sync.', 'en', '12 cases queued for sync.'],
    ['3/4 completati', 'en', '3/4 completed'],
    ['3/4 completati', 'it', '3/4 completati'],
    ['Diagnosi in corso da 2m 5s.', 'en', 'Diagnosis running for 2m 5s.'],
    ['Marchio non compatibile con La Cimbali', 'en', 'Brand not compatible with La Cimbali'],
    ['ISA-95: L2 · Durata: ~1h', 'en', 'ISA-95: L2 · Duration: ~1h'],
    ['Importati 1 nuovi interventi', 'en', 'Imported 1 new intervention'],
    ['Importati 1 nuovi interventi', 'it', 'Importato 1 nuovo intervento'],
    ['Importati 12 nuovi interventi', 'it', 'Importati 12 nuovi interventi'],
    ['340 contenuti tecnici disponibili', 'it', '340 contenuti tecnici disponibili'],
    ['1 macchine compatibili. Continua a digitare o scansiona il codice completo.', 'it', '1 macchina compatibile. Continua a digitare o scansiona il codice completo.'],
    ['Causa probabile:', 'en', 'Causa probabile:'],
  ];
  for (const [value, lang, expected] of cases) {
    assert.equal(localizeLooseText(value, lang), expected, JSON.stringify(value));
  }
  assert.equal(localizeLooseText(null, 'en'), null);
});

test('dates follow the locale of the current language and show the time only when asked', (t) => {
  const saved = languageState.currentLang;
  t.after(() => {
    languageState.currentLang = saved;
  });
  const when = '2024-03-05T14:07:00Z';
  const date = { day: '2-digit', month: 'long', year: 'numeric', timeZone: 'UTC' };
  const cases = [
    ['it', 'it-IT', date, /^05 marzo 2024$/],
    ['en', 'en-GB', date, /^05 March 2024$/],
    ['it', 'it-IT', { ...date, hour: '2-digit', minute: '2-digit' }, /^05 marzo 2024.*14:07$/],
    ['en', 'en-GB', { ...date, month: 'short', hour: '2-digit', minute: '2-digit' }, /^05 Mar 2024.*14:07$/],
  ];
  for (const [lang, locale, options, expected] of cases) {
    languageState.currentLang = lang;
    assert.equal(getCurrentLocale(), locale);
    assert.match(formatLocalizedDate(when, options), expected);
  }
  assert.equal(formatLocalizedDate(new Date(when), date), '05 March 2024');
  for (const bad of ['not a date', null, undefined, '']) assert.equal(formatLocalizedDate(bad, date), '');
});

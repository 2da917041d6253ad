// Content checks for the shipped manufacturer reference cards: both files
// parse, hold the same four cards in the same order, each card carries the
// sections the card view shows, and the matching examples hold.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { contentExists, englishPath, normalizeText, readContent } from './kb-fixture.mjs';
import { REFCARD_FILES } from '../../src/reference/cards/card-files.js';
import { matchRefCard } from '../../src/reference/cards/card-matching.js';
import { refCardSections } from '../../src/reference/cards/card-view.js';

const [FILE] = REFCARD_FILES;
const EN_FILE = englishPath(FILE);

const CARDS = [
  ['rc-rational-icombi', 'Rational', 'iCombi Pro / iCombi Classic', 'horeca_cottura',
    ['iCombi Pro 6-1/1', 'iCombi Pro 10-1/1', 'iCombi Pro 20-1/1', 'iCombi Classic 6-1/1', 'iCombi Classic 10-1/1']],
  ['rc-winterhalter-pt', 'Winterhalter', 'PT Series (PT-M / PT-L)', 'horeca_lavaggio',
    ['PT-M', 'PT-L', 'PT-M EnergyPlus', 'PT-L EnergyPlus', 'PT-500']],
  ['rc-cimbali-espresso', 'La Cimbali (Gruppo Cimbali)', 'M100 / S30', 'horeca_beverage',
    ['M100 Attiva', 'M100 Dosatron', 'M100 GT', 'S30 Perfect Touch', 'S30 S20']],
  ['rc-scotsman-mv', 'Scotsman (Ali Group)', 'MV Series (Ice Machines)', 'horeca_refrigerazione',
    ['MV 306', 'MV 456', 'MV 606', 'MV 806', 'MV 1006']],
];

const NOT_SHIPPED = ['reset_fault', 'procedura_riarmo', 'parametri_chiave', 'fault_piu_frequenti', 'cablaggio_tipico', 'codici_colore_cavi'];
const filled = (value) => typeof value === 'string' && value.trim() !== '' && value.trim() === value;

const files = [['it', FILE], ['en', EN_FILE]].map(([lang, rel]) => {
  assert.ok(contentExists(rel), `${rel} is shipped`);
  return [lang, readContent(rel)];
});

for (const [lang, cards] of files) {
  test(`${lang}: four cards in order, with their identity fields`, () => {
    assert.ok(Array.isArray(cards));
    assert.deepEqual(cards.map((c) => [c.id, c.costruttore, c.famiglia, c.categoria, c.modelli_coperti]), CARDS);
    assert.equal(new Set(cards.map((c) => c.id)).size, cards.length, 'ids are unique');
  });

  test(`${lang}: every card holds the shown sections and the reset and maintenance texts`, () => {
    for (const card of cards) {
      assert.deepEqual(refCardSections(card), ['ledDiagnostici', 'erroriFrequenti', 'connessioniTipiche', 'tipCampo'], card.id);
      for (const field of NOT_SHIPPED) assert.ok(!(field in card), `${card.id} ${field}`);
      assert.equal(card.led_diagnostici.length, 5, card.id);
      for (const item of card.led_diagnostici) assert.ok(filled(item.led) && filled(item.significato), card.id);
      assert.equal(card.errori_piu_frequenti.length, 5, card.id);
      for (const item of card.errori_piu_frequenti) {
        const keys = card.id === 'rc-rational-icombi' ? ['codice', 'nome', 'azione_rapida'] : ['codice', 'significato'];
        assert.deepEqual(Object.keys(item), keys, card.id);
        for (const key of keys) assert.ok(filled(item[key]), `${card.id} ${key}`);
      }
      assert.deepEqual(Object.keys(card.connessioni_tipiche), ['alimentazione', 'acqua', 'scarico'], card.id);
      assert.ok(Object.values(card.connessioni_tipiche).every(filled), card.id);
      const maintenance = Object.keys(card.manutenzione_rapida);
      assert.equal(maintenance.length, 4, card.id);
      assert.deepEqual(maintenance.slice(0, 3), ['pulizia_automatica', 'sostituzione_guarnizioni', 'calcare'], card.id);
      assert.ok(Object.values(card.manutenzione_rapida).every(filled), card.id);
      assert.equal(card.tip_campo.length, 4, card.id);
      assert.ok(card.tip_campo.every(filled), card.id);
      assert.ok(filled(card.procedura_reset), card.id);
      if ('documento_riferimento' in card) assert.ok(filled(card.documento_riferimento), card.id);
    }
  });
}

test('both languages: the same ids, makers, families, models and member names; the texts translated', () => {
  const [[, it], [, en]] = files;
  for (const [i, card] of it.entries()) {
    const other = en[i];
    for (const field of ['id', 'costruttore', 'famiglia', 'categoria', 'modelli_coperti']) {
      assert.deepEqual(other[field], card[field], `${card.id} ${field}`);
    }
    assert.deepEqual(Object.keys(other), Object.keys(card), card.id);
    assert.deepEqual(Object.keys(other.manutenzione_rapida), Object.keys(card.manutenzione_rapida), card.id);
    assert.notEqual(other.procedura_reset, card.procedura_reset, `${card.id} has its own English text`);
    assert.notDeepEqual(other.tip_campo, card.tip_campo, card.id);
  }
});

test('matching examples hold with the shipped cards', () => {
  for (const [, cards] of files) {
    assert.equal(normalizeText(cards[0].costruttore), 'rational');
    assert.equal(matchRefCard(cards, { _brands: ['Rational'], causa: 'Elettrodo di livello sporco' })?.id, 'rc-rational-icombi');
    assert.equal(matchRefCard(cards, { causa: 'Sonda al cuore su iCombi Pro' })?.id, 'rc-rational-icombi');
    assert.equal(matchRefCard(cards, { _models: ['PT-M EnergyPlus'] })?.id, 'rc-winterhalter-pt');
    assert.equal(matchRefCard(cards, { _brands: ['Scotsman'] })?.id, 'rc-scotsman-mv');
    assert.equal(matchRefCard(cards, { _brands: ['La Cimbali'] })?.id, 'rc-cimbali-espresso');
    assert.equal(matchRefCard(cards, { _brands: ['Unox'], causa: 'Ventola bloccata' }), null);
  }
});

// Words that only Italian text would hold (none of them is English).
const ITALIAN_ONLY = [
  'il', 'della', 'delle', 'nella', 'che', 'una', 'prima', 'dopo', 'senza', 'verifica', 'controlla', 'misura',
  'acqua', 'caldaia', 'pompa', 'scarico', 'sonda', 'resistenza', 'guasto', 'macchina', 'forno', 'ghiaccio',
  'lavaggio', 'vapore', 'pressione', 'allarme', 'livello', 'errore', 'ciclo', 'pulizia',
];

test('English cards: every text shown is English', () => {
  const [, [, en]] = files;
  const dictionary = new Set(ITALIAN_ONLY);
  const found = [];
  const scan = (where, value) => {
    if (typeof value === 'string') {
      const hits = value.toLowerCase().split(/[^\p{L}]+/u).filter((word) => dictionary.has(word));
      if (hits.length) found.push(`${where}: ${hits.join(', ')}`);
    } else if (Array.isArray(value)) value.forEach((item, i) => scan(`${where}[${i}]`, item));
    else if (value && typeof value === 'object') for (const [key, item] of Object.entries(value)) scan(`${where}.${key}`, item);
  };
  for (const card of en) {
    const { id, categoria, ...shown } = card;
    // Member names (`alimentazione`, `calcare`…) are keys, shown through their English labels.
    scan(id, shown);
  }
  assert.deepEqual(found, []);
});

// Reference cards: which card a hypothesis gets, how a card is drawn, and
// loading that survives a missing or broken file.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import { matchRefCard } from '../../src/reference/cards/card-matching.js';
import { refCardHtml, refCardSections } from '../../src/reference/cards/card-view.js';
import { clearRefCards, findRefCard, loadRefCards, renderRefCardButton } from '../../src/reference/ref-cards.js';
import { referenceState } from '../../src/reference/state.js';
import { clearVocabolarioCache } from '../../src/knowledge/vocabolario.js';
import { languageState } from '../../src/base/language.js';

const CARDS = [
  {
    id: 'rc-rational', costruttore: 'Rational', famiglia: 'iCombi Pro / iCombi Classic',
    modelli_coperti: ['iCombi Pro 10-1/1', 'iCombi Classic 6-1/1'],
  },
  {
    id: 'rc-winterhalter', costruttore: 'Winterhalter', famiglia: 'PT Series (PT-M / PT-L)',
    modelli_coperti: ['PT-M', 'PT-M EnergyPlus', 'PT-500'],
  },
  { id: 'rc-cimbali', costruttore: 'La Cimbali (Gruppo Cimbali)', famiglia: 'M100 / S30', modelli_coperti: ['M100 GT'] },
  // Same maker as the first: only a stronger match moves past the first.
  { id: 'rc-rational-bis', costruttore: 'Rational', famiglia: 'SelfCookingCenter', modelli_coperti: ['SCC 61'] },
  { id: 'rc-empty', costruttore: '', famiglia: ' / ', modelli_coperti: ['', null] },
];

const hyp = (fields) => ({ causa: '', _elemento: '', _brands: [], _models: [], ...fields });

describe('card of a hypothesis', () => {
  const CASES = [
    ['brand alone scores 5; an equal score later in the file does not take over', hyp({ _brands: ['Rational'], causa: 'Elettrodo sporco' }), 'rc-rational'],
    ['brand in capitals, as the mappings give it', hyp({ _brands: ['RATIONAL'] }), 'rc-rational'],
    ['brand containing the maker ("La Cimbali")', hyp({ _brands: ['Cimbali'] }), 'rc-cimbali'],
    ['maker containing the brand', hyp({ _brands: ['Winterhalter Italia'] }), 'rc-winterhalter'],
    ['family alternative in the cause, no brand', hyp({ causa: 'Sonda camera guasta su iCombi Pro' }), 'rc-rational'],
    ['second family alternative in the element', hyp({ _elemento: 'Macchina S30 2 gruppi' }), 'rc-cimbali'],
    ['family inside brackets ("PT-L")', hyp({ causa: 'Boiler freddo su PT-L' }), 'rc-winterhalter'],
    ['model in the models', hyp({ _models: ['PT-M EnergyPlus'] }), 'rc-winterhalter'],
    ['model beats the brand of another card', hyp({ _brands: ['Rational'], _models: ['SCC 61'] }), 'rc-rational-bis'],
    ['brand + family (15) against brand alone (5)', hyp({ _brands: ['Rational'], causa: 'iCombi Classic' }), 'rc-rational'],
    ['empty names and families never match', hyp({ _brands: [''], causa: 'x' }), null],
    ['no brand and no matching text', hyp({ _brands: ['Unox'], causa: 'Ventola camera bloccata' }), null],
    ['nothing at all', {}, null],
  ];
  for (const [name, hypothesis, expected] of CASES) {
    test(name, () => assert.equal(matchRefCard(CARDS, hypothesis)?.id ?? null, expected));
  }

  test('no cards loaded: no card and no button', () => {
    clearRefCards();
    assert.equal(findRefCard(hyp({ _brands: ['Rational'] })), null);
    assert.equal(renderRefCardButton(hyp({ _brands: ['Rational'] })), '');
  });

  test('the button names maker and family, escaped, and opens the card by id', () => {
    referenceState.refCards = [{ id: 'rc-"x"', costruttore: 'A<b>', famiglia: 'F & G' }];
    const html = renderRefCardButton(hyp({ _brands: ['a<b>'] }));
    assert.match(html, /📋 Scheda A&lt;b&gt; F &amp; G<\/button>$/);
    assert.match(html, /onclick="openRefCard\(&quot;rc-\\&quot;x\\&quot;&quot;\)"/);
    clearRefCards();
  });
});

describe('card view', () => {
  const FULL = {
    id: 'x', costruttore: 'Maker', famiglia: 'Family',
    tip_campo: ['<b>tip</b>'],
    codici_colore_cavi: { marrone: '24 V' },
    cablaggio_tipico: { sensore: 'PNP' },
    connessioni_tipiche: { alimentazione: '400 V', uscita: 'M12' },
    errori_piu_frequenti: [{ codice: 'E1', significato: 'Livello' }],
    fault_piu_frequenti: [{ codice: 'F1', nome: 'Pompa', azione_rapida: 'Misura' }],
    parametri_chiave: [{ codice: 'P1', nome: 'Tempo', valore_campo: '30 s', quando: 'sempre' }],
    procedura_riarmo: 'Riarmo',
    reset_fault: { da_parametro: 'P99', da_pannello: 'Tasto' },
    led_diagnostici: [{ led: 'L1', significato: 'Acceso' }],
    procedura_reset: 'Spegni',
    manutenzione_rapida: { calcare: 'Decalcifica', altro_lavoro: 'Fatto' },
  };

  test('every section in its fixed order, whatever the order of the fields', () => {
    assert.deepEqual(refCardSections(FULL), [
      'ledDiagnostici', 'resetFault', 'proceduraRiarmo', 'parametriChiave', 'faultFrequenti', 'erroriFrequenti',
      'connessioniTipiche', 'cablaggioTipico', 'coloriM12', 'tipCampo',
    ]);
    const html = refCardHtml(FULL, 'it');
    const headings = [...html.matchAll(/<h4 class="refcard-heading">([^<]*)<\/h4>/g)].map((m) => m[1]);
    assert.deepEqual(headings, [
      'LED diagnostici', 'Reset fault', 'Procedura di riarmo', 'Parametri chiave', 'Fault piu frequenti',
      'Errori piu frequenti', 'Connessioni tipiche', 'Cablaggio tipico', 'Codici colore cavi M12', 'Tip da campo',
    ]);
  });

  test('reset lines in panel, parameter, PLC order; parameters with their "when"', () => {
    const html = refCardHtml(FULL, 'it');
    assert.ok(html.indexOf('Da pannello:') < html.indexOf('Da parametro:'));
    assert.ok(!html.includes('Da PLC:'));
    assert.match(html, /30 s — sempre/);
  });

  test('an error given by its meaning shows the meaning and no action line', () => {
    const html = refCardHtml({ ...FULL, fault_piu_frequenti: undefined }, 'it');
    assert.match(html, /refcard-red">E1<\/span> Livello<\/div><\/div>/);
  });

  test('markup in the data is shown as text', () => {
    const html = refCardHtml(FULL, 'it');
    assert.ok(html.includes('&lt;b&gt;tip&lt;/b&gt;'));
    assert.ok(!html.includes('<b>tip</b>'));
  });

  test('reset procedure and quick maintenance follow the sections, folded, with readable names', () => {
    const html = refCardHtml(FULL, 'en');
    assert.ok(html.lastIndexOf('refcard-section') < html.indexOf('refcard-extra'));
    assert.match(html, /<summary>Reset procedure<\/summary>/);
    assert.match(html, /<strong>Scale:<\/strong> Decalcifica/);
    assert.match(html, /<strong>Altro lavoro:<\/strong> Fatto/);
    assert.match(html, /<strong>Power supply:<\/strong> 400 V/);
  });

  test('a card with only its required fields: title and the bare "Doc:" line', () => {
    const html = refCardHtml({ id: 'x', costruttore: 'Maker', famiglia: 'Family' }, 'it');
    assert.match(html, /Maker — Family/);
    assert.match(html, /refcard-doc">Doc:<\/p>$/);
    assert.deepEqual(refCardSections({ id: 'x', tip_campo: [], led_diagnostici: [] }), []);
  });
});

describe('loading', () => {
  const realFetch = globalThis.fetch;
  const realWarn = console.warn;
  afterEach(() => {
    globalThis.fetch = realFetch;
    console.warn = realWarn;
    clearVocabolarioCache();
    clearRefCards();
    languageState.currentLang = 'it';
  });

  const respond = (status, body) => async () => new Response(body, { status });

  const CASES = [
    ['a list of cards', respond(200, JSON.stringify([{ id: 'a', costruttore: 'A', famiglia: 'F' }, null])), ['a'], 0],
    ['a file that is not a list', respond(200, '{"id":"a"}'), [], 1],
    ['broken JSON', respond(200, '[{"id":'), [], 1],
    ['a missing file', respond(404, 'asset not found'), [], 1],
    ['a failed read', async () => { throw new TypeError('offline'); }, [], 1],
  ];
  for (const [name, fetchImpl, ids, warnings] of CASES) {
    test(name, async () => {
      const warned = [];
      console.warn = (...args) => warned.push(args.join(' '));
      globalThis.fetch = fetchImpl;
      await loadRefCards();
      assert.deepEqual(referenceState.refCards.map((card) => card.id), ids);
      assert.equal(warned.length, warnings);
    });
  }

  test('English reads the en/ copy', async () => {
    const asked = [];
    globalThis.fetch = async (url) => {
      asked.push(url);
      return new Response('[]', { status: 200 });
    };
    languageState.currentLang = 'en';
    await loadRefCards();
    assert.deepEqual(asked, ['/app/kvr-d9e4c1/data/reference_cards/en/horeca.json']);
  });
});

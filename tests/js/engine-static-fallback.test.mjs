// The built-in hypotheses shown when the knowledge base yields nothing: which
// list a type and symptom lead to, the exact titles, and complete checks.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { FAULT_TREE_STATICO, getFaultTreeStatico } from '../../src/engine/ranking/static-fallback.js';
import { FAULT_TREE_STATICO_EN } from '../../src/engine/ranking/static-fallback-en.js';

// [tipo, sintomo, [probabilita, causa]…] in the order they are offered.
const LISTS = [
  ['cottura', 'blocco', [
    ['alta', 'Mancata accensione gas — centralina fiamma, scintilla o valvola gas in blocco'],
    ['alta', 'Riscaldamento elettrico assente — resistenza interrotta o SSR/contattore guasto'],
    ['media', 'Catena sicurezza forno aperta — micro porta, termostato sicurezza o reset manuale non rientrati'],
  ]],
  ['cottura', 'anomalia', [
    ['alta', 'Sonda camera fuori taratura o cablaggio ossidato — il forno regola male'],
    ['media', 'Ventola convezione lenta o bloccata — calore distribuito male in camera'],
    ['media', 'Generatore vapore o umidificazione inefficienti — calcare, ugelli o carico acqua'],
  ]],
  ['cottura', 'caldo', [
    ['alta', 'Ventola di raffreddamento camera o quadro bloccata — surriscaldamento interno'],
    ['media', 'SSR incollato o contattore saldato — il forno continua a scaldare anche senza richiesta'],
    ['media', 'Guarnizione porta o scarico condensa fuori tenuta — perdita di calore, vapore o acqua'],
  ]],
  ['cottura', 'acqua', [
    ['alta', 'Mancato carico acqua forno o generatore vapore — elettrovalvola o filtro ingresso'],
    ['media', 'Scarico camera o boiler ostruito — ristagno, perdite o vapore anomalo'],
  ]],
  ['cottura', 'sicurezza', [
    ['alta', 'Gas chiuso per interblocco cappa o ventilazione non attiva'],
    ['media', 'Termostato di sicurezza o limitatore camera scattato — riarmo necessario'],
  ]],
  ['lavaggio', 'blocco', [
    ['alta', 'Scarico bloccato — pompa intasata o tubo piegato'],
    ['alta', 'Mancato carico acqua — elettrovalvola o pressione insufficiente'],
  ]],
  ['lavaggio', 'anomalia', [
    ['media', 'Risultato lavaggio scadente — temperatura o dosaggio non corretti'],
  ]],
  ['freddo', 'blocco', [
    ['alta', 'Compressore in blocco — pressostato di alta o termico scattato'],
    ['media', 'Temperatura non scende — perdita gas refrigerante o evaporatore ghiacciato'],
  ]],
  ['bevande', 'blocco', [
    ['alta', 'Macchina espresso non eroga — gruppo bloccato o pompa non parte'],
    ['media', 'Caldaia non scalda — resistenza o pressostato guasto'],
  ]],
  ['horeca', 'allarme', [
    ['alta', 'Codice errore a display — annota e cerca nel vocabolario'],
  ]],
  ['horeca', 'blocco', [
    ['alta', 'Scheda elettronica in errore — spegnimento e riaccensione'],
  ]],
  ['horeca', 'anomalia', [
    ['alta', 'Incrostazioni di calcare — prestazioni degradate'],
  ]],
  ['horeca', 'acqua', [
    ['alta', 'Mancato carico acqua — rubinetto, pressione o elettrovalvola'],
    ['alta', 'Scarico bloccato — pompa intasata o tubo piegato'],
  ]],
  ['horeca', 'sicurezza', [
    ['alta', 'Gas chiuso per interblocco cappa — ventilazione non attiva'],
  ]],
];

const titles = (list) => list.map((h) => [h.probabilita, h.causa]);
const listOf = (tipo, sintomo) => LISTS.find(([t, s]) => t === tipo && s === sintomo)[2];

describe('which list a type and symptom lead to', () => {
  test('every listed pair gives its hypotheses, in order', () => {
    for (const [tipo, sintomo, expected] of LISTS) {
      assert.deepEqual(titles(getFaultTreeStatico(tipo, sintomo)), expected, `${tipo} ${sintomo}`);
    }
  });

  test('a missing symptom list falls back to blocco, a missing type to horeca', () => {
    const cases = [
      ['lavaggio', 'caldo', 'lavaggio', 'blocco'],
      ['freddo', 'acqua', 'freddo', 'blocco'],
      ['bevande', 'allarme', 'bevande', 'blocco'],
      ['cottura', 'allarme', 'cottura', 'blocco'],
      ['cottura', undefined, 'cottura', 'blocco'],
      [undefined, 'sicurezza', 'horeca', 'sicurezza'],
      ['', 'allarme', 'horeca', 'allarme'],
      ['pizzeria', 'anomalia', 'horeca', 'anomalia'],
      [null, null, 'horeca', 'blocco'],
      ['Cottura', 'blocco', 'horeca', 'blocco'],
      ['constructor', 'toString', 'horeca', 'blocco'],
      ['lavaggio', 'hasOwnProperty', 'lavaggio', 'blocco'],
    ];
    for (const [tipo, sintomo, listTipo, listSintomo] of cases) {
      assert.deepEqual(titles(getFaultTreeStatico(tipo, sintomo)), listOf(listTipo, listSintomo), `${tipo} ${sintomo}`);
    }
  });
});

describe('content of the hypotheses', () => {
  const all = LISTS.flatMap(([tipo, sintomo]) => getFaultTreeStatico(tipo, sintomo)
    .map((h) => ({ where: `${tipo} ${sintomo}: ${h.causa}`, h })));

  test('only the five fields; 2-3 conditions, three complete steps, one exclusion sentence', () => {
    const filled = (text) => typeof text === 'string' && text.trim() !== '';
    for (const { where, h } of all) {
      assert.deepEqual(Object.keys(h).sort(), ['causa', 'condizioni', 'esclusione', 'probabilita', 'verifica'], where);
      assert.ok(h.condizioni.length >= 2 && h.condizioni.length <= 3 && h.condizioni.every(filled), where);
      assert.deepEqual(h.verifica.map((s) => s.step), [1, 2, 3], where);
      for (const s of h.verifica) {
        assert.deepEqual(Object.keys(s).sort(), ['azione', 'step', 'strumento', 'valore_anomalo', 'valore_atteso'], where);
        assert.ok([s.azione, s.strumento, s.valore_atteso, s.valore_anomalo].every(filled), `${where} step ${s.step}`);
      }
      assert.match(h.esclusione, /^[A-Z][^.!?]*\.$/, where);
    }
  });

  test('the reference hypothesis: gas ignition of a cooking appliance', () => {
    assert.deepEqual(getFaultTreeStatico('cottura', 'blocco')[0], {
      causa: 'Mancata accensione gas — centralina fiamma, scintilla o valvola gas in blocco',
      probabilita: 'alta',
      condizioni: ['Forno o bruciatore non si accende', 'Display mostra errore accensione o perdita fiamma'],
      verifica: [
        { step: 1, azione: 'Verifica che il rubinetto gas generale sia aperto e che altri apparecchi gas funzionino',
          strumento: 'Visivo', valore_atteso: 'Gas disponibile in cucina', valore_anomalo: 'Gas assente o valvola generale chiusa' },
        { step: 2, azione: "Resetta l'allarme e osserva il ciclo: senti scintilla e avverti odore di gas al bruciatore?",
          strumento: 'Visivo / uditivo', valore_atteso: 'Scintilla regolare e apertura valvola gas',
          valore_anomalo: 'Nessuna scintilla, nessun gas o fiamma che si spegne subito' },
        { step: 3, azione: 'Controlla candeletta di accensione/ionizzazione, cavo HT e tensione alla bobina valvola gas',
          strumento: 'Visivo + multimetro', valore_atteso: 'Ceramica integra, scintilla viva, tensione presente alla valvola',
          valore_anomalo: 'Candeletta sporca/rotta, cavo a massa o valvola alimentata ma chiusa' },
      ],
      esclusione: 'Se il forno e elettrico e il gas non e coinvolto, passa alle ipotesi di riscaldamento elettrico.',
    });
  });

  test('generic HoReCa: restart first, and the alarm path photo → restart → supply', () => {
    const [blocco] = getFaultTreeStatico('horeca', 'blocco');
    assert.deepEqual(blocco.verifica[0], {
      step: 1, azione: 'Spegni la macchina, attendi 30 secondi, riaccendi', strumento: 'Nessuno',
      valore_atteso: 'Macchina riparte normalmente', valore_anomalo: 'Stesso errore → problema persistente',
    });
    const [allarme] = getFaultTreeStatico('horeca', 'allarme');
    const [photo, restart, supply] = allarme.verifica;
    assert.match(photo.azione, /fotograf/i);
    assert.match(photo.azione, /codice/i);
    assert.equal(restart.azione, 'Prova spegni e riaccendi dopo 30 secondi');
    assert.equal(supply.valore_atteso, '230V alla presa');
  });

});

test('each call returns records of its own, which callers may annotate', () => {
  const first = getFaultTreeStatico('cottura', 'blocco');
  const pristine = structuredClone(first);
  first[0]._score = 12;
  first[0].condizioni.push('annotata');
  first[0].verifica[0].azione = 'annotata';
  first[1].verifica.pop();
  first.pop();
  assert.deepEqual(getFaultTreeStatico('cottura', 'blocco'), pristine);
});

// The English lists are the Italian ones translated: same equipment types
// and symptoms, same order, probabilities and number of checks, every text
// filled in and none left in Italian.
describe('in English', () => {
  const ITALIAN = /\b(il|della|delle|con|che|verifica|misura|tensione|pressione|acqua|forno|scarico|carico|guasto|causa)\b/i;
  const shape = (list) => list.map((h) => [h.probabilita, h.condizioni.length, h.verifica.length]);

  test('every list of the Italian tree has its English counterpart', () => {
    for (const [tipo, symptoms] of Object.entries(FAULT_TREE_STATICO)) {
      assert.deepEqual(Object.keys(FAULT_TREE_STATICO_EN[tipo] ?? {}), Object.keys(symptoms), tipo);
      for (const sintomo of Object.keys(symptoms)) {
        const it = getFaultTreeStatico(tipo, sintomo, 'it');
        const en = getFaultTreeStatico(tipo, sintomo, 'en');
        assert.deepEqual(shape(en), shape(it), `${tipo}/${sintomo}`);
        const texts = en.flatMap((h) => [h.causa, h.esclusione, ...h.condizioni,
          ...h.verifica.flatMap((c) => [c.azione, c.strumento, c.valore_atteso, c.valore_anomalo])]);
        for (const text of texts) {
          assert.ok(typeof text === 'string' && text.trim(), `${tipo}/${sintomo}: empty text`);
          assert.doesNotMatch(text, ITALIAN, `${tipo}/${sintomo}`);
        }
      }
    }
    assert.deepEqual(Object.keys(FAULT_TREE_STATICO_EN), Object.keys(FAULT_TREE_STATICO));
  });

  test('the language decides the list; an unknown language reads Italian', () => {
    assert.match(getFaultTreeStatico('cottura', 'blocco', 'en')[0].causa, /^Gas ignition failure/);
    assert.match(getFaultTreeStatico('cottura', 'blocco', 'fr')[0].causa, /^Mancata accensione gas/);
    assert.match(getFaultTreeStatico('unknown', 'unknown', 'en')[0].causa, /^Control board in error/);
  });
});

// Vocabulary manifest and the cooking and refrigeration blocks, in both
// languages. The engine reads these files as they are: a wrong id, a missing
// field, a translated code or an unlucky word in a rule-out sentence changes
// rankings without any error message, so the rules are checked here.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readContent, contentExists, englishPath, normalizeText } from './kb-fixture.mjs';
import { canonicalBrand, isGenericBrandSet } from '../../src/knowledge/text.js';

const BLOCKS = [
  {
    file: 'vocabolario/blocco_01_cottura.json',
    prefix: 'H01_COT_',
    dominio: 'cottura',
    // What each entry diagnoses, in file order (a word of the Italian element name).
    elements: ['forno combinato', 'generatore di vapore', 'forno statico', 'induzione', 'cuocipasta',
      'friggitrice', 'salamandra', 'microonde', 'abbattitore', 'bagnomaria'],
  },
  {
    file: 'vocabolario/blocco_02_refrigerazione.json',
    prefix: 'H02_REF_',
    dominio: 'refrigerazione',
    elements: ['cella frigorifera positiva', 'cella negativa', 'banco frigo', 'ghiaccio', 'compressore',
      'condensatore', 'valvola termostatica', 'centralina frigo'],
  },
];

const LEVELS = { componente: 'component', apparecchiatura: 'equipment', impianto: 'system' };
const CHANNELS = ['visivo', 'strumentale', 'olfattivo', 'uditivo', 'tattile'];
const INTENSITIES = ['grave', 'moderata', 'lieve'];
const URGENCIES = ['immediata', 'entro_turno', 'programmata'];
const PROBABILITIES = ['alta', 'media'];

const LANGUAGES = [
  { lang: 'it', path: (rel) => rel, levels: Object.keys(LEVELS) },
  { lang: 'en', path: englishPath, levels: Object.values(LEVELS) },
];

const italian = (block) => readContent(block.file);
const english = (block) => readContent(englishPath(block.file));

function allEntries(read) {
  return BLOCKS.flatMap((block) => read(block));
}

function hypotheses(entries) {
  return entries.flatMap((entry) => entry.ipotesi_guasto.map((hyp, index) => ({ key: `${entry.id}#${index}`, entry, hyp })));
}

// Numbers as the quick compare reads them: a "-" counts as a sign only when it
// does not follow a digit ("5-8 K" is a range, "tra -10 e -20°C" two negatives).
function numbersIn(text) {
  const values = [];
  const re = /\d+(?:[.,]\d+)?/g;
  let m;
  while ((m = re.exec(text))) {
    let value = Number(m[0].replace(',', '.'));
    if (text[m.index - 1] === '-' && !/\d/.test(text[m.index - 2] ?? '')) value = -value;
    values.push(value);
  }
  return values;
}

const bounds = (text) => text.replace(/[^<>]/g, '');

const isNonEmptyString = (value) => typeof value === 'string' && value.trim() !== '';
const isStringArray = (value) => Array.isArray(value) && value.every(isNonEmptyString);

test('the manifest lists the five blocks and thirteen catalogues and has no English copy', () => {
  const rows = [
    ['Rational', 'rational'], ['Winterhalter', 'winterhalter'], ['La Cimbali', 'cimbali'],
    ['Scotsman', 'scotsman'], ['Electrolux Professional', 'electrolux_pro'], ['Unox', 'unox'],
    ['Hobart', 'hobart'], ['Irinox', 'irinox'], ['Rancilio', 'rancilio'], ['Egro', 'egro'],
    ['Victoria Arduino', 'victoria_arduino'], ['Embraco', 'embraco'], ['Faema', 'faema'],
  ];
  assert.deepEqual(readContent('vocabolario/index.json'), {
    versione: '1.0',
    aggiornato: '2026-09-03',
    blocchi: [
      { id: 'blocco_01', nome: 'Cottura', file: 'blocco_01_cottura.json', dominio: 'cottura', priorita: 1 },
      { id: 'blocco_02', nome: 'Refrigerazione', file: 'blocco_02_refrigerazione.json', dominio: 'refrigerazione', priorita: 2 },
      { id: 'blocco_03', nome: 'Lavaggio', file: 'blocco_03_lavaggio.json', dominio: 'lavaggio', priorita: 3 },
      { id: 'blocco_04', nome: 'Bevande ed Espresso', file: 'blocco_04_bevande.json', dominio: 'bevande', priorita: 4 },
      { id: 'blocco_05', nome: 'Impianti Cucina', file: 'blocco_05_impianti.json', dominio: 'impianti', priorita: 5 },
    ],
    fault_codes: rows.map(([costruttore, name]) => ({ costruttore, file: `fault_codes/${name}.json` })),
  });
  assert.equal(contentExists('vocabolario/en/index.json'), false);
});

test('the manifest rows of the cooking and refrigeration blocks name files shipped in both languages', () => {
  const { blocchi } = readContent('vocabolario/index.json');
  for (const block of BLOCKS) {
    const row = blocchi.find((b) => `vocabolario/${b.file}` === block.file);
    assert.ok(row, block.file);
    assert.equal(row.dominio, block.dominio);
    assert.ok(contentExists(block.file), block.file);
    assert.ok(contentExists(englishPath(block.file)), englishPath(block.file));
  }
});

test('entry ids, order and element of each block', async (t) => {
  for (const { lang, path } of LANGUAGES) {
    for (const block of BLOCKS) {
      await t.test(path(block.file), () => {
        const entries = readContent(path(block.file));
        assert.ok(Array.isArray(entries));
        const expectedIds = block.elements.map((_, i) => `${block.prefix}${String(i + 1).padStart(3, '0')}`);
        assert.deepEqual(entries.map((e) => e.id), expectedIds);
        if (lang === 'it') {
          entries.forEach((entry, i) => assert.ok(
            normalizeText(entry.elemento.nome).includes(block.elements[i]),
            `${entry.id} diagnoses "${block.elements[i]}", not "${entry.elemento.nome}"`,
          ));
        }
      });
    }
  }
});

test('every entry has the fields and values the engine reads', async (t) => {
  for (const { lang, path, levels } of LANGUAGES) {
    for (const block of BLOCKS) {
      for (const entry of readContent(path(block.file))) {
        await t.test(`${lang} ${entry.id}`, () => {
          assert.equal(entry.versione, '1.0');
          assert.match(entry.aggiornato, /^\d{4}-\d{2}-\d{2}$/);
          assert.ok(!Number.isNaN(Date.parse(entry.aggiornato)));
          assert.equal(entry.livello_isa95, 'L0');
          assert.ok(levels.includes(entry.livello_diagnostico), entry.livello_diagnostico);
          // The domain word stays Italian in both languages.
          assert.equal(entry.dominio, block.dominio);

          const brands = entry.costruttori_applicabili;
          assert.ok(isStringArray(brands) && brands.length >= 5 && brands.length <= 9, `${brands?.length} brands`);
          // A generic name would turn the brand mismatch penalty into a bonus.
          assert.equal(isGenericBrandSet(brands), false);
          assert.equal(new Set(brands.map(canonicalBrand)).size, brands.length, 'duplicate brand');

          assert.ok(isNonEmptyString(entry.elemento.nome));
          assert.ok(isStringArray(entry.elemento.sinonimi) && entry.elemento.sinonimi.length > 0);
          assert.ok(isNonEmptyString(entry.elemento.descrizione_breve));

          assert.ok(entry.sintomi_osservabili.length >= 2, 'the first two symptoms are the default conditions');
          for (const symptom of entry.sintomi_osservabili) {
            assert.ok(CHANNELS.includes(symptom.canale), symptom.canale);
            assert.ok(INTENSITIES.includes(symptom.intensita), symptom.intensita);
            assert.ok(URGENCIES.includes(symptom.urgenza), symptom.urgenza);
            assert.ok(isNonEmptyString(symptom.descrizione));
          }

          assert.ok(entry.fault_codes.length > 0);
          for (const code of entry.fault_codes) assert.match(code, /^[A-Z0-9]+(?:_[A-Z0-9]+)+$/);
          assert.equal(new Set(entry.fault_codes).size, entry.fault_codes.length);

          assert.equal(entry.ipotesi_guasto.length, 2);
          for (const hyp of entry.ipotesi_guasto) {
            assert.ok(isNonEmptyString(hyp.causa));
            assert.ok(PROBABILITIES.includes(hyp.probabilita), hyp.probabilita);
            assert.ok(isStringArray(hyp.condizioni) && hyp.condizioni.length > 0);
            assert.ok(isNonEmptyString(hyp.esclusione));
            assert.deepEqual(hyp.verifica.map((c) => c.step), [1, 2, 3]);
            for (const check of hyp.verifica) {
              for (const field of ['azione', 'strumento', 'valore_atteso', 'valore_anomalo']) {
                assert.ok(isNonEmptyString(check[field]), `${hyp.causa}: ${field}`);
              }
            }
          }

          assert.ok(isStringArray(entry.strumenti_necessari) && entry.strumenti_necessari.length > 0);
          assert.ok(isStringArray(entry.ricambi) && entry.ricambi.length > 0);
          assert.ok(isStringArray(entry.standard_riferimento) && entry.standard_riferimento.length > 0);
          assert.ok(isNonEmptyString(entry.note_campo));
          assert.ok(isStringArray(entry.tag) && entry.tag.length > 0);
        });
      }
    }
  }
});

test('the combi oven probe name is offered whole as a model suggestion', () => {
  const [probe, steam] = italian(BLOCKS[0]);
  assert.equal(probe.elemento.nome, 'Forno combinato - sonda temperatura camera');
  // Model suggestions cut the name at an em dash and drop anything over 56 characters.
  assert.ok(!probe.elemento.nome.includes('—'));
  assert.ok(probe.elemento.nome.length <= 56);
  for (const entry of [probe, steam]) assert.ok(entry.costruttori_applicabili.includes('Rational'), entry.id);
});

test('the English blocks keep every identifier, code and structure of the Italian ones', async (t) => {
  for (const block of BLOCKS) {
    await t.test(block.file, () => {
      const it = italian(block);
      const en = english(block);
      assert.equal(en.length, it.length);
      it.forEach((itEntry, i) => {
        const enEntry = en[i];
        const at = itEntry.id;
        assert.equal(enEntry.id, itEntry.id);
        for (const field of ['versione', 'aggiornato', 'livello_isa95', 'dominio', 'costruttori_applicabili', 'fault_codes']) {
          assert.deepEqual(enEntry[field], itEntry[field], `${at} ${field}`);
        }
        assert.equal(enEntry.livello_diagnostico, LEVELS[itEntry.livello_diagnostico], `${at} level`);
        assert.deepEqual(
          enEntry.sintomi_osservabili.map(({ canale, intensita, urgenza }) => [canale, intensita, urgenza]),
          itEntry.sintomi_osservabili.map(({ canale, intensita, urgenza }) => [canale, intensita, urgenza]),
          `${at} symptoms`,
        );
        assert.equal(enEntry.ipotesi_guasto.length, itEntry.ipotesi_guasto.length);
        itEntry.ipotesi_guasto.forEach((itHyp, h) => {
          const enHyp = enEntry.ipotesi_guasto[h];
          assert.equal(enHyp.probabilita, itHyp.probabilita, `${at}#${h}`);
          assert.equal(enHyp.condizioni.length, itHyp.condizioni.length, `${at}#${h} conditions`);
          assert.equal(enHyp.verifica.length, itHyp.verifica.length, `${at}#${h} checks`);
          // Real translations, not copies of the Italian text.
          assert.notEqual(enHyp.causa, itHyp.causa, `${at}#${h} causa`);
          assert.notEqual(enHyp.esclusione, itHyp.esclusione, `${at}#${h} esclusione`);
          itHyp.verifica.forEach((itCheck, c) => {
            const enCheck = enHyp.verifica[c];
            const where = `${at}#${h} step ${itCheck.step}`;
            assert.equal(enCheck.step, itCheck.step, where);
            assert.notEqual(enCheck.azione, itCheck.azione, `${where} azione`);
            // The quick compare must read the same range or bound in both languages.
            for (const field of ['valore_atteso', 'valore_anomalo']) {
              assert.deepEqual(numbersIn(enCheck[field]), numbersIn(itCheck[field]), `${where} ${field}: "${enCheck[field]}"`);
              assert.equal(bounds(enCheck[field]), bounds(itCheck[field]), `${where} ${field} bound`);
            }
          });
        });
        assert.notEqual(enEntry.elemento.nome, itEntry.elemento.nome, `${at} nome`);
        assert.ok(!enEntry.elemento.nome.includes('—'));
      });
    });
  }
});

// Check texts the measured-value comparison is demonstrated with.
const COMPARED_CHECKS = [
  {
    id: 'H02_REF_002',
    atteso: 'Temperatura evaporatore tra -10 e -20°C durante il congelamento',
    numbers: [-10, -20],
  },
  {
    id: 'H01_COT_005',
    atteso: 'Isolamento > 1 Mohm',
    anomalo: "Isolamento < 0.5 Mohm: guaina corrosa, acqua penetrata nell'isolante",
    numbers: [1],
  },
  {
    id: 'H01_COT_008',
    atteso: 'Aumento temperatura di circa 30-40°C per microonde da 1000W',
    anomalo: 'Aumento < 15°C: potenza microonde molto ridotta',
    numbers: [30, 40, 1000],
  },
];

test('checks used for the measured-value comparison', async (t) => {
  const it = allEntries(italian);
  const en = allEntries(english);
  for (const wanted of COMPARED_CHECKS) {
    await t.test(wanted.id, () => {
      const entry = it.find((e) => e.id === wanted.id);
      const found = entry.ipotesi_guasto.flatMap((hyp, h) => hyp.verifica.map((check, c) => ({ check, h, c })))
        .find(({ check }) => check.valore_atteso === wanted.atteso);
      assert.ok(found, `no check with "${wanted.atteso}"`);
      if (wanted.anomalo) assert.equal(found.check.valore_anomalo, wanted.anomalo);
      assert.deepEqual(numbersIn(found.check.valore_atteso), wanted.numbers);
      const enCheck = en.find((e) => e.id === wanted.id).ipotesi_guasto[found.h].verifica[found.c];
      assert.deepEqual(numbersIn(enCheck.valore_atteso), wanted.numbers, enCheck.valore_atteso);
    });
  }
});

// A rule-out sentence containing one of these symptom words excludes its
// hypothesis whenever the technician picks that symptom. None of these
// hypotheses should disappear that way, so the list of intended ones is empty.
const SYMPTOM_WORDS = ['blocco', 'allarme', 'anomalia', 'caldo', 'acqua', 'sicurezza'];
const INTENDED_SYMPTOM_RULE_OUTS = [];

test('rule-out sentences only name a symptom where that rules the hypothesis out', async (t) => {
  for (const [lang, read] of [['it', italian], ['en', english]]) {
    await t.test(lang, () => {
      const hits = hypotheses(allEntries(read))
        .filter(({ hyp }) => SYMPTOM_WORDS.some((word) => normalizeText(hyp.esclusione).includes(word)))
        .map(({ key }) => key);
      assert.deepEqual(hits, INTENDED_SYMPTOM_RULE_OUTS);
    });
  }
});

// Phrases that make a hypothesis "too obvious" for a context already gathered.
// A few hypotheses carry them on purpose (the usual first checks: water
// supply, door switch, scale, controller error); any other one would be pushed
// down whenever a fault code is typed.
const OBVIOUS_ANYWHERE = ['mancato carico acqua', 'rubinetto acqua chiuso', 'pressione acqua insufficiente',
  'filtro ingresso acqua ostruito', 'scarico bloccato', 'pompa scarico bloccata', 'gas chiuso per interblocco cappa',
  'interblocco cappa attivo', 'ventilazione non attiva', 'sportello aperto', 'scheda elettronica in errore',
  'spegni la macchina e riaccendi', 'incrostazioni di calcare'];
const OBVIOUS_IN_CHECKS = ['verifica rubinetto acqua aperto', 'pressione sufficiente', 'controlla filtro ingresso acqua',
  'filtro ingresso acqua', 'controlla scarico', 'pompa scarico', 'prova spegni e riaccendi dopo 30 secondi',
  'spegni la macchina, attendi 30 secondi, riaccendi', 'controlla che la cappa', 'ventilazione attiva'];
const INTENDED_OBVIOUS = ['H01_COT_002#0', 'H01_COT_008#1', 'H01_COT_010#1', 'H02_REF_004#0', 'H02_REF_008#1'];

function isObvious(hyp) {
  const checks = normalizeText(hyp.verifica.flatMap((c) => [c.azione, c.strumento, c.valore_atteso, c.valore_anomalo]).join(' | '));
  const titleAndConditions = normalizeText([hyp.causa, ...hyp.condizioni].join(' | '));
  const contains = (text, phrase) => text.includes(normalizeText(phrase));
  return OBVIOUS_ANYWHERE.some((p) => contains(titleAndConditions, p) || contains(checks, p))
    || OBVIOUS_IN_CHECKS.some((p) => contains(checks, p));
}

test('only the intended hypotheses read as obvious causes', async (t) => {
  await t.test('it', () => {
    assert.deepEqual(hypotheses(allEntries(italian)).filter(({ hyp }) => isObvious(hyp)).map(({ key }) => key), INTENDED_OBVIOUS);
  });
  // The phrases are Italian; an English hypothesis matching one was left untranslated.
  await t.test('en', () => {
    assert.deepEqual(hypotheses(allEntries(english)).filter(({ hyp }) => isObvious(hyp)).map(({ key }) => key), []);
  });
});

// Check texts and spare parts are copied into anonymous cases; any of these
// would block the case from being shared.
const PRIVACY_PATTERNS = [
  ['e-mail address', /[^\s@]+@[^\s@]+\.[a-z]{2,}/i],
  ['long digit run', /\d[\d\s()[\].-]{7,}\d/],
  ['letters then five digits', /[a-z]{2,}\d{5,}/i],
  ['personal word', /ticket|commessa|cliente|mail|sig\.|tel\./i],
];

test('texts copied into anonymous cases stay shareable', async (t) => {
  for (const [lang, read] of [['it', italian], ['en', english]]) {
    await t.test(lang, () => {
      for (const entry of allEntries(read)) {
        const texts = [
          ...entry.ricambi,
          ...entry.ipotesi_guasto.flatMap((hyp) => hyp.verifica.flatMap((c) => [c.azione, c.valore_atteso, c.valore_anomalo])),
        ];
        for (const text of texts) {
          for (const [name, pattern] of PRIVACY_PATTERNS) {
            assert.doesNotMatch(text, pattern, `${entry.id} ${name}: "${text}"`);
          }
        }
      }
    });
  }
});

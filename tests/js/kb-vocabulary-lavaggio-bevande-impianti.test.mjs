// Washing, beverage and kitchen-plant vocabulary blocks, Italian and English.
// The ranking reads these entries as they are: a misspelt id, a translated
// code, a stray word in a rule-out sentence or a second number in a bound
// silently changes which causes a technician sees and how his readings are
// judged, so those rules are checked here rather than discovered on site.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readContent, contentExists, englishPath, codeNormalForm, normalizeText } from './kb-fixture.mjs';
import { canonicalBrand, matchesBrandCollection, isGenericBrandSet } from '../../src/knowledge/text.js';

// Each block with what its entries diagnose, in file order: every word listed
// must occur in the Italian element name.
const BLOCKS = [
  {
    file: 'vocabolario/blocco_03_lavaggio.json',
    prefix: 'H03_LAV_',
    dominio: 'lavaggio',
    elements: [
      ['lavastoviglie', 'capote'], ['lavastoviglie', 'trascinamento'], ['lavabicchieri', 'sottobanco'],
      ['dosatore', 'chimico'], ['boiler', 'risciacquo'], ['addolcitore', 'acqua'], ['pompa', 'lavaggio'],
      ['scheda elettronica', 'lavastoviglie'],
    ],
  },
  {
    file: 'vocabolario/blocco_04_bevande.json',
    prefix: 'H04_BEV_',
    dominio: 'bevande',
    elements: [
      ['macchina espresso', 'tradizionale'], ['caldaia', 'espresso', 'vapore'], ['gruppo', 'erogazione'],
      ['pompa volumetrica'], ['macinacaffe'], ['superautomatica'], ['addolcitore', 'filtro acqua', 'espresso'],
      ['impianto idrico', 'macchina espresso'],
    ],
  },
  {
    file: 'vocabolario/blocco_05_impianti.json',
    prefix: 'H05_IMP_',
    dominio: 'impianti',
    elements: [
      ['impianto gas', 'cucina'], ['bruciatore', 'gas'], ['cappa', 'estrazione'], ['compensazione aria'],
      ['antincendio', 'cucina'], ['impianto idrico', 'cucina'], ['scarico', 'pozzetto', 'grassi'],
      ['quadro elettrico', 'cucina'], ['generatore', 'vapore', 'centralizzato'],
      ['trattamento acqua', 'centralizzato'],
    ],
  },
];

const PLANT_LEVEL_L1 = ['H05_IMP_003', 'H05_IMP_004', 'H05_IMP_005', 'H05_IMP_009', 'H05_IMP_010'];

const LEVEL_EN = { componente: 'component', apparecchiatura: 'equipment', impianto: 'system' };
const CHANNELS = ['visivo', 'strumentale', 'olfattivo', 'uditivo', 'tattile'];
const INTENSITIES = ['grave', 'moderata', 'lieve'];
const URGENCIES = ['immediata', 'entro_turno', 'programmata'];

// Symptom values that, found in a rule-out sentence, exclude the hypothesis
// whenever that symptom is chosen in a medium context.
const SYMPTOM_VALUES = ['blocco', 'allarme', 'anomalia', 'caldo', 'acqua', 'sicurezza'];

// Generic-cause phrases: a hypothesis carrying one is pushed down or dropped
// once the technician has given a specific context.
const OBVIOUS_CAUSE = [
  'mancato carico acqua', 'rubinetto acqua chiuso', 'pressione acqua insufficiente',
  'filtro ingresso acqua ostruito', 'scarico bloccato', 'pompa scarico bloccata',
  'gas chiuso per interblocco cappa', 'interblocco cappa attivo', 'ventilazione non attiva',
  'sportello aperto', 'scheda elettronica in errore', 'spegni la macchina e riaccendi',
  'incrostazioni di calcare',
].map(normalizeText);
const OBVIOUS_CHECK = [
  'verifica rubinetto acqua aperto', 'pressione sufficiente', 'controlla filtro ingresso acqua',
  'filtro ingresso acqua', 'controlla scarico', 'pompa scarico', 'prova spegni e riaccendi dopo 30 secondi',
  'spegni la macchina, attendi 30 secondi, riaccendi', 'controlla che la cappa', 'ventilazione attiva',
].map(normalizeText);

const LANGUAGES = [
  { lang: 'it', read: (block) => readContent(block.file), levels: Object.keys(LEVEL_EN) },
  { lang: 'en', read: (block) => readContent(englishPath(block.file)), levels: Object.values(LEVEL_EN) },
];

const isText = (value) => typeof value === 'string' && value.trim() !== '';
const isTextList = (value) => Array.isArray(value) && value.every(isText);

const entriesOf = (read) => BLOCKS.flatMap((block) => read(block));
const italianEntries = () => entriesOf(LANGUAGES[0].read);
const englishEntries = () => entriesOf(LANGUAGES[1].read);
const byId = (entries) => new Map(entries.map((entry) => [entry.id, entry]));

function hypothesesOf(entries) {
  return entries.flatMap((entry) => entry.ipotesi_guasto.map((hyp, index) => ({ key: `${entry.id}#${index}`, entry, hyp })));
}

function checkText(hyp) {
  return normalizeText(hyp.verifica.map((s) => [s.azione, s.valore_atteso, s.valore_anomalo].join(' ')).join(' '));
}

function isObvious(hyp) {
  const checks = checkText(hyp);
  const places = [normalizeText(hyp.causa), normalizeText(hyp.condizioni.join(' ')), checks];
  return OBVIOUS_CAUSE.some((p) => places.some((t) => t.includes(p))) || OBVIOUS_CHECK.some((p) => checks.includes(p));
}

// Numbers as a measured reading is compared against them: every number counts,
// and a "-" right after a digit separates a range instead of giving a sign.
function numbersIn(text) {
  const values = [];
  const re = /-?\d+(?:[.,]\d+)?/g;
  let m;
  while ((m = re.exec(text))) {
    let raw = m[0];
    if (raw.startsWith('-') && /\d/.test(text[m.index - 1] ?? '')) raw = raw.slice(1);
    values.push(Number(raw.replace(',', '.')));
  }
  return values;
}

function readsOk(expected, value) {
  const nums = numbersIn(expected);
  if (nums.length >= 2) return value >= Math.min(...nums) && value <= Math.max(...nums);
  const [e] = nums;
  if (expected.includes('>')) return value > e;
  if (expected.includes('<')) return value < e;
  return Math.abs(value - e) <= 0.15 * Math.abs(e);
}

function readsAnomalous(anomalous, value) {
  const nums = numbersIn(anomalous);
  if (nums.length >= 2) return value >= Math.min(...nums) && value <= Math.max(...nums);
  if (nums.length === 1 && anomalous.includes('>')) return value > nums[0];
  if (nums.length === 1 && anomalous.includes('<')) return value < nums[0];
  return false;
}

// A reading a healthy machine would give: the middle of a range, comfortably
// inside a bound, or the stated value.
function healthyReading(expected) {
  const nums = numbersIn(expected);
  if (nums.length >= 2) return (Math.min(...nums) + Math.max(...nums)) / 2;
  const [e] = nums;
  if (expected.includes('>')) return e * 1.5 + 1;
  if (expected.includes('<')) return e > 0 ? e / 2 : e - 1;
  return e;
}

// Patterns that keep an anonymous case from being shared when the confirmed
// hypothesis's check texts or spare parts travel into it.
const PRIVACY_PATTERNS = [
  /\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b/i,
  /\+?\d[\d\s().-]{7,}\d/,
  /\b[a-z]{2,}\d{5,}[a-z0-9_-]*\b/i,
  /\b(ticket|commessa|cliente|sig\.|tel\.|mail)\b/i,
];

describe('files and entry order', () => {
  for (const block of BLOCKS) {
    test(`${block.file} and its English copy list ${block.elements.length} entries in id order`, () => {
      assert.ok(contentExists(block.file), block.file);
      assert.ok(contentExists(englishPath(block.file)), englishPath(block.file));
      const ids = block.elements.map((_, i) => `${block.prefix}${String(i + 1).padStart(3, '0')}`);
      for (const { lang, read } of LANGUAGES) {
        const entries = read(block);
        assert.ok(Array.isArray(entries), `${lang}: not an array`);
        assert.deepEqual(entries.map((e) => e.id), ids, lang);
      }
    });

    test(`${block.file}: each entry diagnoses its element`, () => {
      const entries = readContent(block.file);
      block.elements.forEach((words, i) => {
        const name = normalizeText(entries[i].elemento.nome);
        for (const word of words) assert.ok(name.includes(word), `${entries[i].id}: "${entries[i].elemento.nome}" lacks "${word}"`);
      });
    });
  }

  test('files end with a newline and use two-space indentation', async () => {
    const { readFileSync } = await import('node:fs');
    const path = await import('node:path');
    const { CONTENT } = await import('./kb-fixture.mjs');
    for (const block of BLOCKS) {
      for (const rel of [block.file, englishPath(block.file)]) {
        const raw = readFileSync(path.join(CONTENT, rel), 'utf8');
        assert.equal(raw, `${JSON.stringify(JSON.parse(raw), null, 2)}\n`, rel);
      }
    }
  });
});

describe('entry shape', () => {
  for (const { lang, read, levels } of LANGUAGES) {
    for (const block of BLOCKS) {
      test(`${lang}: ${block.file}`, () => {
        for (const entry of read(block)) {
          const at = (field) => `${lang} ${entry.id}.${field}`;
          assert.equal(entry.versione, '1.0', at('versione'));
          assert.match(entry.aggiornato, /^\d{4}-\d{2}-\d{2}$/, at('aggiornato'));
          assert.equal(entry.livello_isa95, PLANT_LEVEL_L1.includes(entry.id) ? 'L1' : 'L0', at('livello_isa95'));
          assert.ok(levels.includes(entry.livello_diagnostico), at('livello_diagnostico'));
          assert.equal(entry.dominio, block.dominio, at('dominio'));

          assert.ok(isTextList(entry.costruttori_applicabili), at('costruttori_applicabili'));
          const brands = entry.costruttori_applicabili;
          assert.ok(brands.length >= 5 && brands.length <= 9, `${at('costruttori_applicabili')}: ${brands.length}`);
          // A generic name would turn a brand mismatch into a bonus.
          assert.equal(isGenericBrandSet(brands), false, at('costruttori_applicabili'));
          assert.equal(new Set(brands.map(canonicalBrand)).size, brands.length, `${at('costruttori_applicabili')} repeats a brand`);

          assert.ok(isText(entry.elemento?.nome), at('elemento.nome'));
          assert.ok(isTextList(entry.elemento.sinonimi) && entry.elemento.sinonimi.length > 0, at('elemento.sinonimi'));
          assert.ok(isText(entry.elemento.descrizione_breve), at('elemento.descrizione_breve'));
          // The name before an em dash is offered as a model only up to 56 characters.
          assert.ok(entry.elemento.nome.split('—')[0].trim().length <= 56, at('elemento.nome'));

          assert.ok(Array.isArray(entry.sintomi_osservabili) && entry.sintomi_osservabili.length >= 2, at('sintomi_osservabili'));
          for (const s of entry.sintomi_osservabili) {
            assert.ok(CHANNELS.includes(s.canale), `${at('sintomi_osservabili')}: canale ${s.canale}`);
            assert.ok(isText(s.descrizione), at('sintomi_osservabili.descrizione'));
            assert.ok(INTENSITIES.includes(s.intensita), `${at('sintomi_osservabili')}: intensita ${s.intensita}`);
            assert.ok(URGENCIES.includes(s.urgenza), `${at('sintomi_osservabili')}: urgenza ${s.urgenza}`);
          }

          assert.ok(isTextList(entry.fault_codes) && entry.fault_codes.length > 0, at('fault_codes'));

          assert.equal(entry.ipotesi_guasto?.length, 2, at('ipotesi_guasto'));
          entry.ipotesi_guasto.forEach((hyp, h) => {
            const where = `${at('ipotesi_guasto')}[${h}]`;
            assert.ok(isText(hyp.causa), `${where}.causa`);
            assert.ok(['alta', 'media'].includes(hyp.probabilita), `${where}.probabilita`);
            assert.ok(isTextList(hyp.condizioni) && hyp.condizioni.length > 0, `${where}.condizioni`);
            assert.ok(isText(hyp.esclusione), `${where}.esclusione`);
            assert.deepEqual(hyp.verifica?.map((s) => s.step), [1, 2, 3], `${where}.verifica steps`);
            for (const s of hyp.verifica) {
              for (const field of ['azione', 'strumento', 'valore_atteso', 'valore_anomalo']) {
                assert.ok(isText(s[field]), `${where} step ${s.step}.${field}`);
              }
            }
          });

          assert.ok(isTextList(entry.strumenti_necessari) && entry.strumenti_necessari.length > 0, at('strumenti_necessari'));
          assert.ok(isTextList(entry.ricambi) && entry.ricambi.length > 0, at('ricambi'));
          assert.ok(isTextList(entry.standard_riferimento) && entry.standard_riferimento.length > 0, at('standard_riferimento'));
          assert.ok(isText(entry.note_campo), at('note_campo'));
          assert.ok(isTextList(entry.tag) && entry.tag.length > 0, at('tag'));
        }
      });
    }
  }
});

describe('codes', () => {
  test('fault codes are plain upper-case codes and each one leads to a single entry', () => {
    const owner = new Map();
    for (const entry of italianEntries()) {
      for (const code of entry.fault_codes) {
        assert.match(code, /^[A-Z]+\d+(_[A-Z0-9]+)+$/, `${entry.id}: ${code}`);
        const normal = codeNormalForm(code);
        assert.ok(!owner.has(normal), `${code} of ${entry.id} collides with ${owner.get(normal)}`);
        owner.set(normal, entry.id);
      }
    }
  });
});

describe('rule-out sentences and generic causes', () => {
  // The one sentence meant to rule its hypothesis out on a symptom: the
  // non-return valve of the kitchen water system under a water symptom.
  const INTENDED_EXCLUSIONS = [['H05_IMP_006#1', 'acqua']];

  test('only the intended rule-out sentences name a symptom value', () => {
    const found = [];
    for (const { key, hyp } of hypothesesOf(italianEntries())) {
      const text = normalizeText(hyp.esclusione);
      for (const word of SYMPTOM_VALUES) if (text.includes(word)) found.push([key, word]);
    }
    assert.deepEqual(found, INTENDED_EXCLUSIONS);
  });

  // Hypotheses whose cause really is one of the generic ones (an unopened tap,
  // a blocked drain, scale, the hood interlock...). Any other would lose
  // points, or vanish, as soon as a fault code is typed.
  const INTENDED_OBVIOUS = [
    'H03_LAV_001#0', 'H03_LAV_003#0', 'H03_LAV_005#0', 'H03_LAV_008#1', 'H04_BEV_008#0',
    'H05_IMP_001#0', 'H05_IMP_004#0', 'H05_IMP_007#0', 'H05_IMP_009#1',
  ];

  test('generic-cause phrases appear only in the intended hypotheses', () => {
    const found = hypothesesOf(italianEntries()).filter(({ hyp }) => isObvious(hyp)).map(({ key }) => key);
    assert.deepEqual(found, INTENDED_OBVIOUS);
  });

  test('a washing hypothesis that survives a code-only search carries a generic phrase', () => {
    // Washing entries stay in a code-only ranking even without a matching
    // code, so the generic ones among them must be recognisable.
    const washing = hypothesesOf(readContent(BLOCKS[0].file)).filter(({ hyp }) => isObvious(hyp));
    assert.ok(washing.length >= 2, washing.map(({ key }) => key).join(', '));
  });

  test('English texts carry no Italian generic-cause phrase', () => {
    const found = hypothesesOf(englishEntries()).filter(({ hyp }) => isObvious(hyp)).map(({ key }) => key);
    assert.deepEqual(found, []);
  });
});

describe('kitchen water system: pressure reducer and non-return valve', () => {
  const entry = () => byId(italianEntries()).get('H05_IMP_006');

  test('covers Caleffi with a specific brand set', () => {
    const { costruttori_applicabili: brands } = entry();
    assert.ok(brands.includes('Caleffi'));
    assert.ok(matchesBrandCollection('Caleffi', brands));
    assert.equal(isGenericBrandSet(brands), false);
  });

  test('the reducer hypothesis stays valid under a water symptom, its sibling is ruled out', () => {
    const { ipotesi_guasto: hyps, elemento } = entry();
    const reducer = hyps.filter((h) => normalizeText(h.causa).includes('riduttore'));
    assert.equal(reducer.length, 1, 'exactly one hypothesis names the reducer');
    const sibling = hyps.find((h) => h !== reducer[0]);
    for (const word of SYMPTOM_VALUES) {
      assert.ok(!normalizeText(reducer[0].esclusione).includes(word), `reducer rule-out contains "${word}"`);
    }
    assert.ok(normalizeText(sibling.causa).includes('non ritorno'), sibling.causa);
    assert.ok(normalizeText(sibling.esclusione).includes('acqua'), sibling.esclusione);
    // A reducer in the element name would make the sibling match the component too.
    assert.ok(!normalizeText(elemento.nome).includes('riduttore'), elemento.nome);
  });

  test('the English file keeps the same pair in the same order', () => {
    const [first, second] = byId(englishEntries()).get('H05_IMP_006').ipotesi_guasto;
    const italian = entry().ipotesi_guasto;
    const reducerFirst = normalizeText(italian[0].causa).includes('riduttore');
    const [reducer, valve] = reducerFirst ? [first, second] : [second, first];
    assert.ok(normalizeText(reducer.causa).includes('reducer'), reducer.causa);
    assert.ok(normalizeText(valve.causa).includes('non return'), valve.causa);
  });
});

describe('readings', () => {
  for (const { lang, read } of LANGUAGES) {
    test(`${lang}: a healthy reading is judged OK and never anomalous`, () => {
      for (const { key, hyp } of hypothesesOf(entriesOf(read))) {
        for (const s of hyp.verifica) {
          const expected = s.valore_atteso.toLowerCase();
          const anomalous = s.valore_anomalo.toLowerCase();
          const nums = numbersIn(expected);
          if (nums.length === 0) continue;
          const where = `${lang} ${key} step ${s.step}: "${s.valore_atteso}"`;
          // With two numbers the bound sign is ignored and a range is read instead.
          if (/[<>]/.test(expected)) assert.equal(nums.length, 1, where);
          const value = healthyReading(expected);
          assert.ok(readsOk(expected, value), `${where} rejects ${value}`);
          assert.ok(!readsAnomalous(anomalous, value), `${where} / "${s.valore_anomalo}" flags ${value}`);
        }
      }
    });
  }

  test('the reading parser follows ranges, signs and decimal commas', () => {
    const cases = [
      ['2-4 bar', [2, 4]],
      ['tra -10 e -20°C', [-10, -20]],
      ['< 0,5 bar', [0.5]],
      ['between 0.9 and 1.3 bar', [0.9, 1.3]],
      ['Contatto chiuso', []],
    ];
    for (const [text, expected] of cases) assert.deepEqual(numbersIn(text), expected, text);
  });
});

describe('texts that travel into shared cases', () => {
  for (const { lang, read } of LANGUAGES) {
    test(`${lang}: check texts and spare parts hold nothing that blocks sharing`, () => {
      for (const entry of entriesOf(read)) {
        const texts = [
          ...entry.ipotesi_guasto.flatMap((h) => h.verifica.flatMap((s) => [s.azione, s.valore_atteso, s.valore_anomalo])),
          ...entry.ricambi,
        ];
        for (const text of texts) {
          for (const pattern of PRIVACY_PATTERNS) assert.doesNotMatch(text, pattern, `${lang} ${entry.id}: "${text}"`);
        }
      }
    });
  }
});

describe('English files', () => {
  test('keep ids, codes, brands, domains, levels and probabilities of the Italian files', () => {
    for (const block of BLOCKS) {
      const it = readContent(block.file);
      const en = readContent(englishPath(block.file));
      assert.equal(en.length, it.length, block.file);
      it.forEach((entry, i) => {
        const other = en[i];
        assert.equal(other.id, entry.id);
        assert.deepEqual(other.fault_codes, entry.fault_codes, `${entry.id} fault_codes`);
        assert.deepEqual(other.costruttori_applicabili, entry.costruttori_applicabili, `${entry.id} brands`);
        assert.equal(other.dominio, entry.dominio, `${entry.id} dominio`);
        assert.equal(other.livello_isa95, entry.livello_isa95, `${entry.id} livello_isa95`);
        assert.equal(other.livello_diagnostico, LEVEL_EN[entry.livello_diagnostico], `${entry.id} livello_diagnostico`);
        assert.deepEqual(other.ipotesi_guasto.map((h) => h.probabilita), entry.ipotesi_guasto.map((h) => h.probabilita), entry.id);
        assert.equal(other.sintomi_osservabili.length, entry.sintomi_osservabili.length, `${entry.id} symptoms`);
        assert.deepEqual(
          other.sintomi_osservabili.map((s) => [s.canale, s.intensita, s.urgenza]),
          entry.sintomi_osservabili.map((s) => [s.canale, s.intensita, s.urgenza]),
          `${entry.id} symptom values`,
        );
      });
    }
  });

  test('free text is translated, not copied', () => {
    const en = byId(englishEntries());
    for (const entry of italianEntries()) {
      const other = en.get(entry.id);
      const pairs = [
        ['elemento.nome', entry.elemento.nome, other.elemento.nome],
        ['elemento.descrizione_breve', entry.elemento.descrizione_breve, other.elemento.descrizione_breve],
        ['note_campo', entry.note_campo, other.note_campo],
        ...entry.ipotesi_guasto.flatMap((h, i) => [
          [`causa ${i}`, h.causa, other.ipotesi_guasto[i].causa],
          [`esclusione ${i}`, h.esclusione, other.ipotesi_guasto[i].esclusione],
          ...h.verifica.map((s, j) => [`azione ${i}.${j}`, s.azione, other.ipotesi_guasto[i].verifica[j].azione]),
        ]),
      ];
      for (const [field, italian, english] of pairs) assert.notEqual(english, italian, `${entry.id} ${field} not translated`);
    }
  });
});

describe('words that link hypotheses to drawings', () => {
  const cases = [
    ['H05_IMP_002', 'termocoppia'],
    ['H05_IMP_001', 'interblocco cappa'],
    ['H05_IMP_001', 'elettrovalvola'],
  ];
  for (const [id, word] of cases) {
    test(`${id} hypotheses mention ${word}`, () => {
      const entry = byId(italianEntries()).get(id);
      const text = normalizeText(entry.ipotesi_guasto.map((h) => [h.causa, ...h.condizioni, checkText(h)].join(' ')).join(' '));
      assert.ok(text.includes(normalizeText(word)));
    });
  }
});

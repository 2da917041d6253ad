// The manufacturer fault-code catalogues. The engine loads eight of them for
// the code list, the direct catalogue hypotheses and the canonical fast path;
// the others ship for browsing. A wrong code, a duplicate or a missing field
// changes what a technician gets back for the code on the display, so the
// rows are checked here against what those lookups need, in both languages.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { CONTENT, readContent, contentExists, englishPath, codeNormalForm, codeScore, normalizeText } from './kb-fixture.mjs';
import { matchesBrand } from '../../src/knowledge/text.js';

const rel = (name) => `vocabolario/fault_codes/${name}.json`;

// In the order the engine loads them: ties and "first row wins" follow it.
const LOADED = [
  {
    name: 'rational', costruttore: 'Rational', rows: 20,
    families: ['SelfCookingCenter / iCombi Classic', 'iCombi/SCC a gas'],
    codes: ['Service 10', 'Service 11', 'Service 12', 'Service 14', 'Service 20', 'Service 23', 'Service 24',
      'Service 25', 'Service 28', 'Service 29', 'Service 30', 'Service 31', 'Service 34', 'Service 40',
      'Service 44', 'Service 46', 'Service 47', 'Service 63', 'Service 32', 'Service 33'],
  },
  {
    name: 'winterhalter', costruttore: 'Winterhalter', rows: 14, families: ['UC/PT — codici a display'],
    codes: ['Error 1', 'Error 2', 'Error 3', 'Error 4', 'Error 5', 'Error 6', 'Error 7', 'Error 8', 'Error 10',
      'Error 13', 'Error 16', 'Error 23', 'Error 24', 'Error 35'],
  },
  {
    name: 'cimbali', costruttore: 'La Cimbali', rows: 8, families: 1,
    codes: ['Allarme caldaia (temperatura)', 'Allarme flussimetro / dosatura', 'Allarme pressostato caldaia',
      'Allarme gruppo erogazione', 'Allarme macinino', 'Allarme livello caldaia', 'Allarme pompa',
      'Allarme sistema latte'],
  },
  {
    name: 'scotsman', costruttore: 'Scotsman', rows: 7, families: ['Prodigy — cuber modulari (codice a display)'],
    codes: ['1', '2', '3', '4', '5', '7', '8'],
  },
  {
    name: 'electrolux_pro', costruttore: 'Electrolux Professional', rows: 10, families: 1,
    codes: ['Allarme sonda camera (forno)', 'Allarme sonda al cuore (forno)', 'Allarme generatore vapore (forno)',
      'Allarme ventola (forno)', 'Allarme sonda vasca (lavaggio)', 'Allarme carico acqua (lavaggio)',
      'Allarme pompa scarico (lavaggio)', 'Allarme boiler risciacquo (lavaggio)',
      'Allarme sonda cella (abbattitore)', 'Allarme alta pressione (abbattitore)'],
  },
  {
    name: 'unox', costruttore: 'Unox', rows: 7, families: ['ChefTop/BakerTop'],
    codes: ['EF1', 'EF2', 'EF3', 'EF4', 'EF5', 'EF6', 'EF7'],
  },
  {
    name: 'hobart', costruttore: 'Hobart', rows: 7, families: ['LXi/AM Select — codici a display'],
    codes: ['E0', 'E2', 'E3', 'E4', 'E5', 'E6', 'CL/Pr'],
  },
  {
    name: 'irinox', costruttore: 'Irinox', rows: 8, families: 1,
    codes: ['Allarme sonda cella', 'Allarme sonda al cuore', 'Allarme sonda evaporatore', 'Allarme alta pressione',
      'Allarme compressore', 'Allarme sbrinamento', 'Allarme ventilatore evaporatore', 'Allarme porta aperta'],
  },
];

// Shipped for browsing only; faema's English file translates its textual codes.
const BROWSE_ONLY = [
  { name: 'victoria_arduino', costruttore: 'Victoria Arduino', rows: 15, families: 1 },
  { name: 'embraco', costruttore: 'Embraco', rows: 13, families: 1 },
  { name: 'faema', costruttore: 'Faema', rows: 8, families: 1, translatesCodes: true },
];

// Written elsewhere: held to the same row rules, and skipped until they exist.
const OTHERS = [
  { name: 'rancilio', rows: 155 },
  { name: 'egro', rows: 99 },
];

const OWN = [...LOADED, ...BROWSE_ONLY];
const ALL = [...OWN, ...OTHERS];

// Families that are bare product names and so read the same in English.
const PRODUCT_NAME_FAMILIES = new Set(['SelfCookingCenter / iCombi Classic', 'ChefTop/BakerTop']);

const FIELDS = new Set(['costruttore', 'famiglia', 'modello', 'codice', 'descrizione_costruttore',
  'causa_probabile', 'azione_immediata', 'tag']);
const TEXT_FIELDS = ['costruttore', 'codice', 'descrizione_costruttore', 'causa_probabile', 'azione_immediata'];

const italian = (name) => readContent(rel(name));
const english = (name) => readContent(englishPath(rel(name)));
const familyOf = (row) => row.famiglia || row.modello || '';
const label = (row) => `${row.costruttore} ${row.codice}`;


// The rows a typed code turns into direct catalogue hypotheses: the code lies
// inside the row's code or the row's code inside it; a typed maker filters.
function catalogueHits(rows, code, maker) {
  const target = codeNormalForm(code);
  return rows.filter((row) => {
    const own = codeNormalForm(row.codice);
    if (!own || !(own.includes(target) || target.includes(own))) return false;
    return !maker || matchesBrand(maker, row.costruttore);
  }).map(label);
}

// The rows competing for the canonical hypothesis: same maker, same code.
// Anything but exactly one row means no canonical hypothesis.
function canonicalRows(rows, code, maker) {
  const target = codeNormalForm(code);
  return rows.filter((row) => matchesBrand(maker, row.costruttore) && codeNormalForm(row.codice) === target)
    .map(label);
}

function loadedRows(read) {
  return LOADED.flatMap(({ name }) => read(name));
}

// Texts used as check steps travel into anonymous cases; these patterns get a
// case blocked by the privacy check, so they must not appear there.
const PRIVACY_BLOCKERS = [
  /\d[\d\s()[\].-]{7,}\d/,
  /[A-Za-z]{2,}\d{5,}/,
  /ticket|commessa|cliente|mail/i,
  /\b(sig|tel)\./i,
  /[\w.+-]+@[\w-]+\.[\w.]+/,
];

function checkRowShape(row, where, { requireFamily }) {
  assert.ok(row && typeof row === 'object' && !Array.isArray(row), `${where}: row is an object`);
  for (const key of Object.keys(row)) assert.ok(FIELDS.has(key), `${where}: unexpected field "${key}"`);
  assert.equal('esclusione' in row, false, `${where}: no rule-out text`);
  for (const field of TEXT_FIELDS) {
    assert.equal(typeof row[field], 'string', `${where}: ${field} is text`);
    assert.ok(row[field].trim(), `${where}: ${field} is not empty`);
  }
  assert.ok(!(row.famiglia && row.modello), `${where}: modello only where famiglia is absent`);
  if (requireFamily) assert.ok(typeof row.famiglia === 'string' && row.famiglia.trim(), `${where}: famiglia`);
  assert.ok(Array.isArray(row.tag) && row.tag.length > 0, `${where}: tag is a non-empty array`);
  for (const tag of row.tag) assert.ok(typeof tag === 'string' && tag.trim(), `${where}: tag values are text`);
  for (const field of ['causa_probabile', 'azione_immediata']) {
    for (const pattern of PRIVACY_BLOCKERS) {
      assert.doesNotMatch(row[field], pattern, `${where}: ${field} stays shareable`);
    }
  }
}

function checkFile(relPath, rows, expected, { requireFamily }) {
  assert.ok(Array.isArray(rows), `${relPath} is an array`);
  assert.equal(rows.length, expected.rows, `${relPath} row count`);
  rows.forEach((row, i) => checkRowShape(row, `${relPath}[${i}] ${row?.codice}`, { requireFamily }));
  // Two rows with one code in one family cancel the canonical match.
  const seen = new Set();
  for (const row of rows) {
    const key = `${familyOf(row)}|${codeNormalForm(row.codice)}`;
    assert.ok(!seen.has(key), `${relPath}: code ${row.codice} appears twice in one family`);
    seen.add(key);
  }
  const raw = readFileSync(path.join(CONTENT, relPath), 'utf8');
  assert.equal(raw, `${JSON.stringify(rows, null, 2)}\n`, `${relPath}: 2-space JSON ending with a newline`);
}

for (const cat of ALL) {
  const present = contentExists(rel(cat.name));
  const own = OWN.includes(cat);
  describe(`${cat.name} catalogue`, { skip: !own && !present ? 'not shipped yet' : false }, () => {
    test('both languages: rows well formed', () => {
      checkFile(rel(cat.name), italian(cat.name), cat, { requireFamily: own });
      checkFile(englishPath(rel(cat.name)), english(cat.name), cat, { requireFamily: own });
    });

    test('English keeps makers, codes and order, and translates the free text', () => {
      const it = italian(cat.name);
      const en = english(cat.name);
      assert.equal(en.length, it.length);
      const familyMap = new Map();
      it.forEach((row, i) => {
        const other = en[i];
        const where = `${cat.name}[${i}] ${row.codice}`;
        assert.equal(other.costruttore, row.costruttore, `${where}: maker`);
        if (cat.translatesCodes) {
          assert.notEqual(other.codice, row.codice, `${where}: textual code translated`);
        } else {
          assert.equal(other.codice, row.codice, `${where}: code kept`);
        }
        assert.notEqual(other.causa_probabile, row.causa_probabile, `${where}: cause translated`);
        assert.notEqual(other.azione_immediata, row.azione_immediata, `${where}: action translated`);
        // One Italian family is one English family, row for row.
        const from = familyOf(row);
        if (!familyMap.has(from)) familyMap.set(from, familyOf(other));
        assert.equal(familyOf(other), familyMap.get(from), `${where}: family translated consistently`);
      });
      assert.equal(new Set(familyMap.values()).size, familyMap.size, `${cat.name}: families stay distinct`);
      if (cat.translatesCodes) {
        assert.equal(new Set(en.map((r) => codeNormalForm(r.codice))).size, en.length, 'translated codes unique');
      }
      if (own) {
        for (const [from, to] of familyMap) {
          if (PRODUCT_NAME_FAMILIES.has(from)) assert.equal(to, from);
          else assert.notEqual(to, from, `${cat.name}: family "${from}" translated`);
        }
      }
    });

    if (own) {
      test('maker and families', () => {
        for (const rows of [italian(cat.name), english(cat.name)]) {
          for (const row of rows) assert.equal(row.costruttore, cat.costruttore);
        }
        const families = [...new Set(italian(cat.name).map(familyOf))];
        if (Array.isArray(cat.families)) assert.deepEqual([...families].sort(), [...cat.families].sort());
        else assert.equal(families.length, cat.families);
      });
    }

    if (cat.codes) {
      test('codes in file order, both languages', () => {
        assert.deepEqual(italian(cat.name).map((r) => r.codice), cat.codes);
        assert.deepEqual(english(cat.name).map((r) => r.codice), cat.codes);
      });
      test('families short enough to be offered as model suggestions', () => {
        for (const rows of [italian(cat.name), english(cat.name)]) {
          for (const row of rows) assert.ok(row.famiglia.replace(/\s+/g, ' ').trim().length <= 56, row.famiglia);
        }
      });
    }
  });
}

test('Rational Service 11 row gives the canonical title and tags', () => {
  const row = italian('rational').find((r) => r.codice === 'Service 11');
  assert.equal(row.costruttore, 'Rational');
  assert.equal(row.famiglia, 'SelfCookingCenter / iCombi Classic');
  assert.equal(row.descrizione_costruttore, 'Elettrodo di livello — riempimento generatore vapore non rilevato');
  assert.deepEqual(row.tag, ['livello', 'elettrodo', 'acqua', 'CDS', 'riempimento', 'rational']);
});

// What a code typed on the form returns from the eight loaded catalogues.
const ONE_HITS = ['Rational Service 10', 'Rational Service 11', 'Rational Service 12', 'Rational Service 14',
  'Rational Service 31', 'Winterhalter Error 1', 'Winterhalter Error 10', 'Winterhalter Error 13',
  'Winterhalter Error 16', 'Scotsman 1', 'Unox EF1'];

const LOOKUPS = [
  // [code, maker, direct catalogue hypotheses]
  ['1', '', ONE_HITS],
  ['Service 11', '', ['Rational Service 11', 'Scotsman 1']],
  ['E01', '', ['Scotsman 1', 'Hobart E0']],
  ['E01', 'Unox', []],
];

const CANONICAL = [
  // [code, maker, competing rows]: exactly one row makes a canonical hypothesis.
  ['Service 11', 'Rational', ['Rational Service 11']],
  ['service11', 'RATIONAL', ['Rational Service 11']],
  ['Allarme pompa', 'La Cimbali', ['La Cimbali Allarme pompa']],
  ['Allarme pompa', 'Cimbali', ['La Cimbali Allarme pompa']],
  ['Error 6', 'Winterhalter', ['Winterhalter Error 6']],
  ['E01', 'Unox', []],
];

for (const [language, read] of [['Italian', italian], ['English', english]]) {
  describe(`code lookup on the loaded catalogues (${language})`, () => {
    const rows = loadedRows(read);
    test('the code list holds every loaded row', () => {
      assert.equal(rows.filter((r) => codeNormalForm(r.codice)).length, 81);
    });
    for (const [code, maker, expected] of LOOKUPS) {
      test(`catalogue hits for "${code}"${maker ? ` + ${maker}` : ''}`, () => {
        assert.deepEqual(catalogueHits(rows, code, maker), expected);
      });
    }
    for (const [code, maker, expected] of CANONICAL) {
      test(`canonical rows for "${code}" + ${maker}`, () => {
        assert.deepEqual(canonicalRows(rows, code, maker), expected);
      });
    }
  });
}

test('cimbali, electrolux_pro, hobart and irinox codes carry no "1"', () => {
  // A "1" there would add rows to what code "1" returns without a maker.
  for (const name of ['cimbali', 'electrolux_pro', 'hobart', 'irinox']) {
    for (const rows of [italian(name), english(name)]) {
      for (const row of rows) assert.doesNotMatch(row.codice, /1/, `${name} ${row.codice}`);
    }
  }
});

// Scores the ranking gives to pairs of shipped codes.
const SCORES = [
  // [file, code in the file, typed code, score]
  ['cimbali', 'Allarme pompa', 'Allarme flussimetro / dosatura', 3],
  ['victoria_arduino', '1', 'Service 10', 8],
  ['victoria_arduino', '1', 'E01', 8],
  ['scotsman', '1', 'Service 11', 8],
  ['hobart', 'E0', 'E01', 8],
];

describe('match scores of shipped codes', () => {
  for (const [name, code, typed, score] of SCORES) {
    test(`${name} "${code}" against "${typed}"`, () => {
      for (const rows of [italian(name), english(name)]) {
        const row = rows.find((r) => r.codice === code);
        assert.ok(row, `${name} has "${code}"`);
        assert.equal(codeScore(typed, row.codice), score);
        if (name === 'cimbali') assert.ok(rows.some((r) => r.codice === typed), `${name} has "${typed}"`);
      }
    });
  }
});

// Codes whose meaning other files (fault map, domain datasets) rely on.
const SHARED_MEANINGS = [
  // [file, code, Italian stem, English stem] found in the maker's description
  ['rational', 'Service 11', 'elettrodo di livello', 'level electrode'],
  ['winterhalter', 'Error 6', 'scarico', 'drain'],
  ['victoria_arduino', '1', 'riempimento', 'fill'],
];

describe('codes keep the meaning the rest of the knowledge base gives them', () => {
  for (const [name, code, it, en] of SHARED_MEANINGS) {
    test(`${name} ${code}`, () => {
      const itRow = italian(name).find((r) => r.codice === code);
      const enRow = english(name).find((r) => r.codice === code);
      assert.ok(normalizeText(itRow.descrizione_costruttore).includes(it), itRow.descrizione_costruttore);
      assert.ok(normalizeText(enRow.descrizione_costruttore).includes(en), enRow.descrizione_costruttore);
    });
  }
});

// A technician follows the immediate action as written: measurements made dead
// must say so, gas work ends with a leak test, capacitors are discharged first.
const SAFETY = [
  {
    rule: 'a resistance or continuity reading is taken with the supply isolated',
    applies: { it: /Ω/, en: /Ω/ },
    needs: { it: /sezionatore|isolat|togli tensione/i, en: /isolat|lock(ed)? out|disconnect/i },
  },
  {
    rule: 'work on a gas burner ends with a leak test',
    applies: { it: /\bgas\b.*bruciator|bruciator.*\bgas\b/is, en: /\bgas\b.*burner|burner.*\bgas\b/is },
    needs: { it: /tenuta/i, en: /leak/i },
  },
  {
    rule: 'a capacitor is discharged before it is measured',
    applies: { it: /condensatore di marcia|misura il condensatore/i, en: /run capacitor|measure the capacitor/i },
    needs: { it: /scaric/i, en: /discharg/i },
  },
  {
    rule: 'a boiler is depressurised before it is opened',
    applies: { it: /caldaia.*(estrai|smonta)/is, en: /boiler.*(remove)/is },
    needs: { it: /0 bar/, en: /0 bar/ },
  },
];

describe('immediate actions carry their safety steps', () => {
  for (const { rule, applies, needs } of SAFETY) {
    test(rule, () => {
      for (const { name } of OWN) {
        for (const [lang, rows] of [['it', italian(name)], ['en', english(name)]]) {
          for (const row of rows) {
            if (!applies[lang].test(row.azione_immediata)) continue;
            assert.match(row.azione_immediata, needs[lang], `${lang} ${name} ${row.codice}`);
          }
        }
      }
    });
  }
});

// Catalogues for which no public code list was found (content/SOURCES.md): a
// row may not state a meaning as fact. Its cause opens with the warning, its
// description says the meaning is undocumented (or, for the fill codes the
// fault map relies on, that the meaning is unverified), and its first action
// sends the technician to the service manual and has him isolate before
// opening anything.
const UNSOURCED = [
  // [file, codes whose fill meaning the fault map fixes]
  ['rancilio', ['E01']],
  ['egro', ['W32']],
  ['victoria_arduino', ['1']],
];

const UNVERIFIED = {
  it: {
    cause: /^Significato non verificato su documentazione pubblica: /,
    undocumented: /significato non documentato nelle fonti pubbliche consultate/,
    unverified: /non verificato su documentazione pubblica/,
    manual: /manuale di servizio/,
    isolate: /sezionatore|scollega il frigo/,
  },
  en: {
    cause: /^Meaning not verified against public documentation: /,
    undocumented: /meaning not documented in the public sources consulted/,
    unverified: /not verified against public documentation/,
    manual: /service manual/,
    isolate: /isolator|unplug/,
  },
};

describe('catalogues without a public source assert no meaning', () => {
  for (const [name, mapped] of UNSOURCED) {
    for (const [lang, read] of [['it', italian], ['en', english]]) {
      test(`${lang} ${name}`, () => {
        const rule = UNVERIFIED[lang];
        for (const row of read(name)) {
          const where = `${lang} ${name} ${row.famiglia} ${row.codice}`;
          assert.match(row.causa_probabile, rule.cause, where);
          const fixed = mapped.includes(row.codice);
          assert.match(row.descrizione_costruttore, fixed ? rule.unverified : rule.undocumented, where);
          assert.match(row.azione_immediata, rule.manual, where);
          assert.match(row.azione_immediata, rule.isolate, where);
        }
      });
    }
  }
});

// Rancilio and Egro fault-code catalogues: browsable in both languages, not
// read by the diagnosis engine. A technician looks a code up here while on
// site, so the rows must be complete, unambiguous per model family, the same
// in Italian and English, and their instructions must be safe to follow.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  CONTENT, readContent, contentExists, englishPath, codeNormalForm, normalizeText,
} from './kb-fixture.mjs';

const FIELDS = [
  'costruttore', 'famiglia', 'codice', 'descrizione_costruttore',
  'causa_probabile', 'azione_immediata', 'tag',
];
const FREE_TEXT = ['descrizione_costruttore', 'causa_probabile', 'azione_immediata'];

// Each Italian family with the code scheme its display or LEDs use. A code
// outside its family's scheme is a typo ("EO1", "E1") that a typed code
// would never find.
const LED = /^[A-Z0-9][\p{L}0-9 ',/+]*[\p{L}0-9]$/u;
const CATALOGUES = [
  {
    rel: 'vocabolario/fault_codes/rancilio.json',
    costruttore: 'Rancilio',
    rows: 155,
    manifestKey: 'RANCILIO',
    families: {
      'Classe 9 / Classe 11 — allarmi display': /^E\d{2}$/,
      'Classe 20 — allarmi display touch': /^[AI]\d{2}$/,
      'Classe 7 USB / Classe 8 — allarmi display': /^E\d{2}$/,
      'Classe 7 / Classe 5 — segnalazioni LED': LED,
      'Specialty / RS1 — multi-caldaia': /^E\d{2}$/,
      'Xcelsius — controllo temperatura gruppi': /^E\d{2}$/,
      'Steam Wand / iSteam — lancia vapore automatica': /^S\d{1,2}$/,
      'Epoca / Classe 6 — spie e segnalazioni LED': LED,
    },
  },
  {
    rel: 'vocabolario/fault_codes/egro.json',
    costruttore: 'Egro',
    rows: 99,
    manifestKey: 'EGRO',
    families: {
      'ONE / NEXT — avvisi W': /^W\d{2}$/,
      'ONE / NEXT — errori E': /^E\d{3}$/,
      'ZERO / Quick-Milk — errori F': /^F\d{2}$/,
      'Top-Milk / frigo latte — modulo latte': /^(W\d{2}|E\d{3})$/,
    },
  },
];

const LANGS = CATALOGUES.flatMap((c) => [
  { ...c, lang: 'it', file: c.rel },
  { ...c, lang: 'en', file: englishPath(c.rel) },
]);

for (const cat of LANGS) {
  test(`${cat.file}: pretty-printed array of ${cat.rows} complete rows`, () => {
    const text = readFileSync(path.join(CONTENT, cat.file), 'utf8');
    const rows = JSON.parse(text);
    assert.ok(Array.isArray(rows), 'a catalogue that is not an array is skipped silently');
    assert.equal(text, `${JSON.stringify(rows, null, 2)}\n`, 'two-space indentation, final newline');
    assert.equal(rows.length, cat.rows);
    rows.forEach((row, i) => {
      const where = `${cat.file} row ${i} (${row.codice})`;
      // No `modello` (every row has a family) and no `esclusione` (the
      // canonical hypothesis would otherwise show a rule-out text).
      assert.deepEqual(Object.keys(row).sort(), [...FIELDS].sort(), where);
      assert.equal(row.costruttore, cat.costruttore, where);
      for (const field of ['famiglia', 'codice', ...FREE_TEXT]) {
        assert.equal(typeof row[field], 'string', `${where}: ${field}`);
        assert.ok(row[field].trim() !== '' && row[field] === row[field].trim(), `${where}: ${field}`);
      }
      assert.ok(Array.isArray(row.tag) && row.tag.length > 0, `${where}: tag`);
      const tags = row.tag.map(normalizeText);
      assert.ok(tags.every((t) => t !== ''), `${where}: empty tag`);
      assert.equal(new Set(tags).size, tags.length, `${where}: repeated tag`);
    });
  });
}

for (const cat of CATALOGUES) {
  const it = readContent(cat.rel);
  const en = readContent(englishPath(cat.rel));

  test(`${cat.rel}: families and codes`, () => {
    const seen = new Map();
    it.forEach((row, i) => {
      const scheme = cat.families[row.famiglia];
      assert.ok(scheme, `row ${i}: unknown family "${row.famiglia}" would split the model list`);
      assert.match(row.codice, scheme, `row ${i}: ${row.famiglia}`);
      // Code lookup compares normal forms, so "E01" and "E-01" in one family
      // would be the same code with two meanings.
      const key = `${row.famiglia}\u0000${codeNormalForm(row.codice)}`;
      assert.ok(!seen.has(key), `row ${i}: ${row.famiglia} ${row.codice} repeats row ${seen.get(key)}`);
      seen.set(key, i);
    });
    // Rows of one family stay together, so browsing shows each family once.
    const order = it.map((r) => r.famiglia).filter((f, i, a) => i === 0 || a[i - 1] !== f);
    assert.deepEqual(order, [...new Set(order)]);
    assert.deepEqual(new Set(order), new Set(Object.keys(cat.families)));
  });

  test(`${cat.rel}: English rows mirror the Italian ones`, () => {
    assert.equal(en.length, it.length);
    const familyName = new Map();
    const back = new Map();
    it.forEach((row, i) => {
      const tr = en[i];
      const where = `row ${i} (${row.codice})`;
      assert.equal(tr.codice, row.codice, `${where}: codes are never translated`);
      assert.equal(tr.costruttore, row.costruttore, where);
      assert.notEqual(tr.famiglia, row.famiglia, `${where}: famiglia left in Italian`);
      for (const field of FREE_TEXT) {
        assert.notEqual(tr[field], row[field], `${where}: ${field} copied, not translated`);
      }
      // One Italian family is always the same English family, both ways.
      assert.equal(familyName.get(row.famiglia) ?? tr.famiglia, tr.famiglia, where);
      assert.equal(back.get(tr.famiglia) ?? row.famiglia, row.famiglia, where);
      familyName.set(row.famiglia, tr.famiglia);
      back.set(tr.famiglia, row.famiglia);
    });
  });
}

// Words that only occur in one language's running text: a leftover of the
// other language is an untranslated sentence.
const ITALIAN_ONLY = [' il ', ' della ', ' che ', ' gli ', ' dalla ', ' lascia '];
const ENGLISH_ONLY = [' the ', ' and ', ' with ', ' check '];
// Decimal separators follow the language: "1,5 bar" in Italian, "1.5 bar" in
// English. Accents are real letters, not apostrophes ("è", not "e'").
const localisation = [
  ['it', ENGLISH_ONLY, /\d\.\d/, /\b(e|piu|puo|perche|gia|cosi)'(\s|$)/],
  ['en', ITALIAN_ONLY, /\d,\d/, null],
];

for (const cat of CATALOGUES) {
  for (const [lang, foreign, badDecimal, fakeAccent] of localisation) {
    const file = lang === 'it' ? cat.rel : englishPath(cat.rel);
    test(`${file}: text is written in ${lang === 'it' ? 'Italian' : 'English'}`, () => {
      readContent(file).forEach((row, i) => {
        for (const field of ['famiglia', ...FREE_TEXT]) {
          const padded = ` ${normalizeText(row[field])} `;
          for (const word of foreign) {
            assert.ok(!padded.includes(word), `row ${i} ${field}: "${word.trim()}"`);
          }
          assert.doesNotMatch(row[field], badDecimal, `row ${i} ${field}: decimal separator`);
          if (fakeAccent) assert.doesNotMatch(row[field], fakeAccent, `row ${i} ${field}`);
        }
      });
    });
  }
}

// An instruction that has the technician measure a coil, element, probe or
// capacitor, or test insulation, puts hands inside the machine: it must say
// to isolate the supply first. Boiler work must say to let it depressurise.
const SAFETY = {
  it: {
    measure: /Ω|capacimetro|megaohmmetro|500 V DC/,
    isolate: /togli tensione|sezionat|scollega il frigo/i,
    boilerWork: /(sostituisc|smonta|estrai)[^.;]*\bcaldai/i,
    depressurise: /depressurizz|0 bar|scarica(re|to)? la pressione/i,
  },
  en: {
    measure: /Ω|capacitance meter|insulation tester|500 V DC/,
    isolate: /isolat|unplug/i,
    boilerWork: /(replace|remove)[^.;]*\bboiler/i,
    depressurise: /depressuri[sz]|0 bar|reliev/i,
  },
};

for (const cat of CATALOGUES) {
  for (const lang of ['it', 'en']) {
    const file = lang === 'it' ? cat.rel : englishPath(cat.rel);
    test(`${file}: immediate actions isolate before measuring or opening`, () => {
      const rule = SAFETY[lang];
      readContent(file).forEach((row, i) => {
        const action = row.azione_immediata;
        if (rule.measure.test(action)) {
          assert.match(action, rule.isolate, `row ${i} (${row.famiglia} ${row.codice})`);
        }
        if (rule.boilerWork.test(action)) {
          assert.match(action, rule.depressurise, `row ${i} (${row.famiglia} ${row.codice})`);
        }
      });
    });
  }
}

// Texts of a confirmed catalogue cause travel into anonymous cases, which
// are blocked when they look like personal data; these catalogues may be
// loaded some day, so their texts stay clear of those patterns.
const PRIVACY = [
  ['e-mail', /\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b/i],
  ['phone', /\+?\d[\d\s().-]{7,}\d/],
  ['serial', /\b[a-z]{2,}\d{5,}[a-z0-9_-]*\b/i],
  ['identifier', /\b(ticket|commessa|cliente|sig\.|tel\.|mail)\b/i],
];

test('catalogue texts carry nothing that reads as personal data', async (t) => {
  for (const file of LANGS.map((c) => c.file)) {
    await t.test(file, () => {
      readContent(file).forEach((row, i) => {
        const text = [row.codice, ...FREE_TEXT.map((f) => row[f]), ...row.tag].join(' \n');
        for (const [name, pattern] of PRIVACY) {
          assert.doesNotMatch(text, pattern, `row ${i} (${row.codice}): ${name}`);
        }
      });
    });
  }
});

// The fault map sends "Water Fill Timeout / Boiler Not Filling" to RANCILIO
// "E01" and EGRO "W32": a technician following that link must land on rows
// that speak of filling the boiler.
const FILL_CODES = [
  // [catalogue, code, Italian words (one of), English word]
  ['vocabolario/fault_codes/rancilio.json', 'E01', ['riempimento', 'caricamento'], 'fill'],
  ['vocabolario/fault_codes/egro.json', 'W32', ['riempimento', 'carico'], 'fill'],
];

test('map-linked codes describe boiler filling in both languages', async (t) => {
  for (const [rel, code, itWords, enWord] of FILL_CODES) {
    await t.test(`${rel} ${code}`, () => {
      const it = readContent(rel);
      const en = readContent(englishPath(rel));
      const rows = it.map((r, i) => i).filter((i) => codeNormalForm(it[i].codice) === codeNormalForm(code));
      assert.ok(rows.length > 0, `${code} missing`);
      for (const i of rows) {
        const itText = normalizeText(it[i].descrizione_costruttore);
        assert.ok(itWords.some((w) => itText.includes(w)), it[i].descrizione_costruttore);
        assert.ok(/caldai|generatore/.test(itText), it[i].descrizione_costruttore);
        assert.ok(normalizeText(en[i].descrizione_costruttore).includes(enWord), en[i].descrizione_costruttore);
      }
    });
  }
});

test('the fault map\'s Rancilio and Egro fill codes exist in these catalogues', (t) => {
  if (!contentExists('data/core/map.json')) return t.skip('fault map not shipped yet');
  const entry = readContent('data/core/map.json').find((m) => m.fault_id === 'STD-HORECA-004');
  assert.ok(entry, 'STD-HORECA-004');
  for (const cat of CATALOGUES) {
    const mapping = entry.manufacturers_mapping?.[cat.manifestKey];
    assert.ok(mapping, cat.manifestKey);
    const codes = readContent(cat.rel).map((r) => codeNormalForm(r.codice));
    assert.ok(codes.includes(codeNormalForm(mapping.code)), `${cat.manifestKey} ${mapping.code}`);
  }
});

test('the vocabulary manifest names these catalogues with their makers', (t) => {
  if (!contentExists('vocabolario/index.json')) return t.skip('manifest not shipped yet');
  const listed = readContent('vocabolario/index.json').fault_codes ?? [];
  for (const cat of CATALOGUES) {
    const file = cat.rel.slice('vocabolario/'.length);
    const entry = listed.find((f) => f.file === file);
    assert.ok(entry, file);
    assert.equal(entry.costruttore, cat.costruttore);
  }
});

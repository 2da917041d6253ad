// Safety and wording rules that cut across every knowledge-base family: a
// technician follows these texts on site, so a procedure must never damage
// the machine, expose him to live parts without saying so, re-arm gas before a
// leak check, or have him put a detergent-soaked tube in his mouth; and the
// English espresso texts must use the trade's words.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { CONTENT, readContent, englishPath } from './kb-fixture.mjs';
import { readTextNumbers } from '../../src/engine/results/quick-compare.js';
import { FAULT_TREE_STATICO } from '../../src/engine/ranking/static-fallback.js';
import { FAULT_TREE_STATICO_EN } from '../../src/engine/ranking/static-fallback-en.js';

const BLOCKS = ['blocco_01_cottura', 'blocco_02_refrigerazione', 'blocco_03_lavaggio', 'blocco_04_bevande',
  'blocco_05_impianti'].map((name) => `vocabolario/${name}.json`);
const CATALOGUES = readdirSync(path.join(CONTENT, 'vocabolario/fault_codes'))
  .filter((name) => name.endsWith('.json')).sort().map((name) => `vocabolario/fault_codes/${name}`);
const DOMAINS = readdirSync(path.join(CONTENT, 'data/domains'))
  .filter((name) => name.endsWith('.json')).sort().map((name) => `data/domains/${name}`);
const ITALIAN = [...BLOCKS, ...CATALOGUES, ...DOMAINS];
const FILES = [
  ...ITALIAN.map((rel) => ({ rel, lang: 'it' })),
  ...ITALIAN.map((rel) => ({ rel: englishPath(rel), lang: 'en' })),
  { rel: 'data/core/map.json', lang: 'both' },
];

// Every string of a file with its JSON path; identifiers and fixed symptom
// titles are not advice and are left out.
function* texts(value, where = '') {
  if (typeof value === 'string') {
    yield [where, value];
  } else if (Array.isArray(value)) {
    for (const [i, item] of value.entries()) yield* texts(item, `${where}/${i}`);
  } else if (value && typeof value === 'object') {
    for (const [key, item] of Object.entries(value)) {
      if (key === 'standard_symptom' || key === 'codice' || key === 'code') continue;
      yield* texts(item, `${where}/${key}`);
    }
  }
}

function* checks(rel) {
  for (const entry of readContent(rel)) {
    for (const [h, hypothesis] of entry.ipotesi_guasto.entries()) {
      for (const check of hypothesis.verifica) yield [`${entry.id} h${h} step ${check.step}`, check];
    }
  }
}

test('no procedure has the technician blow into a tube by mouth', async (t) => {
  const byMouth = {
    it: /\bsoffi(a|ando|alo|ali|are|arlo|arli)\b/i,
    en: /\bblow(ing)?\s+(gently\s+)?(into|through|them|it)\b/i,
    both: /\bsoffi(a|ando|alo|ali|are|arlo|arli)\b|\bblow(ing)?\s+(gently\s+)?(into|through|them|it)\b/i,
  };
  for (const { rel, lang } of FILES) {
    await t.test(rel, () => {
      for (const [where, text] of texts(readContent(rel))) {
        assert.doesNotMatch(text, byMouth[lang], `${where}: use a syringe or low-pressure air`);
      }
    });
  }
});

test('live voltage measurements say that they are live work for qualified staff', async (t) => {
  // Thermocouple millivolts are not mains work; everything else measured with
  // power on must carry the warning.
  const rules = {
    it: { measure: /misur\w*\s+(la\s+)?tension/i, warned: /qualificat|sotto tensione/i },
    en: { measure: /measure\w*\s+(the\s+)?(mains\s+|input\s+|supply\s+|line\s+|control\s+)?voltage/i,
      warned: /qualified|live work|live measurement/i },
  };
  for (const { rel, lang } of FILES.filter((f) => f.lang !== 'both')) {
    await t.test(rel, () => {
      for (const [where, text] of texts(readContent(rel))) {
        if (where.endsWith('/label') || where.includes('/tag/') || where.includes('technical_reference')) continue;
        if (/termocoppia|thermocouple/i.test(text)) continue;
        if (rules[lang].measure.test(text)) assert.match(text, rules[lang].warned, where);
      }
    });
  }
});

test('insulation tests near an inverter driver are made on the disconnected compressor or motor', async (t) => {
  const cases = [
    ['it', /500\s*V/, /driver|inverter/i, /scollega|scollegat/i],
    ['en', /500\s*V/, /driver|inverter/i, /disconnect|unplug/i],
  ];
  for (const [lang, insulation, electronics, disconnected] of cases) {
    for (const { rel } of FILES.filter((f) => f.lang === lang)) {
      await t.test(rel, () => {
        for (const [where, text] of texts(readContent(rel))) {
          if (insulation.test(text) && electronics.test(text)) assert.match(text, disconnected, where);
        }
      });
    }
  }
});

test('a check that re-arms the main gas valve first closes every tap and passes a tightness test', async (t) => {
  const cases = [
    ['it', /riarm\w*\s+(l')?(elettro)?valvola gas/i, /rubinett/i, /prova di tenuta/i],
    ['en', /reset\s+the\s+main\s+gas/i, /\btaps?\b/i, /tightness test/i],
  ];
  for (const [lang, rearm, taps, tightness] of cases) {
    for (const rel of lang === 'it' ? BLOCKS : BLOCKS.map(englishPath)) {
      await t.test(rel, () => {
        for (const [where, check] of checks(rel)) {
          if (!rearm.test(check.azione)) continue;
          assert.match(check.azione, taps, where);
          assert.match(check.azione, tightness, where);
        }
      });
    }
  }
});

test('an expected gas reading is zero: any reading of the lower explosive limit is a leak', async (t) => {
  for (const rel of [...BLOCKS, ...BLOCKS.map(englishPath)]) {
    await t.test(rel, () => {
      for (const [where, check] of checks(rel)) {
        if (!/\b(LIE|LEL)\b/.test(check.valore_atteso ?? '')) continue;
        assert.deepEqual(readTextNumbers(check.valore_atteso), [0], `${where}: ${check.valore_atteso}`);
      }
    });
  }
});

test('English espresso texts say shot, brew or extraction, never delivery', async (t) => {
  const espresso = ['vocabolario/blocco_04_bevande.json', 'data/domains/horeca_espresso_groups.json',
    ...['cimbali', 'faema', 'victoria_arduino', 'rancilio', 'egro'].map((n) => `vocabolario/fault_codes/${n}.json`)]
    .map(englishPath);
  for (const rel of espresso) {
    await t.test(rel, () => {
      for (const [where, text] of texts(readContent(rel))) assert.doesNotMatch(text, /deliver/i, where);
    });
  }
});

// A troubleshooting-tree step becomes a check whose expected reading is its
// option labels joined by " / ", as the engine builds it.
function* treeReadings(rel) {
  for (const fault of readContent(rel)) {
    for (const node of fault.troubleshooting_tree ?? []) {
      const labels = (node.options ?? []).map((option) => option.label);
      if (labels.length) yield [`${fault.fault_id} ${node.node_id}`, labels.join(' / ')];
    }
  }
}

function* blockReadings(rel) {
  for (const [where, check] of checks(rel)) yield [where, check.valore_atteso ?? ''];
}

test('expected readings never point only to the rating plate or a table', async (t) => {
  // "Per the plate" alone gives nothing to compare a reading with; a typical
  // value with its unit goes next to the reference.
  const reference = {
    it: /targa|tabella|manuale|nominale|prescritt/i,
    en: /\b(rating plate|rated|plate|table|manual|specified)\b/i,
  };
  const cases = [
    ['it', BLOCKS, blockReadings],
    ['en', BLOCKS.map(englishPath), blockReadings],
    ['it', DOMAINS, treeReadings],
    ['en', DOMAINS.map(englishPath), treeReadings],
  ];
  for (const [lang, files, readings] of cases) {
    for (const rel of files) {
      await t.test(`${lang} ${rel}`, () => {
        for (const [where, expected] of readings(rel)) {
          if (reference[lang].test(expected)) assert.match(expected, /\d/, `${where}: ${expected}`);
        }
      });
    }
  }
});

test('the built-in hypotheses re-arm the main gas valve only after closed taps and a tightness test', () => {
  const cases = [
    [FAULT_TREE_STATICO, /riarm\w*\s+(l')?(elettro)?valvola gas/i, /rubinett/i, /prova di tenuta/i],
    [FAULT_TREE_STATICO_EN, /reset\w*\s+the\s+main\s+gas/i, /\btaps?\b/i, /tightness test/i],
  ];
  for (const [table, rearm, taps, tightness] of cases) {
    let seen = 0;
    for (const [where, text] of texts(table)) {
      if (!rearm.test(text)) continue;
      seen += 1;
      assert.match(text, taps, where);
      assert.match(text, tightness, where);
    }
    assert.ok(seen > 0, 'the gas interlock hypothesis is still there');
  }
});

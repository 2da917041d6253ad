// The two translation layers share the page: a pass of the keyed and exact
// tables, and the overlay's runs. Whatever one writes, the other may reword,
// and the page only settles if no chain of rewordings ever comes back to a
// text it already passed. Checked over every text either layer knows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { EXACT_TEXT_TRANSLATIONS } from '../../src/frame/exact-texts.js';
import { localizeLooseText, t } from '../../src/frame/i18n.js';
import { buildOverlayDictionaries, translateOverlayText } from '../../src/frame/i18n-overlay/dictionary.js';
import { OVERLAY_PAIRS } from '../../src/frame/i18n-overlay/pairs.js';
import { TEXT_PATTERNS } from '../../src/frame/text-patterns.js';
import { UI_STRINGS } from '../../src/frame/ui-strings.js';

const LANGS = ['it', 'en'];
const DICTIONARIES = buildOverlayDictionaries();

function knownTexts() {
  const texts = new Set();
  for (const [key, row] of Object.entries(EXACT_TEXT_TRANSLATIONS)) [key, row.it, row.en].forEach((s) => texts.add(s));
  for (const pair of OVERLAY_PAIRS) pair.forEach((s) => texts.add(s));
  for (const row of Object.values(UI_STRINGS)) [row.it, row.en].forEach((s) => texts.add(s));
  for (const row of TEXT_PATTERNS) {
    for (const form of Object.values(row)) {
      ['1', '12'].forEach((n) => texts.add(form.replaceAll('{N}', n).replaceAll('{V}', 'Rational 3 s')));
    }
  }
  return [...texts];
}

// Every text one step of either layer turns `text` into.
function rewrites(text, lang) {
  const next = [localizeLooseText(text, lang), translateOverlayText(text, DICTIONARIES[lang]) ?? text];
  return [...new Set(next.filter((s) => s !== text))];
}

// A chain of rewordings that leads back to a text already on it, if any.
function findCycle(start, lang) {
  const done = new Set();
  const path = [];
  const onPath = new Set();
  const visit = (text) => {
    if (onPath.has(text)) return [...path.slice(path.indexOf(text)), text];
    if (done.has(text)) return null;
    path.push(text);
    onPath.add(text);
    for (const next of rewrites(text, lang)) {
      const cycle = visit(next);
      if (cycle) return cycle;
    }
    path.pop();
    onPath.delete(text);
    done.add(text);
    return null;
  };
  return visit(start);
}

// The layers taking turns, in the order given, until neither changes a thing.
function settle(text, layers) {
  let current = text;
  for (let steps = 0; steps < 20; steps += 1) {
    const next = layers.reduce((value, layer) => layer(value), current);
    if (next === current) return current;
    current = next;
  }
  throw new Error(`"${text}" never settles`);
}

test('no chain of rewordings by the two layers returns to a text it passed', () => {
  const texts = knownTexts();
  for (const lang of LANGS) {
    for (const text of texts) {
      const cycle = findCycle(text, lang);
      assert.equal(cycle, null, `${lang}: ${cycle?.join(' → ')}`);
    }
  }
});

test('the layers taking turns come to rest on a text neither rewords, whichever starts', () => {
  for (const lang of LANGS) {
    const main = (s) => localizeLooseText(s, lang);
    const overlay = (s) => translateOverlayText(s, DICTIONARIES[lang]) ?? s;
    for (const text of knownTexts()) {
      for (const order of [[main, overlay], [overlay, main]]) {
        const rest = settle(text, order);
        assert.equal(main(rest), rest);
        assert.equal(overlay(rest), rest);
      }
    }
  }
});

// A keyed element gets its text on every pass, and the same pass then
// reads its text node like any other: the two must agree.
test('the text of a keyed element is left alone by the exact table and the patterns', () => {
  for (const lang of LANGS) {
    for (const key of Object.keys(UI_STRINGS)) {
      for (const suffix of ['', ' →']) {
        const text = t(key, lang) + suffix;
        assert.equal(localizeLooseText(text, lang), text, `${key} in ${lang}`);
      }
    }
  }
});

// The shipped diagram index and drawings: the index parses into sixteen
// entries with unique ids and the fields the viewer and the proposals read;
// every drawing exists, is well-formed SVG of 640 × 360 units, and holds
// nothing that could run or reach outside the file.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { parseSchemaIndex } from '../../src/reference/diagrams/schema-index.js';
import { viewBoxSize } from '../../src/reference/diagrams/zoom-math.js';

const DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../content/assets/schemas');
const RAW = JSON.parse(readFileSync(path.join(DIR, 'index.json'), 'utf8'));
const DOMAINS = new Set(readdirSync(path.resolve(DIR, '../../data/domains'))
  .filter((name) => name.endsWith('.json')).map((name) => name.replace(/\.json$/, '')));
const BLOCKS = new Set(['blocco_01', 'blocco_02', 'blocco_03', 'blocco_04', 'blocco_05']);

// A small XML reader: enough to prove a drawing well-formed (tags balanced
// and nested, attributes quoted and not repeated, entities known) and to
// list its elements with their attributes and its text.
const NAME = '[A-Za-z_][\\w.:-]*';
const ATTRIBUTE = new RegExp(`\\s+(${NAME})\\s*=\\s*("[^"<]*"|'[^'<]*')`, 'gy');
const ENTITY = /&(?!(?:amp|lt|gt|quot|apos|#\d+|#x[0-9a-fA-F]+);)/;

function readXml(text) {
  const elements = [];
  const texts = [];
  const open = [];
  let i = 0;
  const fail = (why) => {
    throw new Error(`${why} at ${text.slice(0, i).split('\n').length}:${i}`);
  };
  if (text.startsWith('<?xml')) i = text.indexOf('?>') + 2;
  while (i < text.length) {
    const lt = text.indexOf('<', i);
    const chunk = text.slice(i, lt < 0 ? text.length : lt);
    if (ENTITY.test(chunk)) fail('bare &');
    if (chunk.includes('>')) fail('bare >');
    if (chunk.trim()) {
      if (!open.length) fail('text outside the root');
      texts.push(chunk);
    }
    if (lt < 0) break;
    i = lt;
    if (text.startsWith('<!--', i)) {
      const end = text.indexOf('-->', i + 4);
      if (end < 0) fail('open comment');
      if (text.slice(i + 4, end).includes('--')) fail('-- inside a comment');
      i = end + 3;
    } else if (text.startsWith('<![CDATA[', i) || text.startsWith('<!', i) || text.startsWith('<?', i)) {
      fail('markup declaration, CDATA or processing instruction');
    } else if (text.startsWith('</', i)) {
      const m = new RegExp(`</(${NAME})\\s*>`, 'y');
      m.lastIndex = i;
      const found = m.exec(text);
      if (!found) fail('bad closing tag');
      if (open.pop() !== found[1]) fail(`</${found[1]}> closes another element`);
      i = m.lastIndex;
    } else {
      const m = new RegExp(`<(${NAME})`, 'y');
      m.lastIndex = i;
      const found = m.exec(text);
      if (!found) fail('bad tag');
      if (!open.length && elements.length) fail('second root');
      const attributes = {};
      ATTRIBUTE.lastIndex = m.lastIndex;
      let a;
      let end = m.lastIndex;
      while ((a = ATTRIBUTE.exec(text))) {
        if (a[1] in attributes) fail(`repeated attribute ${a[1]}`);
        if (ENTITY.test(a[2])) fail('bare & in an attribute');
        attributes[a[1]] = a[2].slice(1, -1);
        end = ATTRIBUTE.lastIndex;
      }
      const close = /\s*(\/?)>/y;
      close.lastIndex = end;
      const c = close.exec(text);
      if (!c) fail(`unfinished <${found[1]}>`);
      elements.push({ name: found[1], attributes });
      if (!c[1]) open.push(found[1]);
      i = close.lastIndex;
    }
  }
  if (open.length) fail(`unclosed <${open.at(-1)}>`);
  if (!elements.length) fail('no root element');
  return { elements, texts };
}

test('the XML reader used below tells well-formed drawings from broken ones', () => {
  const ok = '<svg xmlns="http://www.w3.org/2000/svg"><g a="1"><text>A &amp; B</text></g><!-- x --></svg>';
  assert.equal(readXml(ok).elements.length, 3);
  for (const broken of [
    '<svg><g></svg>', '<svg><text>A & B</text></svg>', '<svg a="1" a="2"/>', '<svg a=1/>',
    '<svg></svg><svg></svg>', '<svg><text>x</svg>', '<svg>', '<!DOCTYPE svg><svg/>', '<svg><![CDATA[x]]></svg>',
  ]) {
    assert.throws(() => readXml(broken), undefined, broken);
  }
});

test('the index: sixteen entries, unique ids, titles in both languages, known domains and blocks', () => {
  assert.ok(Array.isArray(RAW));
  const entries = parseSchemaIndex(RAW);
  assert.equal(RAW.length, 16);
  assert.equal(entries.length, 16, 'every entry is usable as it is');
  assert.equal(new Set(entries.map((e) => e.id)).size, 16, 'ids are unique');
  assert.equal(new Set(entries.map((e) => e.file)).size, 16, 'each entry has its own drawing');
  for (const entry of RAW) {
    assert.equal(entry.file, `${entry.id}.svg`, entry.id);
    assert.ok(entry.titolo && entry.titolo_en && entry.titolo !== entry.titolo_en, `${entry.id}: both titles`);
    assert.ok(entry.keywords.length >= 5, `${entry.id}: keywords`);
    assert.ok(Array.isArray(entry.aliases), `${entry.id}: aliases`);
    assert.ok(entry.domini.length && entry.domini.every((d) => DOMAINS.has(d)), `${entry.id}: domains ${entry.domini}`);
    assert.ok(entry.blocchi.length && entry.blocchi.every((b) => BLOCKS.has(b)), `${entry.id}: blocks ${entry.blocchi}`);
    for (const word of entry.keywords) assert.equal(word, word.trim().toLowerCase(), `${entry.id}: keyword "${word}"`);
  }
  assert.deepEqual(RAW.map((e) => e.id).slice(0, 3), ['circuito_gas_termocoppia', 'circuito_frigo_base', 'schema_lavastoviglie']);
});

test('no file in the diagrams folder is left out of the index', () => {
  const files = readdirSync(DIR).filter((name) => name !== 'index.json').sort();
  assert.deepEqual(files, RAW.map((e) => e.file).sort());
});

const EVENT_ATTRIBUTE = /^on/i;
const FORBIDDEN_ELEMENTS = new Set(['script', 'foreignObject', 'iframe', 'object', 'embed', 'audio', 'video', 'image', 'feImage']);

for (const entry of RAW) {
  test(`drawing ${entry.file}: well-formed, 640 × 360, self-contained, titled and labelled`, () => {
    const text = readFileSync(path.join(DIR, entry.file), 'utf8');
    const { elements, texts } = readXml(text);
    const [root] = elements;
    assert.equal(root.name, 'svg');
    assert.equal(root.attributes.xmlns, 'http://www.w3.org/2000/svg');
    assert.equal(root.attributes.viewBox, '0 0 640 360');
    assert.deepEqual(viewBoxSize(root.attributes.viewBox), { width: 640, height: 360 });
    const ids = new Set();
    for (const { name, attributes } of elements) {
      assert.ok(!FORBIDDEN_ELEMENTS.has(name), `<${name}>`);
      for (const [attr, value] of Object.entries(attributes)) {
        assert.ok(!EVENT_ATTRIBUTE.test(attr), `event handler ${attr} on <${name}>`);
        if (/href$/i.test(attr)) assert.match(value, /^#/, `${attr}="${value}" leaves the file`);
        for (const [, ref] of value.matchAll(/url\(\s*['"]?([^'")]*)/g)) assert.match(ref, /^#/, `url(${ref}) leaves the file`);
        if (attr === 'id') {
          assert.ok(!ids.has(value), `id ${value} repeated`);
          ids.add(value);
        }
      }
    }
    // References inside the file point at ids it defines.
    for (const [, ref] of text.matchAll(/url\(#([^)]+)\)/g)) assert.ok(ids.has(ref), `url(#${ref}) has no target`);
    // Style text: no imports, no outside addresses.
    assert.doesNotMatch(text, /@import|javascript:|https?:\/\/(?!www\.w3\.org\/2000\/svg")/i);
    // Dark background, the title line, labels and the field advice.
    assert.ok(elements.some((e) => e.name === 'rect' && e.attributes.width === '640' && e.attributes.height === '360'
      && /^#[0-3][0-9a-f][0-3][0-9a-f][0-3][0-9a-f]$/i.test(e.attributes.fill)), 'a dark full-size background');
    const visible = texts.map((t) => t.replace(/&amp;/g, '&').trim());
    assert.ok(visible.some((t) => /^SCHEMA [—-] /.test(t)), 'the title line');
    assert.ok(visible.length >= 12, `labelled components (${visible.length} texts)`);
    const advice = elements.filter((e) => e.name === 'text' && /\badv\b/.test(e.attributes.class ?? ''));
    assert.ok(advice.length >= 1 && advice.length <= 3, 'one to three lines of field advice');
    assert.ok(advice.every((e) => Number(e.attributes.y) >= 300), 'the advice sits at the bottom');
    // Nothing written outside the drawing's box.
    for (const e of elements.filter((el) => el.name === 'text' && 'x' in el.attributes)) {
      const x = Number(e.attributes.x);
      const y = Number(e.attributes.y);
      assert.ok(x >= 0 && x <= 640 && y >= 0 && y <= 360, `text at ${x},${y}`);
    }
  });
}

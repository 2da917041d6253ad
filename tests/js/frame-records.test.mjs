import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { compactObject } from '../../src/frame/records.js';
import { createUuid, sanitizeTag } from '../../src/frame/identifiers.js';
import { escapeHtml } from '../../src/frame/escape.js';

describe('compactObject', () => {
  test('a record holding only a record with an empty list becomes empty', () => {
    assert.deepEqual(compactObject({ a: { b: [] } }), {});
  });

  test('removes empty members, keeps zero, false and list elements', () => {
    const when = new Date(0);
    const obj = {
      text: '', none: null, missing: undefined, list: [], nested: { x: '', y: { z: null } },
      zero: 0, no: false, items: ['', null], keep: 'k', deep: { a: 1, b: '' }, when,
    };
    const result = compactObject(obj);
    assert.equal(result, obj, 'compacts in place and returns the same record');
    assert.deepEqual(result, { zero: 0, no: false, items: ['', null], keep: 'k', deep: { a: 1 }, when });
  });

  test('non-records are returned as they are', () => {
    assert.equal(compactObject(null), null);
    assert.deepEqual(compactObject([1, '']), [1, '']);
  });
});

test('sanitizeTag', async (t) => {
  const cases = [
    ['Pompa di Scarico', 'pompa_di_scarico'],
    ['  --Caffè++ Espresso--  ', 'caffe_espresso'],
    ['#R404A+', 'r404a'],
    ['', ''],
    [null, ''],
    ['a'.repeat(50), 'a'.repeat(40)],
  ];
  for (const [input, expected] of cases) {
    await t.test(JSON.stringify(input), () => assert.equal(sanitizeTag(input), expected));
  }
});

describe('createUuid', () => {
  test('uses the platform UUID when there is one', () => {
    assert.match(createUuid(), /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  test('the fallback is 36 characters starting with the time', () => {
    const before = Date.now();
    const ids = [createUuid({}), createUuid({ randomUUID: null }), createUuid({})];
    for (const id of ids) {
      assert.equal(id.length, 36);
      assert.ok(Number(id.split('-')[0]) >= before);
    }
    assert.notEqual(ids[0], ids[2]);
  });
});

test('escapeHtml makes text and attribute values inert', () => {
  assert.equal(escapeHtml(`<img src=x onerror="a('b')">&`), '&lt;img src=x onerror=&quot;a(&#39;b&#39;)&quot;&gt;&amp;');
  assert.equal(escapeHtml(null), '');
  assert.equal(escapeHtml(12), '12');
});

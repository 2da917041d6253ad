import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { resolveAppApiUrl, resolveAppAssetUrl } from '../../src/base/urls.js';

const SITE = 'https://kalvira.example';

describe('resolveAppApiUrl', () => {
  test('with a configured public site', async (t) => {
    const cases = [
      ['api/feedback.php', `${SITE}/app/kvr-d9e4c1/api/feedback.php`],
      ['/api/feedback.php', `${SITE}/app/kvr-d9e4c1/api/feedback.php`],
      ['  api/ai.php  ', `${SITE}/app/kvr-d9e4c1/api/ai.php`],
      ['./api/ai.php', `${SITE}/app/kvr-d9e4c1/api/ai.php`],
      ['./x', `${SITE}/app/kvr-d9e4c1/x`],
      ['', `${SITE}/app/kvr-d9e4c1/api/`],
      [undefined, `${SITE}/app/kvr-d9e4c1/api/`],
      ['https://ingest.example/cases', 'https://ingest.example/cases'],
      ['HTTP://ingest.example/cases', 'HTTP://ingest.example/cases'],
      ['//cdn.example/x.json', '//cdn.example/x.json'],
    ];
    for (const [path, expected] of cases) {
      await t.test(String(path), () => assert.equal(resolveAppApiUrl(path, SITE), expected));
    }
  });

  test('a trailing slash on the site address does not double the separator', () => {
    assert.equal(resolveAppApiUrl('api/ai.php', `${SITE}/`), `${SITE}/app/kvr-d9e4c1/api/ai.php`);
  });

  test('without a site address or a page origin the path below the base is returned', () => {
    assert.equal(resolveAppApiUrl('/api/ai.php', ''), '/app/kvr-d9e4c1/api/ai.php');
    assert.equal(resolveAppApiUrl('', ''), '/app/kvr-d9e4c1/api/');
  });
});

describe('resolveAppAssetUrl', () => {
  const PAGE = 'http://127.0.0.1:9000/app/kvr-d9e4c1/index.html';
  test('cases', async (t) => {
    const cases = [
      ['data/core/map.json', 'http://127.0.0.1:9000/app/kvr-d9e4c1/data/core/map.json'],
      ['./vocabolario/blocco_01.json', 'http://127.0.0.1:9000/app/kvr-d9e4c1/vocabolario/blocco_01.json'],
      ['  assets/schemas/a.svg ', 'http://127.0.0.1:9000/app/kvr-d9e4c1/assets/schemas/a.svg'],
      ['', PAGE],
      ['   ', PAGE],
      ['data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
      ['https://example.org/x', 'https://example.org/x'],
    ];
    for (const [path, expected] of cases) {
      await t.test(JSON.stringify(path), () => assert.equal(resolveAppAssetUrl(path, PAGE), expected));
    }
  });

  test('by default a page in a folder of its own resolves against its base, the application root', () => {
    const saved = Object.getOwnPropertyDescriptor(globalThis, 'document');
    globalThis.document = { baseURI: 'http://127.0.0.1:9000/app/kvr-d9e4c1/' };
    try {
      assert.equal(resolveAppAssetUrl('assets/lib/zxing/barcode-reader.js'), 'http://127.0.0.1:9000/app/kvr-d9e4c1/assets/lib/zxing/barcode-reader.js');
    } finally {
      if (saved) Object.defineProperty(globalThis, 'document', saved);
      else delete globalThis.document;
    }
  });
});

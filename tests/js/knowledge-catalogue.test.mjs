import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';
import { buildCatalogue, MAX_MODEL_LENGTH } from '../../src/knowledge/catalogue-build.js';
import { dropEarlyReads, keepEarlyReadsFor, startEarlyReads, takeEarlyRead } from '../../src/knowledge/early-reads.js';
import { clearVocabolarioCache, fetchVocabolario } from '../../src/knowledge/vocabolario.js';
import { knowledgeState } from '../../src/knowledge/state.js';

const entry = (overrides = {}) => ({
  id: 'H01_COT_001',
  costruttori_applicabili: ['Rational', 'Unox'],
  elemento: { nome: 'Forno combinato - sonda temperatura camera', sinonimi: ['sonda camera'] },
  fault_codes: ['E01_SONDA_CAMERA'],
  ...overrides,
});

describe('catalogue build', () => {
  test('models: the element name up to the em dash, at most 56 characters', () => {
    const long = 'x'.repeat(MAX_MODEL_LENGTH + 1);
    const exact = 'y'.repeat(MAX_MODEL_LENGTH);
    const { catalogoContext } = buildCatalogue({
      blocks: [[
        entry(),
        entry({ elemento: { nome: 'Generatore di vapore — caldaia combi', sinonimi: [] } }),
        entry({ elemento: { nome: long, sinonimi: [] } }),
        entry({ elemento: { nome: exact, sinonimi: [] }, costruttori_applicabili: ['Lainox'] }),
      ]],
    });
    const models = catalogoContext.allModels;
    assert.ok(models.includes('Forno combinato - sonda temperatura camera'));
    assert.ok(models.includes('Generatore di vapore'));
    assert.ok(models.includes(exact));
    assert.ok(!models.includes(long));
    assert.ok(catalogoContext.allComponents.includes(long), 'a long name is still a component');
    assert.deepEqual([...catalogoContext.modelsByBrand.get('lainox')], [exact]);
    assert.ok(catalogoContext.modelsByBrand.get('rational').has('Generatore di vapore'));
  });

  test('code rows: catalogue rows, then map mappings, then domain mappings', () => {
    const { catalogoContext } = buildCatalogue({
      blocks: [],
      catalogues: [
        [{ costruttore: 'Rational', famiglia: 'iCombi', codice: 'Service 11' }, { costruttore: 'Rational', codice: '' }],
        'not an array',
        [{ costruttore: 'Hobart', modello: 'AM', codice: 'E0' }],
      ],
      map: [{ manufacturers_mapping: { RATIONAL: { code: 'Service 11', description: 'Level electrode' } } },
        { manufacturers_mapping: {} }],
      datasets: [[{ domain: 'WATER_STEAM_SYSTEM', manufacturers_mapping: { EGRO: { code: 'W32', name: 'Fill' } } }]],
    });
    assert.deepEqual(catalogoContext.faultCodeEntries, [
      { code: 'Service 11', brand: 'Rational', model: 'iCombi' },
      { code: 'E0', brand: 'Hobart', model: 'AM' },
      { code: 'Service 11', brand: 'RATIONAL', model: '' },
      { code: 'W32', brand: 'EGRO', model: 'Fill' },
    ]);
    // Names differing only in case stay apart; sorting ignores case.
    const { manufacturers } = catalogoContext;
    assert.ok(manufacturers.includes('Rational') && manufacturers.includes('RATIONAL'));
    assert.ok(manufacturers.indexOf('EGRO') < manufacturers.indexOf('Hobart'));
    assert.ok(catalogoContext.allComponents.includes('elettrovalvola carico acqua'), 'domain hints are components');
  });

  test('machines: installed brands and component ids come from their components', () => {
    const { assetCatalog } = buildCatalogue({
      machines: [
        { id: 'm2', asset_code: 'KIT-B', name: 'Forno', component_ids: [], _installedBrands: ['Stale'], tags: ['horeca'] },
        { id: 'm1', asset_code: 'BAR-A', name: 'Espresso', component_ids: ['c9'], _installedBrands: [] },
      ],
      components: [
        { id: 'c2', machine_id: 'm2', label: 'Valvola gas', costruttore: 'Rational', quick_access_rank: 2 },
        { id: 'c1', machine_id: 'm2', label: '', component_type: 'Elettrovalvola', costruttore: 'Rational', quick_access_rank: 1 },
        { id: 'c3', machine_id: 'm2', label: 'Tubo', costruttore: 'Winterhalter' },
        { id: 'c9', machine_id: 'ghost', label: 'Orfano', costruttore: 'Nobody' },
      ],
    });
    const oven = assetCatalog.machineById.get('m2');
    assert.deepEqual(oven.component_ids, ['c1', 'c2', 'c3']);
    assert.deepEqual(oven._installedBrands, ['Rational', 'Winterhalter']);
    assert.equal(assetCatalog.componentById.get('c1').quick_label, 'Elettrovalvola');
    assert.deepEqual(assetCatalog.machineById.get('m1').component_ids, ['c9'], 'a listed id set is kept');
    assert.deepEqual(assetCatalog.machines.map((m) => m.id), ['m1', 'm2']);
    assert.deepEqual(assetCatalog.machineCodes, ['BAR-A', 'KIT-B']);
    assert.equal(oven._assetKey, 'kit b');
    assert.match(oven._searchText, /horeca/);
    // The orphan is indexed under its own machine id and belongs to no machine.
    assert.deepEqual(assetCatalog.componentsByMachine.get('ghost').map((c) => c.id), ['c9']);
    assert.ok(![...assetCatalog.machineById.values()].some((m) => m._installedBrands.includes('Nobody')));
  });

  // The lists are sorted when first read, not during the build: whoever
  // reads them, copies them or replaces them must see ordinary lists.
  test('the published lists read, copy and replace as plain sorted lists', async (t) => {
    const build = () => buildCatalogue({
      catalogues: [[
        { costruttore: 'zanussi', codice: 'E9' }, { costruttore: 'Élite', codice: 'A1' },
        { costruttore: 'abbattitori srl', codice: 'b2' }, { costruttore: 'zanussi', codice: 'E9' },
      ]],
      machines: [{ id: 'm1', asset_code: 'kit-b' }, { id: 'm2', name: 'Bar' }, { id: 'm3', asset_code: 'KIT-A' }],
    });
    const cases = [
      ['read', (ctx) => ctx.faultCodes, ['A1', 'b2', 'E9']],
      ['JSON', (ctx) => JSON.parse(JSON.stringify(ctx)).faultCodes, ['A1', 'b2', 'E9']],
      ['spread copy', (ctx) => ({ ...ctx }).faultCodes, ['A1', 'b2', 'E9']],
      ['replaced before any read', (ctx) => { ctx.faultCodes = ['Z']; return ctx.faultCodes; }, ['Z']],
      ['replaced after a read', (ctx) => { ctx.faultCodes.at(0); ctx.faultCodes = ['Z']; return ctx.faultCodes; }, ['Z']],
      ['the same list on every read', (ctx) => [ctx.faultCodes === ctx.faultCodes], [true]],
    ];
    for (const [name, read, expected] of cases) {
      await t.test(name, () => assert.deepEqual(read(build().catalogoContext), expected));
    }
    const { catalogoContext, assetCatalog } = build();
    assert.deepEqual(Object.keys(catalogoContext),
      ['manufacturers', 'allModels', 'faultCodes', 'allComponents', 'faultCodeEntries', 'modelsByBrand']);
    assert.ok(catalogoContext.manufacturers.indexOf('abbattitori srl') < catalogoContext.manufacturers.indexOf('Élite'));
    assert.deepEqual(assetCatalog.machines.map((m) => m.id), ['m2', 'm3', 'm1']);
    assert.deepEqual(assetCatalog.machineCodes, ['KIT-A', 'kit-b']);
  });
});

describe('knowledge-base file reader', () => {
  beforeEach(() => clearVocabolarioCache());

  function fakeFetch(files) {
    const asked = [];
    const fetchImpl = async (url) => {
      asked.push(url);
      const path = url.replace('/app/kvr-d9e4c1/', '');
      if (!(path in files)) return { ok: false, status: 404, json: async () => { throw new Error('no'); } };
      const body = files[path];
      return { ok: true, status: 200, json: async () => (body instanceof Error ? Promise.reject(body) : body) };
    };
    return { fetchImpl, asked };
  }

  test('English file present: cached under the English path', async () => {
    const { fetchImpl, asked } = fakeFetch({ 'vocabolario/en/blocco_01_cottura.json': ['en'] });
    assert.deepEqual(await fetchVocabolario('vocabolario/blocco_01_cottura.json', { fetchImpl, lang: 'en' }), ['en']);
    assert.deepEqual([...knowledgeState.vocabolarioCache.keys()], ['vocabolario/en/blocco_01_cottura.json']);
    await fetchVocabolario('vocabolario/blocco_01_cottura.json', { fetchImpl, lang: 'en' });
    assert.equal(asked.length, 1, 'the second read comes from the cache');
  });

  const fallbacks = [
    ['missing English catalogue → Italian rows under the English key', 'en', 'vocabolario/fault_codes/rational.json',
      { 'vocabolario/fault_codes/rational.json': ['it'] }, ['it'], 'vocabolario/en/fault_codes/rational.json'],
    ['unparsable English file → Italian rows', 'en', 'vocabolario/blocco_02_refrigerazione.json',
      { 'vocabolario/en/blocco_02_refrigerazione.json': new Error('bad json'), 'vocabolario/blocco_02_refrigerazione.json': ['it'] },
      ['it'], 'vocabolario/en/blocco_02_refrigerazione.json'],
    ['missing Italian dataset → English dataset under the Italian key', 'it', 'data/domains/en/horeca_water_steam.json',
      { 'data/domains/en/horeca_water_steam.json': ['en'] }, ['en'], 'data/domains/horeca_water_steam.json'],
    ['shared files resolve alike in English', 'en', 'data/core/map.json', { 'data/core/map.json': [] }, [], 'data/core/map.json'],
  ];
  for (const [name, lang, path, files, expected, key] of fallbacks) {
    test(name, async () => {
      const { fetchImpl } = fakeFetch(files);
      assert.deepEqual(await fetchVocabolario(path, { fetchImpl, lang }), expected);
      assert.deepEqual([...knowledgeState.vocabolarioCache.keys()], [key]);
    });
  }

  test('callers asking while a read is under way share that read', async () => {
    const { fetchImpl, asked } = fakeFetch({ 'data/core/map.json': [{ fault_id: 'STD-HORECA-001' }] });
    const [a, b] = await Promise.all([
      fetchVocabolario('data/core/map.json', { fetchImpl, lang: 'it' }),
      fetchVocabolario('data/core/map.json', { fetchImpl, lang: 'it' }),
    ]);
    assert.equal(a, b);
    assert.equal(asked.length, 1);
  });

  describe('reads started by the first script of the page', () => {
    afterEach(() => dropEarlyReads());

    const respond = (body) => Promise.resolve({ ok: true, status: 200, json: async () => body });

    test('are taken over once, by address, instead of being fetched again', async () => {
      const { fetchImpl, asked } = fakeFetch({ 'data/core/map.json': ['fetched'] });
      startEarlyReads([{ url: '/app/kvr-d9e4c1/data/core/map.json' }], () => respond(['early']));
      assert.deepEqual(await fetchVocabolario('data/core/map.json', { fetchImpl, lang: 'it' }), ['early']);
      assert.deepEqual(asked, []);
      assert.equal(takeEarlyRead('/app/kvr-d9e4c1/data/core/map.json'), null, 'a response body is read only once');
    });

    test('a failed early read counts like a failed fetch: the path as written is tried next', async () => {
      const { fetchImpl, asked } = fakeFetch({ 'vocabolario/fault_codes/unox.json': ['it'] });
      startEarlyReads([{ url: '/app/kvr-d9e4c1/vocabolario/en/fault_codes/unox.json', lang: 'en' }], () => Promise.reject(new TypeError('offline')));
      assert.deepEqual(await fetchVocabolario('vocabolario/fault_codes/unox.json', { fetchImpl, lang: 'en' }), ['it']);
      assert.deepEqual(asked, ['/app/kvr-d9e4c1/vocabolario/fault_codes/unox.json']);
    });

    test('an early read of another language is left alone', async () => {
      const { fetchImpl, asked } = fakeFetch({ 'vocabolario/en/blocco_01_cottura.json': ['en'] });
      startEarlyReads([{ url: '/app/kvr-d9e4c1/vocabolario/blocco_01_cottura.json', lang: 'it' }], () => respond(['it']));
      assert.deepEqual(await fetchVocabolario('vocabolario/blocco_01_cottura.json', { fetchImpl, lang: 'en' }), ['en']);
      assert.equal(asked.length, 1);
    });

    // The first script guesses the language; the page settles on it later.
    // Reads that are no use any more must stop taking the asset pipe, and
    // a read already taken must never be cut off.
    test('reads nobody needs are cancelled, taken ones never', () => {
      const signals = new Map();
      const fetchImpl = (url, { signal }) => { signals.set(url, signal); return respond([url]); };
      // [case, language the page settles on, reads still there after it has settled]
      const cases = [
        ['the page settles on the guessed language', 'it', ['/it/b.json', '/shared.json']],
        ['the stored choice differs from the guess', 'en', ['/shared.json']],
      ];
      for (const [name, settled, kept] of cases) {
        signals.clear();
        startEarlyReads([
          { url: '/it/a.json', lang: 'it' }, { url: '/it/b.json', lang: 'it' }, { url: '/shared.json', lang: null },
        ], fetchImpl);
        takeEarlyRead('/it/a.json');
        keepEarlyReadsFor(settled);
        const live = [...signals].filter(([, signal]) => !signal.aborted).map(([url]) => url);
        assert.deepEqual(live, ['/it/a.json', ...kept], name);
        assert.equal(takeEarlyRead('/shared.json') !== null, true, `${name}: a file of every language is kept`);
        dropEarlyReads();
        assert.equal(signals.get('/it/a.json').aborted, false, `${name}: a taken read`);
        assert.equal(signals.get('/it/b.json').aborted, true, `${name}: an untaken read at the end of start-up`);
      }
    });

    // The first script learns the stored choice while the page script is
    // still arriving, and starts over in it: only what differs is read again.
    test('reads started again in another language join the reads under way', async () => {
      const asked = [];
      const fetchImpl = (url) => { asked.push(url); return respond([url]); };
      startEarlyReads([{ url: '/it/a.json', lang: 'it' }, { url: '/shared.json', lang: null }], fetchImpl);
      keepEarlyReadsFor('en');
      startEarlyReads([{ url: '/en/a.json', lang: 'en' }, { url: '/shared.json', lang: null }], fetchImpl);
      assert.deepEqual(asked, ['/it/a.json', '/shared.json', '/en/a.json']);
      assert.equal(takeEarlyRead('/it/a.json'), null);
      assert.deepEqual(await (await takeEarlyRead('/en/a.json')).json(), ['/en/a.json']);
      assert.deepEqual(await (await takeEarlyRead('/shared.json')).json(), ['/shared.json']);
    });
  });

  test('both paths failing: null, nothing cached, a later call tries again', async () => {
    const files = {};
    const { fetchImpl, asked } = fakeFetch(files);
    assert.equal(await fetchVocabolario('vocabolario/blocco_03_lavaggio.json', { fetchImpl, lang: 'en' }), null);
    assert.equal(knowledgeState.vocabolarioCache.size, 0);
    files['vocabolario/en/blocco_03_lavaggio.json'] = ['late'];
    assert.deepEqual(await fetchVocabolario('vocabolario/blocco_03_lavaggio.json', { fetchImpl, lang: 'en' }), ['late']);
    assert.equal(asked.length, 3);
  });
});

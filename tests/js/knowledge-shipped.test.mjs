// The catalogue and the code lookups built from the files we ship, in both
// languages: the counts other screens rely on and the lookups a technician
// gets for the codes most often typed.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  findBestFaultCodeMatch, findCanonicalMatch, findMapFaultMatch, searchFaultCodeCatalog,
} from '../../src/engine/ranking/fault-codes.js';
import { DOMAIN_DATASETS, FAULT_MAP_PATH } from '../../src/knowledge/files.js';
import { shippedCatalogue, shippedReader } from './kb-fixture.mjs';

for (const lang of ['it', 'en']) {
  describe(`shipped knowledge base (${lang})`, () => {
    const { catalogoContext, assetCatalog } = shippedCatalogue(lang);
    const readCached = shippedReader(lang);
    const readFile = async (p) => readCached(p);

    test('code rows: 81 catalogue, 59 map, 56 domain, in that order', () => {
      const rows = catalogoContext.faultCodeEntries;
      assert.equal(rows.length, 196);
      const catalogueBrands = new Set(rows.slice(0, 81).map((r) => r.brand));
      assert.deepEqual([...catalogueBrands], ['Rational', 'Winterhalter', 'La Cimbali', 'Scotsman',
        'Electrolux Professional', 'Unox', 'Hobart', 'Irinox']);
      const mappings = (faults) => faults.flatMap((f) => Object.entries(f.manufacturers_mapping ?? {}))
        .map(([brand, m]) => `${brand} ${m.code}`);
      const asText = (list) => list.map((r) => `${r.brand} ${r.code}`);
      assert.deepEqual(asText(rows.slice(81, 140)), mappings(readCached(FAULT_MAP_PATH)));
      assert.deepEqual(asText(rows.slice(140)), DOMAIN_DATASETS.flatMap((d) => mappings(readCached(d.path))));
      assert.ok(rows.slice(81).every((r) => r.brand === r.brand.toUpperCase()), 'mapping keys are capitals');
    });

    test('suggestion lists', () => {
      const { manufacturers, allModels } = catalogoContext;
      for (const name of ['Rational', 'RATIONAL', 'Cimbali', 'La Cimbali', 'Caleffi']) {
        assert.ok(manufacturers.includes(name), name);
      }
      if (lang === 'it') assert.ok(allModels.includes('Forno combinato - sonda temperatura camera'));
      assert.ok(allModels.every((m) => m.length <= 56));
      assert.ok(catalogoContext.modelsByBrand.get('rational').has('SelfCookingCenter / iCombi Classic'));
    });

    test('machines and their installed brands', () => {
      assert.equal(assetCatalog.machines.length, 6);
      assert.equal(assetCatalog.components.length, 31);
      assert.deepEqual(assetCatalog.machineById.get('mach_oven_001')._installedBrands, ['Rational']);
      assert.equal(assetCatalog.componentsByMachine.get('mach_oven_001')[0].id, 'cmp_oven_001');
    });

    test('catalogue search for typed codes', async () => {
      const codes = async (filters) => (await searchFaultCodeCatalog(filters, { readFile, lang }))
        .map((h) => `${h._brands[0]} ${h.causa.split(' — ')[0]}`);
      assert.deepEqual(await codes({ fault_code: '1' }), [
        'Rational Service 10', 'Rational Service 11', 'Rational Service 12', 'Rational Service 14', 'Rational Service 31',
        'Winterhalter Error 1', 'Winterhalter Error 10', 'Winterhalter Error 13', 'Winterhalter Error 16',
        'Scotsman 1', 'Unox EF1',
      ]);
      assert.deepEqual(await codes({ fault_code: 'Service 11' }), ['Rational Service 11', 'Scotsman 1']);
      assert.deepEqual(await codes({ fault_code: 'E01' }), ['Scotsman 1', 'Hobart E0']);
    });

    test('map recognition and the canonical fast path', () => {
      const cases = [
        [{ fault_code: 'Service 11', costruttore: 'Rational' }, 'STD-HORECA-004', 28, true],
        [{ fault_code: 'E01' }, 'STD-HORECA-004', 22, false],
        [{ fault_code: 'E01', costruttore: 'Unox' }, 'STD-HORECA-004', 16, false],
        [{ fault_code: 'Allarme pompa', costruttore: 'La Cimbali' }, 'STD-HORECA-007', 14, true],
        [{ fault_code: 'Error 6', costruttore: 'Winterhalter' }, 'STD-HORECA-003', 28, true],
      ];
      for (const [filters, faultId, total, canonical] of cases) {
        const match = findMapFaultMatch(filters, { readCached, lang });
        assert.equal(match?.fault_id, faultId, filters.fault_code);
        assert.equal(match._score, total, filters.fault_code);
        assert.equal(!!findCanonicalMatch(filters, match, { readCached, lang }), canonical, filters.fault_code);
      }
      const washing = findMapFaultMatch({ fault_code: 'Error 6', costruttore: 'Winterhalter' }, { readCached, lang });
      const wash001 = readCached(DOMAIN_DATASETS[3].path).find((f) => f.fault_id === 'HORECA-WASH-001');
      assert.equal(washing.causa_probabile, wash001.common_causes[0]);
      assert.equal(washing.azione_immediata, wash001.troubleshooting_tree[0].text);
      const canonical = findCanonicalMatch({ fault_code: 'Service 11', costruttore: 'Rational' }, null, { readCached, lang });
      assert.match(canonical.causa, /^Service 11 — /);
    });

    test('best code row for "Service 11" with Rational is the catalogue row', () => {
      const best = findBestFaultCodeMatch('Service 11', 'Rational', catalogoContext.faultCodeEntries);
      assert.deepEqual([best.brand, best.score], ['Rational', 12]);
    });
  });
}

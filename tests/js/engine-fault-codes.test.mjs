import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  findBestFaultCodeMatch, findCanonicalMatch, findMapFaultMatch, isSameFaultCode, matchesFaultCode, normalizeFaultCode,
  recogniseMapFault,
  searchFaultCodeCatalog, translateMapSeverity, translateMapSymptom,
} from '../../src/engine/ranking/fault-codes.js';
import { DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH } from '../../src/knowledge/files.js';
import { shippedReader } from './kb-fixture.mjs';

describe('code comparison', () => {
  test('normal form', () => {
    const cases = [
      [' e-01 ', 'E01'], ['Service 11', 'SERVICE11'], ['0x1F', '1F'], ['16#1F', '1F'], ['AL 41', 'AL41'],
      ['W20-W49 / W200-W226', 'W20W49/W200W226'], ['- _ . :', ''], [null, ''], ['Allarme pompa', 'ALLARMEPOMPA'],
    ];
    for (const [code, expected] of cases) assert.equal(normalizeFaultCode(code), expected, code);
  });

  test('match scores', () => {
    const cases = [
      [' e-01 ', 'E01', 10], ['Service 11', 'service11', 10], ['0x1F', '1F', 10], ['16#1F', '1F', 10],
      ['E1', 'E12', 8], ['1', 'Service 10', 8], ['F30001', 'P30001', 6], ['F30001', '30001', 8],
      ['AL41', 'AL42', 0], ['E128', 'E129', 0], ['W200', 'W20-W49 / W200-W226', 8],
      ['Allarme pompa', 'Allarme flussimetro / dosatura', 3], ['E01', 'F01', 0], ['--', 'E01', 0],
    ];
    for (const [a, b, expected] of cases) assert.equal(matchesFaultCode(a, b), expected, `${a} ~ ${b}`);
  });

  test('a typed code names a map code only when it is that code, or holds it whole', () => {
    const cases = [
      ['Service 11', 'SERVICE-11', true], ['E-01', 'E01', true], ['1', '1', true], ['P1', 'P1', true],
      ['W200', 'W20-W49 / W200-W226', true], ['Service 25', '25', true], ['F30001', '30001', true],
      // Near misses the match score still ranks, never a recognition.
      ['Service 34', 'Service 32', false], ['Service 25', 'E2', false], ['Service 25', 'E25', false],
      ['abc1', '1', false], ['E1', 'E12', false], ['E01', 'E0', false], ['1', 'Service 10', false],
      ['Allarme pompa', 'Allarme pressione pompa', false], ['', 'E01', false], ['E01', null, false],
    ];
    for (const [typed, code, expected] of cases) assert.equal(isSameFaultCode(typed, code), expected, `${typed} ~ ${code}`);
  });

  test('best row: first of the highest total, +2 for the same manufacturer', () => {
    const entries = [
      { code: 'Service 11', brand: 'Rational', model: 'iCombi' },
      { code: 'Service 11', brand: 'RATIONAL', model: '' },
      { code: 'E01', brand: 'RANCILIO', model: '' },
    ];
    assert.deepEqual(findBestFaultCodeMatch('Service 11', 'Rational', entries), { ...entries[0], score: 12 });
    assert.equal(findBestFaultCodeMatch('e-01', '', entries).brand, 'RANCILIO');
    assert.equal(findBestFaultCodeMatch('   ', 'Rational', entries), null);
    assert.equal(findBestFaultCodeMatch('ZZZ9', '', entries), null);
  });
});

// A tiny knowledge base: two catalogues, a map and two datasets.
const catalogues = {
  [FAULT_CODE_FILES[0]]: [
    { costruttore: 'Rational', famiglia: 'iCombi', codice: 'Service 11', descrizione_costruttore: 'Livello', causa_probabile: 'Elettrodo sporco', azione_immediata: 'Pulire elettrodo' },
    { costruttore: 'Rational', famiglia: 'iCombi', codice: 'Service 10', descrizione_costruttore: 'Sonda' },
  ],
  [FAULT_CODE_FILES[2]]: [
    { costruttore: 'La Cimbali', famiglia: 'M100', codice: 'Allarme pompa', descrizione_costruttore: 'Pompa' },
    { costruttore: 'La Cimbali', famiglia: 'M39', codice: 'Allarme pompa', descrizione_costruttore: 'Pompa bis' },
  ],
  [FAULT_MAP_PATH]: [
    { fault_id: 'STD-1', standard_symptom: 'Motor Overload', severity: 'WARNING_THEN_STOP', linked_domain_faults: ['D-2'],
      manufacturers_mapping: { RATIONAL: { code: 'Service 11', description: 'Level electrode' }, RANCILIO: { code: 'E01', name: 'Fill' } } },
  ],
  [DOMAIN_DATASETS[0].path]: [
    { fault_id: 'D-1', common_causes: ['Causa non collegata'], troubleshooting_tree: [{ text: 'Azione non collegata' }],
      manufacturers_mapping: { RATIONAL: { code: 'Service 11' } } },
  ],
  [DOMAIN_DATASETS[1].path]: [
    { fault_id: 'D-2', common_causes: ['Causa collegata'], troubleshooting_tree: [{ text: 'Azione collegata' }],
      manufacturers_mapping: { RATIONAL: { code: 'SERVICE-11' } } },
  ],
};
const readCached = (path) => catalogues[path] ?? null;
const readFile = async (path) => readCached(path);

describe('catalogue, map and canonical lookups', () => {
  test('catalogue hypotheses contain or lie inside the code, narrowed by brand', async () => {
    const all = await searchFaultCodeCatalog({ fault_code: '1' }, { readFile, lang: 'it' });
    assert.deepEqual(all.map((h) => h.causa), ['Service 11 — Livello', 'Service 10 — Sonda']);
    assert.equal(all[0]._score, 42);
    assert.deepEqual(all[0].condizioni, ['Fault code Service 11 attivo su Rational iCombi']);
    const narrowed = await searchFaultCodeCatalog({ fault_code: 'Service 11', costruttore: 'Rational', modello: 'icombi' }, { readFile, lang: 'en' });
    assert.equal(narrowed.length, 1);
    assert.equal(narrowed[0]._score, 50);
    assert.equal(narrowed[0].verifica[1].azione, 'Investigate the probable cause: Elettrodo sporco');
    assert.deepEqual(await searchFaultCodeCatalog({ fault_code: 'Service 11', costruttore: 'Unox' }, { readFile }), []);
  });

  test('map recognition: code score doubled plus the brand score', () => {
    const cases = [
      [{ fault_code: 'Service 11', costruttore: 'Rational' }, 'RATIONAL', 28],
      [{ fault_code: 'E01' }, 'RANCILIO', 22],
      [{ fault_code: 'E01', costruttore: 'Unox' }, 'RANCILIO', 16],
    ];
    for (const [filters, brand, total] of cases) {
      const match = findMapFaultMatch(filters, { readCached, lang: 'it' });
      assert.equal(match.matched_brand, brand);
      assert.equal(match._score, total);
    }
    assert.equal(findMapFaultMatch({ fault_code: 'ZZ99' }, { readCached }), null);
  });

  test('map enrichment prefers the linked domain fault over an earlier one', () => {
    const match = findMapFaultMatch({ fault_code: 'Service 11', costruttore: 'Rational' }, { readCached, lang: 'it' });
    assert.equal(match.causa_probabile, 'Causa collegata');
    assert.equal(match.azione_immediata, 'Azione collegata');
    assert.equal(match.matched_description, 'Level electrode');
    assert.equal(match.severity_it, 'Avviso');
    assert.equal(match.standard_symptom_it, 'Sovraccarico termico');
  });

  test('canonical: exactly one row of the brand with exactly the code', () => {
    const mapMatch = findMapFaultMatch({ fault_code: 'Service 11', costruttore: 'Rational' }, { readCached });
    const canonical = findCanonicalMatch({ fault_code: 'service-11', costruttore: 'RATIONAL' }, mapMatch, { readCached, lang: 'it' });
    assert.equal(canonical._score, 100);
    assert.equal(canonical._certainty, 'canonical');
    assert.equal(canonical.verifica[0].azione, 'Azione collegata');
    assert.equal(canonical.verifica[1].azione, 'Causa probabile: Causa collegata');
    const plain = findCanonicalMatch({ fault_code: 'Service 11', costruttore: 'Rational' }, null, { readCached, lang: 'it' });
    assert.equal(plain.verifica[0].azione, 'Pulire elettrodo');
    // ambiguous, brand missing, or only a containing code: none
    assert.equal(findCanonicalMatch({ fault_code: 'Allarme pompa', costruttore: 'Cimbali' }, null, { readCached }), null);
    assert.equal(findCanonicalMatch({ fault_code: 'Service 11' }, null, { readCached }), null);
    assert.equal(findCanonicalMatch({ fault_code: '11', costruttore: 'Rational' }, null, { readCached }), null);
  });

  test('severity and symptom labels', () => {
    assert.equal(translateMapSeverity('FAULT_STOP', 'it'), 'Fermo macchina');
    assert.equal(translateMapSeverity('E_STOP', 'en'), 'Safety stop');
    assert.equal(translateMapSeverity('INFO', 'it'), 'INFO');
    assert.equal(translateMapSymptom('Motor Overcurrent', 'it'), 'Sovracorrente');
    assert.equal(translateMapSymptom('Motor Overcurrent', 'en'), 'Motor Overcurrent');
    assert.equal(translateMapSymptom('Sensor Out Of Specified Range', 'it'), 'Segnale fuori specifica');
  });
});

describe('the map fault a diagnosis shows', () => {
  const shipped = shippedReader('it');
  const recognised = (filters) => recogniseMapFault(filters, { readCached: shipped, lang: 'it' })?.fault_id ?? null;

  test('only a fault whose code was typed; the near misses the lookup still finds are not shown', () => {
    const cases = [
      [{ fault_code: 'Service 11', costruttore: 'Rational' }, 'STD-HORECA-004'],
      [{ fault_code: 'Error 6', costruttore: 'Winterhalter' }, 'STD-HORECA-003'],
      [{ fault_code: 'P1', costruttore: 'Dixell' }, 'STD-HORECA-020'],
      [{ fault_code: 'E01' }, 'STD-HORECA-004'],
      [{ fault_code: 'Service 34', costruttore: 'Rational' }, null],
      [{ fault_code: 'service 25' }, null],
      [{ fault_code: 'abc1' }, null],
      [{ fault_code: 'X123' }, null],
    ];
    for (const [filters, expected] of cases) {
      assert.equal(recognised(filters), expected, JSON.stringify(filters));
      if (!expected) {
        // The lookup itself is unchanged: it still scores the near miss.
        const near = findMapFaultMatch(filters, { readCached: shipped, lang: 'it' });
        if (near) assert.ok(!isSameFaultCode(filters.fault_code, near.matched_code));
      }
    }
  });
});

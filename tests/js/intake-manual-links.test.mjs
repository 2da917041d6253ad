// Which manufacturer site the "Manuali" button opens for what is typed in
// the manufacturer field.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { findManufacturerManual, manufacturerManualEntries } from '../../src/engine/intake/manual-links.js';

const addresses = {
  rational: 'https://rational.example/',
  winterhalter: 'https://winterhalter.example/',
  unox: 'https://unox.example/',
  'la cimbali': 'https://cimbali.example/',
  'electrolux professional': 'https://electrolux.example/',
  zanussi: 'https://zanussi.example/',
};

test('lookup by canonical brand: exact key, then containment in table order', () => {
  const cases = [
    ['Rational', 'rational', 'Sito ufficiale Rational'],
    ['RATIONAL ', 'rational', 'Sito ufficiale Rational'],
    ['Rational Italia', 'rational', 'Sito ufficiale Rational'],
    ['Cimbali', 'la cimbali', 'Sito ufficiale La Cimbali'],
    ['Electrolux', 'electrolux professional', 'Sito ufficiale Electrolux Professional'],
    // "Zanussi" is canonically "zanussi professional", which contains the key.
    ['Zanussi', 'zanussi', 'Sito ufficiale Zanussi Professional'],
    ['Halton', null, null],
    ['', null, null],
    ['   ', null, null],
  ];
  for (const [typed, key, label] of cases) {
    const entry = findManufacturerManual(typed, addresses);
    assert.equal(entry?.key ?? null, key, typed);
    assert.equal(entry?.label ?? null, label, typed);
    if (entry) assert.equal(entry.url, addresses[key]);
  }
});

test('only brands with a configured web address have a manual', () => {
  assert.equal(findManufacturerManual('Rational', {}), null);
  assert.equal(findManufacturerManual('Rational', undefined), null);
  // A build without the setting has no manual for anyone.
  assert.equal(findManufacturerManual('Rational'), null);
  const partial = { unox: 'https://unox.example/', rational: 'javascript:alert(1)', winterhalter: '  ' };
  assert.deepEqual(manufacturerManualEntries(partial).map((e) => e.key), ['unox']);
});

test('the setting may spell brands as people write them', () => {
  const entry = findManufacturerManual('Zanussi', { 'Zanussi Professional': 'https://zanussi.example/' });
  assert.equal(entry?.url, 'https://zanussi.example/');
  assert.equal(findManufacturerManual('rational', { RATIONAL: 'https://r.example/' })?.url, 'https://r.example/');
});

// Recognising the machine from the machine field, and finding catalogue
// values in a free text, over the machines and components we ship.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  inferBrandFromRawText, inferComponentFromRawText, inferMachineFromRawText, inferModelFromRawText,
} from '../../src/engine/intake/inference.js';
import { getMachineMatches, resolveMachineInput } from '../../src/engine/intake/machine-matching.js';
import { shippedCatalogue } from './kb-fixture.mjs';

const { catalogoContext, assetCatalog } = shippedCatalogue('it');

describe('machine field', () => {
  // [typed text, field left, machine selected, number of matches]
  const cases = [
    ['KIT-OVN-01', false, 'mach_oven_001', 1],
    ['kit ovn 01', false, 'mach_oven_001', 1],
    // Aliases select at once, whatever their length.
    ['oven-01', false, 'mach_oven_001', 1],
    ['ICE-01', false, 'mach_ice_001', 1],
    ['kit-', false, null, 3],
    ['kit-', true, null, 3],
    // Two candidates stay two even when the field is left.
    ['COLD', false, null, 2],
    ['COLD', true, null, 2],
    // One candidate: trusted from five characters, or when the field is left.
    ['IRIN', false, null, 1],
    ['IRIN', true, 'mach_chill_001', 1],
    ['IRINO', false, 'mach_chill_001', 1],
    // Text that holds a whole code finds its machine.
    ['targa KIT-WSH-01 lato destro', false, 'mach_wash_001', 1],
    ['ZZZ-99', true, null, 0],
    ['', true, null, 0],
    ['  -  ', true, null, 0],
  ];
  for (const [text, force, machineId, count] of cases) {
    test(`${JSON.stringify(text)}${force ? ', field left' : ''}`, () => {
      const { machine, matches } = resolveMachineInput(text, force, assetCatalog);
      assert.equal(machine?.id ?? null, machineId);
      assert.equal(matches.length, count);
    });
  }

  test('matches keep catalogue order', () => {
    assert.deepEqual(getMachineMatches('kit', assetCatalog).map((m) => m.asset_code), ['KIT-HOOD-01', 'KIT-OVN-01', 'KIT-WSH-01']);
  });

  test('without machine files nothing is recognised', () => {
    const empty = { machines: [] };
    assert.deepEqual(resolveMachineInput('KIT-OVN-01', true, empty), { machine: null, matches: [] });
  });
});

describe('inference from free text', () => {
  test('machine: the first catalogue machine whose code is in the text', () => {
    const cases = [
      ['Matricola KIT-OVN-01 / Rational', 'mach_oven_001'],
      ['cold-abb-01 e cold-ice-01', 'mach_chill_001'],
      ['OVEN-01', null], // aliases are not codes on a nameplate
      ['', null],
    ];
    for (const [text, id] of cases) assert.equal(inferMachineFromRawText(text, assetCatalog)?.id ?? null, id, text);
  });

  test('brand: the longest manufacturer named, as the catalogue spells it', () => {
    const cases = [
      ['Macchina LA CIMBALI M100 allarme', 'La Cimbali'],
      ['Costruttore: electrolux professional', 'Electrolux Professional'],
      ['nessun marchio qui', null],
    ];
    for (const [text, brand] of cases) assert.equal(inferBrandFromRawText(text, catalogoContext), brand, text);
  });

  test('model: among the brand\'s models when the brand is known, else among all', () => {
    const text = 'Rational SelfCookingCenter / iCombi Classic Service 25';
    assert.equal(inferModelFromRawText(text, 'Rational', catalogoContext), 'SelfCookingCenter / iCombi Classic');
    // Winterhalter has no such model, so it is not found for that brand.
    const board = 'scheda di controllo icombi pro guasta';
    assert.equal(inferModelFromRawText(board, 'Winterhalter', catalogoContext), null);
    assert.equal(inferModelFromRawText(board, '', catalogoContext), 'Scheda di controllo iCombi Pro');
  });

  test('component: the machine\'s own components first, else any', () => {
    const oven = assetCatalog.machineById.get('mach_oven_001');
    const wash = assetCatalog.machineById.get('mach_wash_001');
    const text = 'guasto pompa scarico e boiler vapore';
    assert.equal(inferComponentFromRawText(text, oven, assetCatalog, catalogoContext), 'Boiler vapore');
    assert.equal(inferComponentFromRawText(text, 'mach_wash_001', assetCatalog, catalogoContext), 'Pompa scarico');
    assert.equal(inferComponentFromRawText('boiler vapore', wash, assetCatalog, catalogoContext), null);
    // The catalogue lists it twice, spelled with and without capitals.
    assert.equal(inferComponentFromRawText('boiler vapore', null, assetCatalog, catalogoContext)?.toLowerCase(), 'boiler vapore');
  });
});

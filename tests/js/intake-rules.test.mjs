// The intake form's decisions: when the technician may go on, which
// component survives an edit, and the record a ranking pass receives.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { buildDiagnosisFilters, calcLivelloISA95 } from '../../src/engine/ranking/diagnosis-filters.js';
import { canContinueTriage, componentStillFits, continueLabelKey } from '../../src/engine/intake/rules.js';

describe('continue button', () => {
  // [triage choices, typed fields, enabled, label key]
  const cases = [
    [{}, {}, false, 'show_diagnosis'],
    // Machine code, timing and history narrow nothing on their own.
    [{ quando: 'avvio', precedenti: 'ricorrente' }, { machine: 'KIT-OVN-01' }, false, 'show_diagnosis'],
    [{}, { faultCode: 'Service 11' }, true, 'analyze_fault'],
    [{}, { faultCode: '   ' }, false, 'show_diagnosis'],
    [{ tipo_impianto: 'freddo' }, {}, true, 'show_diagnosis'],
    [{ sintomo: 'acqua' }, {}, true, 'show_diagnosis'],
    [{}, { componente: 'pompa' }, true, 'show_diagnosis'],
    [{}, { costruttore: 'Unox' }, true, 'show_diagnosis'],
    [{}, { modello: 'PT-M' }, true, 'show_diagnosis'],
  ];
  for (const [triage, fields, enabled, key] of cases) {
    test(`${JSON.stringify(triage)} ${JSON.stringify(fields)}`, () => {
      assert.equal(canContinueTriage(triage, fields), enabled);
      assert.equal(continueLabelKey(fields), key);
    });
  }
});

describe('a picked component after an edit of the context', () => {
  const valve = {
    id: 'cmp_oven_001', label: 'Elettrovalvola carico acqua', component_type: 'Elettrovalvola',
    costruttore: 'Rational', modello: 'Kit carico acqua',
  };
  const picked = { componente: 'Elettrovalvola carico acqua', costruttore: 'Rational', modello: 'Kit carico acqua' };
  const cases = [
    [picked, true],
    [{ ...picked, costruttore: 'Rational Italia' }, true],
    [{ ...picked, costruttore: 'RATIONAL' }, true],
    [{ ...picked, costruttore: 'Unox' }, false],
    [{ ...picked, costruttore: '' }, true],
    [{ ...picked, componente: 'elettrovalvola' }, true],
    [{ ...picked, componente: 'pompa scarico' }, false],
    [{ ...picked, componente: '' }, false],
    [{ ...picked, modello: 'kit carico' }, true],
    [{ ...picked, modello: 'iCombi Pro' }, false],
    [{ ...picked, modello: '' }, true],
  ];
  for (const [fields, kept] of cases) {
    test(JSON.stringify(fields), () => assert.equal(componentStillFits(valve, fields), kept));
  }

  test('a component without label is known by its type', () => {
    const inverter = { component_type: 'Inverter', costruttore: 'Generic Inverter' };
    assert.equal(componentStillFits(inverter, { componente: 'inverter cappa' }), true);
  });
});

test('plant level: L0 for any equipment type, none without', () => {
  for (const tipo of ['cottura', 'lavaggio', 'freddo', 'bevande', 'horeca']) {
    assert.equal(calcLivelloISA95({ tipo_impianto: tipo, sintomo: 'blocco' }), 'L0');
  }
  assert.equal(calcLivelloISA95({ sintomo: 'blocco' }), null);
  assert.equal(calcLivelloISA95(undefined), null);
});

describe('diagnosis filters', () => {
  const oven = {
    id: 'mach_oven_001', asset_code: 'KIT-OVN-01', tipo_macchina: 'forno_combinato',
    tags: ['horeca', 'forno'], _installedBrands: ['Rational'],
  };
  const valve = { id: 'cmp_oven_001', tags: ['acqua', 'carico'] };
  const precheck = { loto: true, epi: false, utilities: false, area: false };

  test('a full form', () => {
    const triageData = {
      tipo_impianto: 'cottura', sintomo: 'allarme', quando: 'avvio', precedenti: 'recente',
      livello_isa95: 'L0', safety_precheck: precheck,
    };
    const fields = {
      machine: 'oven-01', faultCode: ' Service 11 ', componente: 'Elettrovalvola carico acqua ',
      costruttore: 'Rational', modello: 'Kit carico acqua',
    };
    const filters = buildDiagnosisFilters({ triageData, machine: oven, component: valve, fields });
    assert.deepEqual(filters, {
      tipo_impianto: 'cottura', sintomo: 'allarme', quando: 'avvio', precedenti: 'recente', livello_isa95: 'L0',
      safety_precheck: precheck,
      machine_id: 'mach_oven_001', machine_code: 'KIT-OVN-01', machine_tags: ['horeca', 'forno'],
      machine_type: 'forno_combinato', machine_brands: ['Rational'], component_tags: ['acqua', 'carico'],
      componente: 'Elettrovalvola carico acqua', costruttore: 'Rational', modello: 'Kit carico acqua',
      fault_code: 'Service 11',
    });
    // The ranking gets copies: annotating them leaves the form's record alone.
    filters.safety_precheck.epi = true;
    filters.machine_tags.push('extra');
    assert.equal(precheck.epi, false);
    assert.deepEqual(oven.tags, ['horeca', 'forno']);
  });

  test('empty sources leave their fields out; an unrecognised code travels as typed', () => {
    const filters = buildDiagnosisFilters({
      triageData: { sintomo: 'blocco', quando: '' },
      machine: null,
      component: { id: 'x', tags: [] },
      fields: { machine: ' ZZZ-99 ', faultCode: '', componente: '  ' },
    });
    assert.deepEqual(filters, { sintomo: 'blocco', machine_code: 'ZZZ-99' });
  });
});

// From pasted read-outs and JSON records to a reviewed draft, over the
// catalogue we ship: what a technician photographing a nameplate or a
// display gets proposed, and how far each value is trusted.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  EXTRACTION_FIELD_KEYS, EXTRACTION_FIELD_LABELS, PHOTO_EXTRACTION_SCHEMA_VERSION,
} from '../../src/capture/photo/fields.js';
import {
  parseStructuredExtractionInput, readStructuredRecord, resolveExtractionSourceType,
} from '../../src/capture/photo/parse.js';
import {
  countFieldStatuses, defaultFieldSelections, reviewExtractionField, reviewStructuredExtraction,
} from '../../src/capture/photo/review.js';
import { buildCatalogue } from '../../src/knowledge/catalogue-build.js';
import { shippedCatalogue } from './kb-fixture.mjs';

const catalog = shippedCatalogue('it');
const parse = (text) => parseStructuredExtractionInput(text, catalog);
const review = (key, value, context) => reviewExtractionField(key, value, context, catalog);
const draftFields = (draft) => Object.fromEntries(EXTRACTION_FIELD_KEYS.map((key) => [key, draft[key]]));

describe('source type of a read-out', () => {
  const cases = [
    ['Display: E3', 'display'],
    ['ALLARME sonda cella', 'display'],
    ['HMI pagina 2', 'display'],
    // An alarm word outweighs a nameplate word.
    ['Matricola 1234 errore 5', 'display'],
    ['Matricola 99812', 'nameplate'],
    ['Modello UC-M', 'nameplate'],
    ['Asset KIT-OVN-01', 'nameplate'],
    ['Rational 400 V 50 Hz', 'mixed'],
    ['', 'mixed'],
  ];
  for (const [text, expected] of cases) {
    test(JSON.stringify(text), () => assert.equal(resolveExtractionSourceType(text), expected));
  }
});

describe('reading a JSON record', () => {
  // [text, record read (null: read as plain text)]
  const cases = [
    ['{"brand":"Rational"}', { brand: 'Rational' }],
    ['  {"brand":"Rational"}  ', { brand: 'Rational' }],
    ['{ brand: Rational', null],
    ['{"brand":"Rational"', null],
    ['[{"brand":"Rational"}]', null],
    ['"Rational"', null],
    ['42', null],
    ['null', null],
    ['Rational {"brand":"Unox"}', null],
  ];
  for (const [text, expected] of cases) {
    test(JSON.stringify(text), () => {
      const record = readStructuredRecord(text.trim());
      if (expected === null) assert.equal(record, null);
      else assert.deepEqual(record, expected);
    });
  }

  test('`fields` fills only the keys the record leaves empty', () => {
    const record = readStructuredRecord(JSON.stringify({
      fault_code: 'Service 11',
      model: '   ',
      fields: {
        fault_code: { value: 'E3' },
        model: { value: 'UC-M' },
        brand: { value: 'Hobart', status: 'coherent' },
        component: 'Pompa',
        machine_code: null,
      },
    }));
    assert.equal(record.fault_code, 'Service 11');
    assert.equal(record.model, 'UC-M');
    assert.equal(record.brand, 'Hobart');
    assert.equal(record.component, undefined, 'a member that is not a record gives nothing');
    assert.equal(record.machine_code, undefined);
  });
});

describe('draft from a pasted text', () => {
  // [what the technician pasted, the five draft fields, source type]
  const cases = [
    ['combi oven display with its asset label',
      'RATIONAL\nSelfCookingCenter / iCombi Classic\nService 11\nKIT-OVN-01',
      { machine_code: 'KIT-OVN-01', brand: 'Rational', model: 'SelfCookingCenter / iCombi Classic', fault_code: 'Service 11', component: '' },
      'mixed'],
    ['dishwasher display',
      'Winterhalter\nErrore: Error 6\nAsset KIT-WSH-01',
      { machine_code: 'KIT-WSH-01', brand: 'Winterhalter', model: '', fault_code: 'Error 6', component: '' },
      'display'],
    ['espresso machine with a pump alarm',
      'LA CIMBALI M39\nAllarme pompa\nMatricola BAR-COF-01\nPompa volumetrica',
      { machine_code: 'BAR-COF-01', brand: 'La Cimbali', model: 'Pompa volumetrica', fault_code: 'Allarme pompa', component: 'Pompa volumetrica' },
      'display'],
    ['blast chiller: the component is looked for among the machine\'s own',
      'IRINOX MultiFresh\nALARM: Allarme sonda cella\nasset COLD-ABB-01\nVentola condensatore',
      { machine_code: 'COLD-ABB-01', brand: 'Irinox', model: '', fault_code: 'Allarme sonda cella', component: 'Ventola condensatore' },
      'display'],
    ['a brace that is no JSON: read as text, only the code is found',
      '{ display fermo Service 11',
      { machine_code: '', brand: '', model: '', fault_code: 'Service 11', component: '' },
      'display'],
    // Numbers on a nameplate are not fault codes: a wrong code ticked by
    // default would steer the whole diagnosis.
    ['combi oven nameplate: serial, voltage and power are no code',
      'RATIONAL\nMatricola KIT-OVN-01\n400 V 3N~ 50 Hz 18,9 kW',
      { machine_code: 'KIT-OVN-01', brand: 'Rational', model: '', fault_code: '', component: '' },
      'nameplate'],
    ['ice maker nameplate: "1 ph" and the charge are no code',
      'SCOTSMAN\n1 ph 230 V 50 Hz\nR290 150 g\nSerial 2107-55318',
      { machine_code: '', brand: 'Scotsman', model: '', fault_code: '', component: '' },
      'nameplate'],
    ['a code written with a space and announced by a word',
      'Hobart\nErrore E 3',
      { machine_code: '', brand: 'Hobart', model: '', fault_code: 'E3', component: '' },
      'display'],
    ['nothing the catalogue knows',
      'zzz qqq',
      { machine_code: '', brand: '', model: '', fault_code: '', component: '' },
      'mixed'],
  ];
  for (const [name, text, fields, sourceType] of cases) {
    test(name, () => {
      const draft = parse(text);
      assert.deepEqual(draftFields(draft), fields);
      assert.equal(draft.source_type, sourceType);
      assert.equal(draft.schema_version, PHOTO_EXTRACTION_SCHEMA_VERSION);
      assert.equal(draft.raw_text, text.trim());
    });
  }

  test('a text of 10,000 characters is analysed on its first 4000 only', () => {
    const text = `${'x'.repeat(3990)} KIT-OVN-01 ${'y'.repeat(3000)} Winterhalter ${'z'.repeat(2980)}`;
    const draft = parse(text);
    assert.equal(draft.raw_text.length, 4000);
    assert.equal(draft.machine_code, '', 'the asset code straddles the cut');
    assert.equal(draft.brand, '', 'the brand lies past the cut');
    const early = parse(`KIT-OVN-01 ${'y'.repeat(9000)} Winterhalter`);
    assert.equal(early.machine_code, 'KIT-OVN-01');
    assert.equal(early.brand, '');
  });

  test('carriage returns, trailing blanks and empty lines are dropped from the text', () => {
    assert.equal(parse('  Rational  \r\n\r\n\r\n Service 11 \r\n').raw_text, 'Rational\n Service 11');
  });
});

describe('draft from a JSON record', () => {
  const cases = [
    ['every field given; the alias is kept as written, the machine comes from the text',
      { machine_code: 'oven-01', brand: 'Rational', model: 'iCombi Pro', fault_code: 'Service 11', component: 'Boiler vapore' },
      { machine_code: 'oven-01', brand: 'Rational', model: 'iCombi Pro', fault_code: 'Service 11', component: 'Boiler vapore' }],
    ['Italian keys and the second choice of each',
      { asset_code: 'KIT-WSH-01', costruttore: 'Hobart', modello: 'LXi/AM Select', codice: 'E3', componente: 'Pompa scarico' },
      { machine_code: 'KIT-WSH-01', brand: 'Hobart', model: 'LXi/AM Select', fault_code: 'E3', component: 'Pompa scarico' }],
    ['the first non-empty key wins',
      { machine_code: ' ', asset_code: '', machine: 'BAR-COF-01', fault_code: '', alarm_code: 'Allarme pompa' },
      { machine_code: 'BAR-COF-01', brand: '', model: '', fault_code: 'Allarme pompa', component: '' }],
    ['only `fields`', { fields: { fault_code: { value: 'E3' } } },
      { machine_code: '', brand: '', model: '', fault_code: 'E3', component: '' }],
    ['a top-level key beats `fields`',
      { fault_code: 'Service 11', fields: { fault_code: { value: 'E3' }, brand: { value: 'Hobart' } } },
      { machine_code: '', brand: 'Hobart', model: '', fault_code: 'Service 11', component: '' }],
    ['numbers are read as text; null, records and lists count as missing',
      { machine_code: 12345, brand: null, model: { name: 'x' }, fault_code: 41, component: ['Boiler vapore'] },
      { machine_code: '12345', brand: '', model: '', fault_code: '41', component: 'boiler vapore' }],
    ['values are collapsed and cut to their limits',
      { machine_code: `  KIT\n\tOVN  ${'9'.repeat(200)}`, model: 'm'.repeat(300), fault_code: ` E${'3'.repeat(100)}` },
      { machine_code: `KIT OVN ${'9'.repeat(72)}`, brand: '', model: 'm'.repeat(120), fault_code: `E${'3'.repeat(79)}`, component: '' }],
  ];
  for (const [name, record, fields] of cases) {
    test(name, () => assert.deepEqual(draftFields(parse(JSON.stringify(record))), fields));
  }

  test('an array is analysed as text, like any read-out', () => {
    const draft = parse('[{"brand":"Rational","fault_code":"Service 11"}]');
    assert.deepEqual(draftFields(draft), { machine_code: '', brand: 'Rational', model: '', fault_code: 'Service 11', component: '' });
  });

  test('the record\'s source type is kept, cut to 40 characters', () => {
    assert.equal(parse('{"source_type":"nameplate","brand":"Unox"}').source_type, 'nameplate');
    assert.equal(parse(JSON.stringify({ source_type: 'x'.repeat(60) })).source_type, 'x'.repeat(40));
    assert.equal(parse('{"source_type":"  ","brand":"Unox"}').source_type, 'mixed');
  });
});

describe('reviewing one field', () => {
  const oven = 'mach_oven_001';
  // [key, value, context, status, value shown, note, ids]
  const cases = [
    // Machine code
    ['machine_code', 'KIT-OVN-01', {}, 'coherent', 'KIT-OVN-01',
      'Forno combinato 10 teglie · Ristorante Demo · Cucina principale', { machineId: oven }],
    ['machine_code', 'forno-1', {}, 'coherent', 'KIT-OVN-01',
      'Forno combinato 10 teglie · Ristorante Demo · Cucina principale', { machineId: oven }],
    ['machine_code', 'IRIN', {}, 'partial', 'IRIN', 'Match unico vicino: COLD-ABB-01', { machineId: 'mach_chill_001' }],
    ['machine_code', 'COLD', {}, 'invalid', 'COLD', 'Codice non presente nel catalogo macchine.', {}],
    ['machine_code', 'ZZZ-99', {}, 'invalid', 'ZZZ-99', 'Codice non presente nel catalogo macchine.', {}],
    ['machine_code', '   ', {}, 'missing', '', 'Nessun valore estratto.', {}],
    // Manufacturer
    ['brand', 'rational', {}, 'coherent', 'Rational', 'Marchio presente nel catalogo.', {}],
    ['brand', 'Unox', { machineId: oven }, 'partial', 'Unox',
      'Marchio riconosciuto ma non ancora coerente con la macchina selezionata.', {}],
    ['brand', 'Winterhalter', { machineId: 'mach_wash_001' }, 'coherent', 'Winterhalter', 'Marchio presente nel catalogo.', {}],
    ['brand', 'Officine Pinco', {}, 'invalid', 'Officine Pinco', 'Costruttore non riconosciuto nel catalogo.', {}],
    ['brand', null, {}, 'missing', '', 'Nessun valore estratto.', {}],
    // Model: any manufacturer text vouches for it, none leaves it partial.
    ['model', 'selfcookingcenter / icombi classic', { brandValue: 'Rational' }, 'coherent',
      'SelfCookingCenter / iCombi Classic', 'Compatibile con il costruttore estratto.', {}],
    ['model', 'SelfCookingCenter / iCombi Classic', {}, 'partial',
      'SelfCookingCenter / iCombi Classic', 'Modello riconosciuto senza costruttore confermato.', {}],
    ['model', 'SelfCookingCenter / iCombi Classic', { brandValue: 'Officine Pinco' }, 'coherent',
      'SelfCookingCenter / iCombi Classic', 'Compatibile con il costruttore estratto.', {}],
    ['model', 'Forno iCombi/SCC a gas 10-1/1', { brandValue: 'Rational' }, 'coherent',
      'iCombi/SCC a gas', 'Compatibile con il costruttore estratto.', {}],
    ['model', 'ChefTop/BakerTop', { brandValue: 'Rational' }, 'invalid', 'ChefTop/BakerTop', 'Modello non presente nel catalogo.', {}],
    // Fault code
    ['fault_code', 'service11', { brandValue: 'Rational' }, 'coherent', 'Service 11', 'Fault code riconosciuto per Rational.', {}],
    ['fault_code', 'Error 6', { brandValue: 'Rational' }, 'partial', 'Error 6', 'Codice trovato ma associato a Winterhalter.', {}],
    ['fault_code', 'E01', { brandValue: 'Unox' }, 'partial', 'E01', 'Codice trovato ma associato a RANCILIO.', {}],
    ['fault_code', 'E3', {}, 'coherent', 'E3', 'Fault code riconosciuto per Hobart.', {}],
    // Only a shared prefix: below the score the catalogue must reach.
    ['fault_code', 'Allarme pompe', {}, 'invalid', 'Allarme pompe', 'Fault code non trovato nel catalogo.', {}],
    ['fault_code', 'ZZ', {}, 'invalid', 'ZZ', 'Fault code non trovato nel catalogo.', {}],
    // Component
    ['component', 'boiler vapore', { machineId: oven }, 'coherent', 'Boiler vapore',
      'Componente coerente con la macchina selezionata.', { componentId: 'cmp_oven_003' }],
    ['component', 'Boiler vapore principale', { machineId: oven }, 'partial', 'Boiler vapore',
      'Componente riconosciuto ma non confermato sulla macchina selezionata.', {}],
    ['component', 'Pompa scarico', { machineId: oven }, 'invalid', 'Pompa scarico', 'Componente non presente nel catalogo.', {}],
    ['component', 'Pompa scarico', {}, 'coherent', 'Pompa scarico', 'Componente presente nel catalogo.', { componentId: 'cmp_wash_002' }],
    ['component', 'pompa scarico rumorosa', {}, 'coherent', 'Pompa scarico', 'Componente riconosciuto nel catalogo.', {}],
    ['component', 'Frullatore', {}, 'invalid', 'Frullatore', 'Componente non presente nel catalogo.', {}],
  ];
  for (const [key, value, context, status, shown, note, ids] of cases) {
    test(`${key} ${JSON.stringify(value)} ${JSON.stringify(context)}`, () => {
      const result = review(key, value, context);
      assert.deepEqual(result, {
        key, label: EXTRACTION_FIELD_LABELS[key], value: shown, status, note, ...ids,
      });
    });
  }

  test('the value is compared at most at its review length', () => {
    assert.equal(review('fault_code', 'x'.repeat(200)).value.length, 80);
    assert.equal(review('component', 'x'.repeat(200)).value.length, 80);
    assert.equal(review('model', 'x'.repeat(200)).value.length, 120);
  });
});

describe('reviewing a draft', () => {
  test('each field is judged with what the fields before it found', () => {
    const result = reviewStructuredExtraction({
      schema_version: '1.0', source_type: 'display', machine_code: 'forno-1', brand: 'Unox',
      model: 'ChefTop/BakerTop', fault_code: 'E01', component: 'Boiler vapore principale', raw_text: 'x',
    }, catalog);
    assert.deepEqual(result.fields.map(({ key, status, value }) => [key, status, value]), [
      ['machine_code', 'coherent', 'KIT-OVN-01'],
      // The oven carries only Rational parts.
      ['brand', 'partial', 'Unox'],
      ['model', 'coherent', 'ChefTop/BakerTop'],
      ['fault_code', 'partial', 'E01'],
      ['component', 'partial', 'Boiler vapore'],
    ]);
    assert.deepEqual(result.normalized, {
      schema_version: '1.0', source_type: 'display', machine_code: 'KIT-OVN-01', brand: 'Unox',
      model: 'ChefTop/BakerTop', fault_code: 'E01', component: 'Boiler vapore', raw_text: 'x',
    });
    assert.deepEqual(Object.keys(result.normalized), [
      'schema_version', 'source_type', 'machine_code', 'brand', 'model', 'fault_code', 'component', 'raw_text',
    ]);
    assert.deepEqual(defaultFieldSelections(result),
      { machine_code: true, brand: false, model: true, fault_code: false, component: false });
    assert.deepEqual(countFieldStatuses(result), { coherent: 2, partial: 3, invalid: 0, missing: 0 });
  });

  test('an unrecognised manufacturer still vouches for the model; empty values leave the record', () => {
    const result = reviewStructuredExtraction({
      source_type: 'mixed', brand: 'Officine Pinco', model: 'Pompa volumetrica', raw_text: '',
    }, catalog);
    assert.deepEqual(result.fields.map(({ status }) => status), ['missing', 'invalid', 'coherent', 'missing', 'missing']);
    assert.deepEqual(result.normalized, {
      schema_version: '1.0', source_type: 'mixed', brand: 'Officine Pinco', model: 'Pompa volumetrica',
    });
  });

  test('a draft with only partial fields ticks nothing', () => {
    const result = reviewStructuredExtraction({ machine_code: 'IRIN', model: 'SelfCookingCenter / iCombi Classic' }, catalog);
    assert.deepEqual(countFieldStatuses(result), { coherent: 0, partial: 2, invalid: 0, missing: 3 });
    assert.ok(Object.values(defaultFieldSelections(result)).every((ticked) => !ticked));
  });

  test('a missing draft reviews as five missing fields', () => {
    const result = reviewStructuredExtraction(null, catalog);
    assert.deepEqual(result.fields.map(({ key, status }) => `${key}:${status}`),
      EXTRACTION_FIELD_KEYS.map((key) => `${key}:missing`));
    assert.deepEqual(result.normalized, { schema_version: '1.0' });
  });
});

describe('a machine the registry lists no parts for', () => {
  const small = buildCatalogue({
    machines: [
      { id: 'm1', asset_code: 'AAA-01', name: 'Forno' },
      { id: 'm2', asset_code: 'BBB-01', name: 'Friggitrice' },
    ],
    components: [{ id: 'c1', asset_code: 'P-1', label: 'Pompa scarico', machine_id: 'm1', costruttore: 'Hobart' }],
  });
  test('its component is judged against the whole catalogue', () => {
    assert.deepEqual(reviewExtractionField('component', 'Pompa scarico', { machineId: 'm2' }, small), {
      key: 'component', label: 'Componente', value: 'Pompa scarico', status: 'coherent',
      note: 'Componente presente nel catalogo.', componentId: 'c1',
    });
  });
  test('and any catalogue brand fits it, while a machine with parts keeps to their brands', () => {
    assert.equal(reviewExtractionField('brand', 'Rational', { machineId: 'm2' }, small).status, 'coherent');
    assert.equal(reviewExtractionField('brand', 'Rational', { machineId: 'm1' }, small).status, 'partial');
    assert.equal(reviewExtractionField('brand', 'Hobart', { machineId: 'm1' }, small).status, 'coherent');
  });
});

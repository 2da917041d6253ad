// Content checks for the fault map, the severity scale and the machine /
// component catalogue. These four files are shared by both interface
// languages, so one copy serves Italian and English alike.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  CONTENT, readContent, contentExists, englishPath, codeNormalForm, codeScore, normalizeText,
} from './kb-fixture.mjs';
import { matchesBrand, isGenericBrandSet } from '../../src/knowledge/text.js';
import { getDomainComponentHints } from '../../src/knowledge/component-hints.js';

const MAP = 'data/core/map.json';
const SEVERITY = 'data/core/severity_enum.json';
const MACHINES = 'data/context/machines.json';
const COMPONENTS = 'data/context/components.json';

const fmap = readContent(MAP);
const machines = readContent(MACHINES);
const components = readContent(COMPONENTS);

const DOMAIN_VALUES = [
  'WATER_STEAM_SYSTEM', 'COOKING_GAS_SYSTEM', 'COOKING_ELECTRIC_SYSTEM', 'REFRIGERATION_SYSTEM',
  'HYDRAULIC_DRAIN_SYSTEM', 'AIR_EXTRACTION_SYSTEM', 'ESPRESSO_MACHINE_SYSTEM',
  'ICE_MACHINE_SYSTEM', 'WAREWASHING_SYSTEM', 'INDUCTION_COOKING_SYSTEM',
];
const SEVERITIES = ['FAULT_STOP', 'WARNING', 'WARNING_THEN_STOP'];
const EQUIPMENT_TYPES = ['cottura', 'lavaggio', 'freddo', 'bevande', 'horeca'];

// The 38 domain faults the datasets are built around, per dataset in load order.
const DATASETS = [
  ['horeca_water_steam', ['HORECA-WTR-001', 'HORECA-WTR-002', 'HORECA-WTR-003', 'HORECA-WTR-004']],
  ['horeca_cooking_gas', ['HORECA-GAS-001', 'HORECA-GAS-002', 'HORECA-GAS-003', 'HORECA-GAS-004', 'HORECA-COOK-005']],
  ['horeca_refrigeration', [1, 2, 3, 4, 5, 6, 7].map((n) => `HORECA-REF-00${n}`)],
  ['horeca_washing_drain', [1, 2, 3, 4].map((n) => `HORECA-WASH-00${n}`)],
  ['horeca_air_extraction', [1, 2, 3, 4].map((n) => `HORECA-VENT-00${n}`)],
  ['horeca_espresso_groups', Array.from({ length: 14 }, (_, i) => `HORECA-COFF-${String(i + 1).padStart(3, '0')}`)],
];
const DOMAIN_FAULT_IDS = new Set(DATASETS.flatMap(([, ids]) => ids));
const VOCABULARY_IDS = new Set([
  ['H01_COT', 10], ['H02_REF', 8], ['H03_LAV', 8], ['H04_BEV', 8], ['H05_IMP', 10],
].flatMap(([prefix, n]) => Array.from({ length: n }, (_, i) => `${prefix}_${String(i + 1).padStart(3, '0')}`)));
const VOCABULARY_BLOCKS = [
  'blocco_01_cottura', 'blocco_02_refrigerazione', 'blocco_03_lavaggio', 'blocco_04_bevande', 'blocco_05_impianti',
];

const entry = (id) => fmap.find((e) => e.fault_id === id);
const pairs = (e) => Object.entries(e.manufacturers_mapping ?? {});


// Map recognition of a typed display code, as the diagnosis does it: first
// strictly best total over entries in file order and mappings in key order.
function recognise(code, manufacturer) {
  let best = null;
  for (const e of fmap) {
    for (const [key, mapping] of pairs(e)) {
      const score = codeScore(code, mapping.code);
      if (score < 3) continue;
      const brand = manufacturer ? (matchesBrand(manufacturer, key) ? 8 : -4) : 2;
      const total = 2 * score + brand;
      if (!best || total > best.total) best = { id: e.fault_id, key, mapping, total };
    }
  }
  return best;
}

function readDatasets(lang) {
  if (!DATASETS.every(([name]) => contentExists(`data/domains/${name}.json`))) return null;
  return DATASETS.map(([name]) => {
    const rel = `data/domains/${name}.json`;
    return readContent(lang === 'en' ? englishPath(rel) : rel);
  });
}

test('files are shared by both languages, pretty-printed, and of the right JSON kind', async (t) => {
  for (const [rel, kind] of [[MAP, 'array'], [SEVERITY, 'object'], [MACHINES, 'array'], [COMPONENTS, 'array']]) {
    await t.test(rel, () => {
      // The loader skips a file that is not of the expected kind without a word.
      const data = readContent(rel);
      assert.equal(Array.isArray(data), kind === 'array');
      assert.equal(typeof data, 'object');
      // Both languages read the same path; a stray en/ copy would never be loaded.
      assert.equal(contentExists(englishPath(rel)), false);
      const raw = readFileSync(path.join(CONTENT, rel), 'utf8');
      assert.equal(raw, `${JSON.stringify(data, null, 2)}\n`);
    });
  }
});

test('severity scale', () => {
  const expected = {
    version: '1.0',
    description: 'Classificazione standard dei livelli di severity per fault Kalvira',
    levels: [
      ['E_STOP', 'Arresto di emergenza', 'Pericolo immediato per persone o cose. Azione istantanea richiesta. Non riarmare senza verifica.', '#dc2626'],
      ['FAULT_STOP', 'Fermo macchina', 'Macchina ferma per fault. Riavvio possibile dopo diagnosi e risoluzione causa.', '#ef4444'],
      ['WARNING_THEN_STOP', 'Allarme con arresto progressivo', 'La macchina funziona in modo degradato ma si fermera se il problema non viene risolto entro breve.', '#f97316'],
      ['WARNING', 'Avviso', 'Problema rilevato ma la macchina puo continuare a operare. Intervento programmabile.', '#eab308'],
      ['DEGRADED', 'Funzionamento degradato', 'Funzionalita ridotta ma servizio ancora possibile. Manutenzione pianificata.', '#3b82f6'],
      ['INFO', 'Informativo', 'Evento registrato, nessun intervento richiesto. Solo logging.', '#6b7280'],
    ].map(([code, label, description, color], i) => ({ code, label, description, color, priority: i + 1 })),
  };
  assert.deepEqual(readContent(SEVERITY), expected);
});

test('fault map entries: ids, fields and enumerated values', () => {
  assert.deepEqual(fmap.map((e) => e.fault_id),
    Array.from({ length: 39 }, (_, i) => `STD-HORECA-${String(i + 1).padStart(3, '0')}`));
  const nonEmpty = (v) => typeof v === 'string' && v.trim() !== '';
  for (const e of fmap) {
    const where = e.fault_id;
    assert.ok(DOMAIN_VALUES.includes(e.domain), `${where} domain ${e.domain}`);
    assert.ok(SEVERITIES.includes(e.severity), `${where} severity ${e.severity}`);
    for (const field of ['standard_symptom', 'description', 'normative_reference', 'mechanism_or_cause']) {
      assert.ok(nonEmpty(e[field]), `${where} ${field}`);
    }
    assert.ok(Array.isArray(e.common_causes) && e.common_causes.length >= 3 && e.common_causes.length <= 4, where);
    assert.ok(e.common_causes.every(nonEmpty), where);
    assert.ok(Array.isArray(e.linked_domain_faults) && [1, 2].includes(e.linked_domain_faults.length), where);
    assert.equal(new Set(e.linked_domain_faults).size, e.linked_domain_faults.length, where);
    for (const id of e.linked_domain_faults) assert.ok(DOMAIN_FAULT_IDS.has(id), `${where} links ${id}`);
    for (const id of e.linked_vocabulary_ids ?? []) assert.ok(VOCABULARY_IDS.has(id), `${where} vocabulary ${id}`);
    const mapping = e.manufacturers_mapping;
    assert.ok(mapping && typeof mapping === 'object' && !Array.isArray(mapping), where);
    for (const [key, value] of Object.entries(mapping)) {
      // Keys are brand names in capitals; they become manufacturer suggestions as written.
      assert.equal(key, key.toUpperCase(), `${where} key ${key}`);
      assert.ok(nonEmpty(value.code), `${where} ${key} code`);
      assert.ok(nonEmpty(value.description) || nonEmpty(value.name), `${where} ${key} text`);
    }
  }
  // Every domain value and every shipped severity is represented.
  assert.deepEqual([...new Set(fmap.map((e) => e.domain))].sort(), [...DOMAIN_VALUES].sort());
  assert.deepEqual([...new Set(fmap.map((e) => e.severity))].sort(), [...SEVERITIES].sort());
  // Each of the seven engine domains is reached by at least one link.
  const linkedAreas = new Set(fmap.flatMap((e) => e.linked_domain_faults.map((id) => id.split('-')[1])));
  assert.deepEqual([...linkedAreas].sort(), ['COFF', 'COOK', 'GAS', 'REF', 'VENT', 'WASH', 'WTR']);
});

test('fault map mechanism text has an English version with the same figures', () => {
  // The results screen quotes the mechanism in the interface language; the
  // English text must exist, must not be the Italian copied over, and must keep
  // every value (times, pressures, currents, temperatures) the Italian gives.
  const nonEmpty = (v) => typeof v === 'string' && v.trim() !== '';
  const figures = (s) => (s.match(/\d+/g) ?? []).sort();
  for (const e of fmap) {
    if (!nonEmpty(e.mechanism_or_cause)) continue;
    const where = e.fault_id;
    assert.ok(nonEmpty(e.mechanism_or_cause_en), `${where} mechanism_or_cause_en`);
    assert.notEqual(normalizeText(e.mechanism_or_cause_en), normalizeText(e.mechanism_or_cause), where);
    assert.deepEqual(figures(e.mechanism_or_cause_en), figures(e.mechanism_or_cause), where);
  }
});

test('fault map mapping arithmetic: 8 entries without mappings, 59 pairs on the other 31', () => {
  // The code list is catalogue rows + map pairs + domain pairs; the map's share is fixed.
  const empty = fmap.filter((e) => pairs(e).length === 0);
  assert.equal(empty.length, 8);
  assert.equal(fmap.reduce((n, e) => n + pairs(e).length, 0), 59);
});

test('STD-HORECA-004 is the cross-brand water fill fault', () => {
  const e = entry('STD-HORECA-004');
  assert.equal(e.domain, 'WATER_STEAM_SYSTEM');
  assert.equal(e.standard_symptom, 'Water Fill Timeout / Boiler Not Filling');
  assert.equal(e.severity, 'FAULT_STOP');
  assert.deepEqual(e.linked_domain_faults, ['HORECA-WTR-001']);
  const m = e.manufacturers_mapping;
  assert.deepEqual(Object.keys(m), ['RATIONAL', 'RANCILIO', 'VICTORIA ARDUINO', 'EGRO']);
  // The assistant quotes this description verbatim in both languages.
  assert.deepEqual(m.RATIONAL, { code: 'Service 11', description: 'Level electrode - steam generator filling not detected' });
  assert.deepEqual([m.RANCILIO.code, m['VICTORIA ARDUINO'].code, m.EGRO.code], ['E01', '1', 'W32']);
  for (const key of ['RANCILIO', 'VICTORIA ARDUINO', 'EGRO']) {
    assert.ok((m[key].description ?? m[key].name ?? '').trim(), key);
  }
});

test('display codes recognise the expected fault map entry', async (t) => {
  const cases = [
    // code, manufacturer typed, expected entry, winning key, total
    ['Service 11', 'Rational', 'STD-HORECA-004', 'RATIONAL', 28],
    ['E01', '', 'STD-HORECA-004', 'RANCILIO', 22],
    ['E01', 'Unox', 'STD-HORECA-004', 'RANCILIO', 16],
    ['Allarme pompa', 'La Cimbali', 'STD-HORECA-007', 'CIMBALI', 14],
    ['Error 6', 'Winterhalter', 'STD-HORECA-003', 'WINTERHALTER', 28],
  ];
  for (const [code, brand, id, key, total] of cases) {
    await t.test(`${code} / ${brand || 'no manufacturer'}`, () => {
      const got = recognise(code, brand);
      assert.deepEqual(got && { id: got.id, key: got.key, total: got.total }, { id, key, total });
    });
  }
});

test('the pump alarm is matched by prefix only, never by its own text', () => {
  // Containing or equal codes would outscore the intended 14 and hide STD-HORECA-007.
  for (const e of fmap) {
    for (const [key, mapping] of pairs(e)) {
      assert.notEqual(codeNormalForm(mapping.code), 'ALLARMEPOMPA', `${e.fault_id} ${key}`);
      if (matchesBrand('La Cimbali', key)) {
        assert.ok(codeScore('Allarme pompa', mapping.code) < 8, `${e.fault_id} ${key} ${mapping.code}`);
      }
    }
  }
  const pump = entry('STD-HORECA-007');
  assert.deepEqual(pump.linked_domain_faults, ['HORECA-COFF-003']);
});

test('a drain error of the dishwasher is enriched from the drain fault it links', async (t) => {
  const drain = entry('STD-HORECA-003');
  assert.deepEqual(drain.linked_domain_faults, ['HORECA-WASH-001']);
  for (const lang of ['it', 'en']) {
    await t.test(lang, (tt) => {
      const datasets = readDatasets(lang);
      if (!datasets) { tt.skip('domain datasets not present yet'); return; }
      // Same walk as the diagnosis: per dataset, first fault whose first Winterhalter
      // mapping scores at least 6 against the recognised code and is a linked fault.
      const match = recognise('Error 6', 'Winterhalter');
      let found = null;
      for (const faults of datasets) {
        const hit = faults.find((f) => {
          const first = Object.entries(f.manufacturers_mapping ?? {}).find(([key]) => matchesBrand(key, match.key));
          return first && codeScore(first[1].code, match.mapping.code) >= 6 && drain.linked_domain_faults.includes(f.fault_id);
        });
        if (hit) { found = hit; break; }
      }
      assert.equal(found?.fault_id, 'HORECA-WASH-001');
      assert.ok(String(found.common_causes?.[0] ?? '').trim());
      assert.ok(String(found.troubleshooting_tree?.[0]?.text ?? '').trim());
    });
  }
});

test('STD-HORECA-004 adds no mechanism reason to the Rational Service 11 hypothesis', async (t) => {
  // The exact-code hypothesis must show only its own three reasons; an entry text
  // contained in it would add a fourth ("coherent with the recognised mechanism").
  const e = entry('STD-HORECA-004');
  const hypothesisTexts = [
    'Service 11 — Elettrodo di livello — riempimento generatore vapore non rilevato',
    'SelfCookingCenter / iCombi Classic',
    'Fault code Service 11 attivo su Rational SelfCookingCenter / iCombi Classic',
    'Fault code Service 11 — Rational SelfCookingCenter / iCombi Classic',
    'Rational',
  ];
  const envelope = normalizeText(hypothesisTexts.join(' '));
  for (const field of ['standard_symptom', 'mechanism_or_cause']) {
    await t.test(field, () => {
      const value = normalizeText(e[field]);
      assert.ok(value);
      assert.equal(envelope.includes(value), false);
      for (const text of hypothesisTexts) assert.equal(normalizeText(text).includes(value), false, text);
    });
  }
});

test('the assistant finds RATIONAL as the manufacturer named in a question', () => {
  // The longest mapping key found in the question wins; no other key may hide inside it.
  const question = ' il forno rational mi dà service 11 all\'avvio, cosa controllo? ';
  const keys = [...new Set(fmap.flatMap((e) => Object.keys(e.manufacturers_mapping)))];
  const found = keys.filter((k) => k.length >= 3 && question.includes(k.toLowerCase()));
  assert.deepEqual(found, ['RATIONAL']);
});

test('fault map links name existing entries in both languages', async (t) => {
  for (const lang of ['it', 'en']) {
    await t.test(`domain faults (${lang})`, (tt) => {
      const datasets = readDatasets(lang);
      if (!datasets) { tt.skip('domain datasets not present yet'); return; }
      const ids = new Set(datasets.flat().map((f) => f.fault_id));
      for (const e of fmap) for (const id of e.linked_domain_faults) assert.ok(ids.has(id), `${e.fault_id} → ${id}`);
    });
    await t.test(`vocabulary entries (${lang})`, (tt) => {
      const rels = VOCABULARY_BLOCKS.map((b) => `vocabolario/${b}.json`).map((r) => (lang === 'en' ? englishPath(r) : r));
      if (!rels.every(contentExists)) { tt.skip('vocabulary blocks not present yet'); return; }
      const ids = new Set(rels.flatMap((r) => readContent(r).map((v) => v.id)));
      for (const e of fmap) for (const id of e.linked_vocabulary_ids ?? []) assert.ok(ids.has(id), `${e.fault_id} → ${id}`);
    });
  }
});

// ---------------------------------------------------------------- machines

const MACHINE_ROWS = [
  ['mach_oven_001', 'KIT-OVN-01', 'Forno combinato 10 teglie', 'Rational', 'iCombi Pro 10-1/1', 'Ristorante Demo', 'Cucina principale', 'Linea cottura', 'forno_combinato', 'cottura',
    ['horeca', 'forno', 'cottura', 'vapore', 'acqua', 'gas'], ['FORNO-1', 'OVEN-01', 'RATIONAL-01']],
  ['mach_wash_001', 'KIT-WSH-01', 'Lavastoviglie a capote', 'Winterhalter', 'PT-M', 'Hotel Demo', 'Zona lavaggio', 'Retrolavaggio', 'lavastoviglie', 'lavaggio',
    ['horeca', 'lavaggio', 'acqua', 'scarico', 'risciacquo'], ['WASH-01', 'HOBART-01', 'LAVA-01']],
  ['mach_coffee_001', 'BAR-COF-01', 'Macchina espresso 2 gruppi', 'La Cimbali', 'M100', 'Bar Demo', 'Banco caffetteria', 'Area beverage', 'macchina_espresso', 'bevande',
    ['horeca', 'caffe', 'beverage', 'caldaia', 'carico acqua'], ['CAFFE-01', 'ESP-01', 'BAR-01']],
  ['mach_ice_001', 'COLD-ICE-01', 'Fabbricatore di ghiaccio', 'Scotsman', 'MV 456', 'Bistrot Demo', 'Dispensa freddo', 'Area refrigerazione', 'fabbricatore_ghiaccio', 'freddo',
    ['horeca', 'freddo', 'ghiaccio', 'acqua', 'scarico'], ['ICE-01', 'SCOTSMAN-01', 'GHIACCIO-01']],
  ['mach_chill_001', 'COLD-ABB-01', 'Abbattitore temperatura', 'Irinox', 'MultiFresh MF 70.2', 'Ristorante Demo', 'Cucina freddo', 'Linea abbattimento', 'abbattitore', 'freddo',
    ['horeca', 'freddo', 'abbattitore', 'compressore', 'condensatore'], ['ABB-01', 'IRINOX-01', 'COLDLINE-01']],
  ['mach_hood_001', 'KIT-HOOD-01', 'Cappa aspirante cucina', 'Halton', 'KVE', 'Ristorante Demo', 'Cucina principale', 'Linea cottura', 'cappa_aspirante', 'cottura',
    ['horeca', 'cappa', 'estrazione', 'ventilazione', 'gas'], ['CAPPA-01', 'HOOD-01', 'ALVENE-01']],
];
const MACHINE_FIELDS = ['id', 'asset_code', 'name', 'costruttore', 'modello', 'cliente', 'sito', 'area', 'tipo_macchina', 'preferred_tipo_impianto', 'tags', 'aliases'];

// Searchable text of a machine and the typed-code matching of the intake form.
const machineSearchText = (m) => normalizeText([m.asset_code, m.name, m.cliente, m.sito, m.area, m.tipo_macchina, ...(m.tags ?? []), ...(m.aliases ?? [])].join(' '));
function machineMatches(typed) {
  const text = normalizeText(typed);
  if (!text) return [];
  return machines.filter((m) => {
    const key = normalizeText(m.asset_code);
    return key === text || machineSearchText(m).includes(text) || (key && text.includes(key));
  });
}
function exactMachine(typed) {
  const text = normalizeText(typed);
  return machineMatches(typed).find((m) => normalizeText(m.asset_code) === text || (m.aliases ?? []).some((a) => normalizeText(a) === text));
}

test('machines are the six shipped rows', () => {
  assert.deepEqual(machines.map((m) => Object.fromEntries(MACHINE_FIELDS.map((f) => [f, m[f]]))),
    MACHINE_ROWS.map((row) => Object.fromEntries(MACHINE_FIELDS.map((f, i) => [f, row[i]]))));
  for (const m of machines) {
    assert.ok(EQUIPMENT_TYPES.includes(m.preferred_tipo_impianto), m.id);
    assert.ok(m.tags.includes('horeca'), m.id);
  }
});

test('machines list their own components and the makers installed on them', async (t) => {
  const expectedBrands = {
    mach_oven_001: ['Rational'],
    mach_wash_001: ['Electrolux Professional', 'Winterhalter'],
    mach_coffee_001: ['La Cimbali'],
    mach_ice_001: ['Scotsman'],
    mach_chill_001: ['Irinox'],
    mach_hood_001: ['Alvene', 'Generic Inverter'],
  };
  for (const m of machines) {
    await t.test(m.id, () => {
      const own = components.filter((c) => c.machine_id === m.id)
        .sort((a, b) => (a.quick_access_rank ?? 99) - (b.quick_access_rank ?? 99));
      assert.deepEqual(m.component_ids, own.map((c) => c.id));
      // Loading recomputes this list; the shipped one already agrees with it.
      assert.ok(Array.isArray(m._installedBrands));
      assert.deepEqual(m._installedBrands, [...new Set(own.map((c) => c.costruttore).filter(Boolean))]);
      assert.deepEqual(m._installedBrands, expectedBrands[m.id]);
    });
  }
});

test('typed machine codes select as the intake form expects', async (t) => {
  const cases = [
    // typed text, machines matching, exact selection
    ['KIT-OVN-01', ['mach_oven_001'], 'mach_oven_001'],
    ['oven-01', ['mach_oven_001'], 'mach_oven_001'],
    ['forno-1', ['mach_oven_001'], 'mach_oven_001'],
    ['kit-', ['mach_hood_001', 'mach_oven_001', 'mach_wash_001'], undefined],
    ['COLD', ['mach_chill_001', 'mach_ice_001'], undefined],
  ];
  for (const [typed, ids, exact] of cases) {
    await t.test(typed, () => {
      assert.deepEqual(machineMatches(typed).map((m) => m.id).sort(), ids);
      assert.equal(exactMachine(typed)?.id, exact);
    });
  }
});

test('"kit" and "cold" only occur where the code prefixes say so', () => {
  // A stray "kitchen" or "coldroom" anywhere in a machine's searchable text
  // would add it to the partial matches of those prefixes.
  const having = (word) => machines.filter((m) => machineSearchText(m).includes(word)).map((m) => m.id).sort();
  assert.deepEqual(having('kit'), ['mach_hood_001', 'mach_oven_001', 'mach_wash_001']);
  assert.deepEqual(having('cold'), ['mach_chill_001', 'mach_ice_001']);
  const owners = (alias) => machines.filter((m) => m.aliases.some((a) => a.toUpperCase() === alias)).map((m) => m.id);
  assert.deepEqual(owners('FORNO-1'), ['mach_oven_001']);
  assert.deepEqual(owners('OVEN-01'), ['mach_oven_001']);
});

// -------------------------------------------------------------- components

const COMPONENT_PLAN = {
  mach_oven_001: ['cmp_oven', [
    ['Elettrovalvola carico acqua', 'Rational'], ['Sensore livello boiler', 'Rational'], ['Boiler vapore', 'Rational'],
    ['Scheda controllo', 'Rational'], ['Valvola gas', 'Rational'], ['Candeletta accensione', 'Rational'], ['Sonda ionizzazione', 'Rational']]],
  mach_wash_001: ['cmp_wash', [
    ['Elettrovalvola carico', 'Electrolux Professional'], ['Pompa scarico', 'Electrolux Professional'],
    ['Resistenza vasca', 'Electrolux Professional'], ['Pressostato livello', 'Electrolux Professional'], ['Tubo scarico', 'Winterhalter']]],
  mach_coffee_001: ['cmp_coffee', [
    'Pompa volumetrica', 'Caldaia principale', 'Sonda livello caldaia', 'Scheda controllo', 'Flussimetro gruppo',
    'Elettrovalvola 3 vie', 'Gruppo erogatore'].map((label) => [label, 'La Cimbali'])],
  mach_ice_001: ['cmp_ice', ['Elettrovalvola ingresso acqua', 'Sonda evaporatore', 'Pompa scarico', 'Scheda controllo'].map((label) => [label, 'Scotsman'])],
  mach_chill_001: ['cmp_chill', ['Condensatore alettato', 'Ventola condensatore', 'Pressostato alta pressione', 'Compressore'].map((label) => [label, 'Irinox'])],
  mach_hood_001: ['cmp_hood', [
    ['Girante cappa', 'Alvene'], ['Motore estrazione', 'Alvene'], ['Cinghia trasmissione', 'Alvene'], ['Inverter cappa', 'Generic Inverter']]],
};

test('components per machine: ids, labels, makers and chip order', async (t) => {
  assert.equal(components.length, 31);
  const machineIds = new Set(machines.map((m) => m.id));
  // A component of an unknown machine would never be shown anywhere.
  for (const c of components) assert.ok(machineIds.has(c.machine_id), c.id);
  for (const [machineId, [prefix, rows]] of Object.entries(COMPONENT_PLAN)) {
    await t.test(machineId, () => {
      const own = components.filter((c) => c.machine_id === machineId);
      assert.deepEqual(own.map((c) => [c.id, c.label, c.costruttore, c.quick_access_rank]),
        rows.map(([label, maker], i) => [`${prefix}_${String(i + 1).padStart(3, '0')}`, label, maker, i + 1]));
    });
  }
});

test('component rows carry what the form and the scanner read', () => {
  const nonEmpty = (v) => typeof v === 'string' && v.trim() !== '';
  for (const c of components) {
    for (const f of ['asset_code', 'label', 'component_type', 'costruttore', 'modello', 'posizione', 'funzione']) {
      assert.ok(nonEmpty(c[f]), `${c.id} ${f}`);
    }
    assert.ok(EQUIPMENT_TYPES.includes(c.tipo_impianto), c.id);
    assert.ok(Array.isArray(c.tags) && c.tags.length > 0 && c.tags.every(nonEmpty), c.id);
    if ('aliases' in c) assert.ok(Array.isArray(c.aliases) && c.aliases.every(nonEmpty), c.id);
    // Models longer than 56 characters are never offered as suggestions.
    assert.ok(c.modello.trim().length <= 56, c.id);
  }
  // The scanner compares codes in upper case and tries machines first: a component
  // code equal to a machine code (or to another component's) could never be reached.
  const machineCodes = machines.flatMap((m) => [m.asset_code, ...m.aliases]).map((s) => s.toUpperCase());
  const componentCodes = components.flatMap((c) => [c.asset_code, ...(c.aliases ?? [])]).map((s) => s.toUpperCase());
  assert.equal(new Set(componentCodes).size, componentCodes.length);
  for (const code of componentCodes) assert.ok(!machineCodes.includes(code), code);
});

test('the water inlet valve of the oven is the reference row', () => {
  assert.deepEqual(components.find((c) => c.id === 'cmp_oven_001'), {
    id: 'cmp_oven_001', machine_id: 'mach_oven_001', asset_code: 'OVN-WTR-VALVE', label: 'Elettrovalvola carico acqua',
    component_type: 'Elettrovalvola', costruttore: 'Rational', modello: 'Kit carico acqua', posizione: 'Lato posteriore forno',
    funzione: 'Carico boiler e generatore vapore', tipo_impianto: 'cottura', quick_access_rank: 1, tags: ['acqua', 'carico', 'boiler', 'forno'],
  });
});

test('component labels coincide with the component hints of the domains', () => {
  // Choosing such a chip lifts the faults of the matching domain.
  const hinted = [
    'elettrovalvola carico acqua', 'sensore livello boiler', 'valvola gas', 'candeletta accensione', 'sonda ionizzazione',
    'pompa scarico', 'tubo scarico', 'pressostato livello', 'flussimetro gruppo', 'elettrovalvola 3 vie', 'gruppo erogatore',
    'pompa volumetrica', 'condensatore alettato', 'ventola condensatore', 'pressostato alta pressione', 'compressore',
    'girante cappa', 'motore estrazione', 'cinghia trasmissione', 'inverter cappa',
  ];
  const labels = new Set(components.map((c) => normalizeText(c.label)));
  const hints = new Set(DOMAIN_VALUES.flatMap((d) => getDomainComponentHints(d)));
  for (const h of hinted) {
    assert.ok(labels.has(h), `label ${h}`);
    assert.ok(hints.has(h), `hint ${h}`);
  }
  // The oven's installed brands are Rational only; the inverter keeps a generic maker.
  assert.ok(components.filter((c) => c.machine_id === 'mach_oven_001').every((c) => c.costruttore === 'Rational'));
  assert.ok(isGenericBrandSet([components.find((c) => c.label === 'Inverter cappa').costruttore]));
});

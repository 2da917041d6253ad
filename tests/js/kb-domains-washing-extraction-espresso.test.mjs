// Content checks for the warewashing/drain, kitchen extraction and espresso
// domain datasets. The ranking, the code list, the guided paths and the lesson
// links read these files as they ship, in Italian and in English; a broken
// node link, a stray short code or an untranslated leftover changes what the
// technician sees without any error, so each rule the engine relies on is
// checked here in both languages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { CONTENT, readContent, contentExists, englishPath, codeNormalForm, normalizeText } from './kb-fixture.mjs';
import { matchesBrand } from '../../src/knowledge/brands.js';
import { matchesFaultCode } from '../../src/engine/ranking/fault-codes.js';

const ids = (area, last) => Array.from({ length: last }, (_, i) => `HORECA-${area}-${String(i + 1).padStart(3, '0')}`);

const DATASETS = [
  { file: 'data/domains/horeca_washing_drain.json', ids: ids('WASH', 4), domain: 'HYDRAULIC_DRAIN_SYSTEM' },
  { file: 'data/domains/horeca_air_extraction.json', ids: ids('VENT', 4), domain: 'AIR_EXTRACTION_SYSTEM' },
  { file: 'data/domains/horeca_espresso_groups.json', ids: ids('COFF', 14), domain: 'ESPRESSO_MACHINE_SYSTEM' },
];

// The fault title: shown in browse and dialogs and scored word by word, one
// fixed English string in both languages.
const SYMPTOMS = {
  'HORECA-WASH-001': 'Drain Failure / Tank Not Emptying',
  'HORECA-WASH-002': 'Detergent Dosing Failure / Poor Wash Results',
  'HORECA-WASH-003': 'Rinse Temperature Too Low / Boiler Not Heating',
  'HORECA-WASH-004': 'Tank Fill Timeout / Level Switch Fault',
  'HORECA-VENT-001': 'Low Extraction Airflow / Gas Interlock Tripped',
  'HORECA-VENT-002': 'Extraction Fan Not Running / Belt Failure',
  'HORECA-VENT-003': 'Gas Interlock Will Not Reset',
  'HORECA-VENT-004': 'Grease Filters Clogged / Fire Damper Closed',
  'HORECA-COFF-001': 'Boiler Autofill Timeout / Level Probe',
  'HORECA-COFF-002': 'Flowmeter Error / Volumetric Dose Not Reached',
  'HORECA-COFF-003': 'Pump Low Pressure / No Delivery',
  'HORECA-COFF-004': 'Group Solenoid Valve Fault / Dripping Group',
  'HORECA-COFF-005': 'Boiler Overpressure / Pressurestat Fault',
  'HORECA-COFF-006': 'Boiler Not Heating / Safety Thermostat Tripped',
  'HORECA-COFF-007': 'Group Temperature Unstable / NTC Probe Fault',
  'HORECA-COFF-008': 'Weak Steam Output / Steam Valve Leak',
  'HORECA-COFF-009': 'Grinder Motor Fault / Dose Inconsistent',
  'HORECA-COFF-010': 'Scale Build-Up / Softener Exhausted',
  'HORECA-COFF-011': 'Milk System Fault / Milk Pump Blocked',
  'HORECA-COFF-012': 'Brewing Unit Position Error',
  'HORECA-COFF-013': 'Water Leak / Expansion Valve Discharging',
  'HORECA-COFF-014': 'Control Board Fault / Keypad Communication Error',
};

const SEVERITIES = ['FAULT_STOP', 'WARNING', 'WARNING_THEN_STOP'];
const NODE_TYPES = ['ACTION', 'WARNING', 'RESOLUTION'];
const VOCABULARY_BLOCKS = [
  { prefix: 'H01_COT_', last: 10, file: 'vocabolario/blocco_01_cottura.json' },
  { prefix: 'H02_REF_', last: 8, file: 'vocabolario/blocco_02_refrigerazione.json' },
  { prefix: 'H03_LAV_', last: 8, file: 'vocabolario/blocco_03_lavaggio.json' },
  { prefix: 'H04_BEV_', last: 8, file: 'vocabolario/blocco_04_bevande.json' },
  { prefix: 'H05_IMP_', last: 10, file: 'vocabolario/blocco_05_impianti.json' },
];

// The code list holds 56 domain mapping pairs; the other three datasets carry 24.
const MAPPING_PAIRS_HERE = 32;

const OBVIOUS_PATTERNS = [
  'mancato carico acqua', 'rubinetto acqua chiuso', 'pressione acqua insufficiente', 'filtro ingresso acqua ostruito',
  'scarico bloccato', 'pompa scarico bloccata', 'gas chiuso per interblocco cappa', 'interblocco cappa attivo',
  'ventilazione non attiva', 'sportello aperto', 'scheda elettronica in errore', 'spegni la macchina e riaccendi',
  'incrostazioni di calcare', 'verifica rubinetto acqua aperto', 'pressione sufficiente',
  'controlla filtro ingresso acqua', 'filtro ingresso acqua', 'controlla scarico', 'pompa scarico',
  'prova spegni e riaccendi dopo 30 secondi', 'spegni la macchina, attendi 30 secondi, riaccendi',
  'controlla che la cappa', 'ventilazione attiva',
].map(normalizeText);

function load(lang) {
  return DATASETS.map((set) => {
    const file = lang === 'it' ? set.file : englishPath(set.file);
    return { ...set, file, faults: readContent(file) };
  });
}

const IT = load('it');
const EN = load('en');
const BOTH = [['it', IT], ['en', EN]];
const allFaults = (sets) => sets.flatMap((s) => s.faults);
const faultById = (sets, id) => allFaults(sets).find((f) => f.fault_id === id);
const mappingPairs = (fault) => Object.entries(fault.manufacturers_mapping ?? {});
const firstMappingFor = (fault, brand) => mappingPairs(fault).find(([key]) => matchesBrand(key, brand));

test('each dataset is an array of its faults in id order, in both languages', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const { file, ids: expected, faults } of sets) {
      await t.test(file, () => {
        assert.ok(Array.isArray(faults), 'a dataset that is not an array is skipped by the loader');
        assert.deepEqual(faults.map((f) => f.fault_id), expected);
      });
    }
    await t.test(`${lang}: fault ids are unique`, () => {
      const all = allFaults(sets).map((f) => f.fault_id);
      assert.equal(new Set(all).size, all.length);
    });
  }
});

test('files are UTF-8 JSON pretty-printed with two spaces and a final newline', async (t) => {
  for (const [, sets] of BOTH) {
    for (const { file } of sets) {
      await t.test(file, () => {
        const raw = readFileSync(path.join(CONTENT, file), 'utf8');
        assert.equal(raw, `${JSON.stringify(JSON.parse(raw), null, 2)}\n`);
      });
    }
  }
});

test('fault fields have the shape and values the loader expects', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const { domain, faults } of sets) {
      for (const fault of faults) {
        await t.test(`${lang} ${fault.fault_id}`, () => {
          assert.match(fault.fault_id, /^HORECA-(WASH|VENT|COFF)-\d{3}$/);
          assert.equal(fault.domain, domain, 'the domain follows the area code and picks the component hints');
          assert.equal(fault.standard_symptom, SYMPTOMS[fault.fault_id]);
          assert.ok(SEVERITIES.includes(fault.severity), `severity ${fault.severity}`);
          for (const field of ['normative_reference', 'description']) {
            assert.equal(typeof fault[field], 'string', field);
            assert.ok(fault[field].trim(), `${field} is empty`);
          }
          assert.ok(Array.isArray(fault.common_causes), 'common_causes is an array');
          assert.ok(fault.common_causes.length >= 3 && fault.common_causes.length <= 4, 'three or four causes');
          for (const cause of fault.common_causes) assert.ok(typeof cause === 'string' && cause.trim(), 'empty cause');
          const mapping = fault.manufacturers_mapping;
          assert.ok(mapping && typeof mapping === 'object' && !Array.isArray(mapping), 'mapping is an object');
          for (const [key, value] of Object.entries(mapping)) {
            // Keys are kept in capitals in the manufacturer suggestions.
            assert.equal(key, key.toUpperCase(), `key ${key}`);
            assert.ok(key.trim(), 'empty mapping key');
            assert.ok(typeof value.code === 'string' && codeNormalForm(value.code), `${key}: empty code`);
            assert.ok(typeof value.name === 'string' && value.name.trim(), `${key}: empty name`);
          }
          if ('technical_reference' in fault) {
            const ref = fault.technical_reference;
            assert.ok(ref && typeof ref === 'object' && !Array.isArray(ref), 'technical_reference is an object');
            // The assistant reads it as compact JSON cut at 450 characters.
            assert.ok(JSON.stringify(ref).length <= 450, 'technical_reference would be cut');
          }
        });
      }
    }
  }
});

test('the three shipped severities all occur', () => {
  for (const [, sets] of BOTH) {
    const used = new Set(allFaults(sets).map((f) => f.severity));
    assert.deepEqual([...used].sort(), [...SEVERITIES].sort());
  }
});

test('troubleshooting trees are walkable guided paths', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      await t.test(`${lang} ${fault.fault_id}`, () => {
        const tree = fault.troubleshooting_tree;
        assert.ok(Array.isArray(tree) && tree.length >= 3 && tree.length <= 8, 'three to eight nodes');
        const nodeIds = tree.map((n) => n.node_id);
        assert.equal(new Set(nodeIds).size, nodeIds.length, 'node ids are unique');
        assert.notEqual(tree[0].type, 'RESOLUTION', 'the entry node is a check, not a conclusion');
        assert.ok(tree.some((n) => n.type === 'RESOLUTION'), 'at least one resolution');
        for (const node of tree) {
          assert.match(node.node_id, /^STEP-[A-Z0-9]+(-[A-Z0-9]+)*$/, node.node_id);
          assert.ok(NODE_TYPES.includes(node.type), `${node.node_id}: type ${node.type}`);
          assert.ok(typeof node.text === 'string' && node.text.trim(), `${node.node_id}: empty text`);
          assert.ok(Array.isArray(node.options), `${node.node_id}: options is an array`);
          if (node.type === 'RESOLUTION') {
            assert.equal(node.options.length, 0, `${node.node_id}: a resolution ends the path`);
          } else {
            // A check without options is a dead end in the guided path.
            assert.ok(node.options.length > 0, `${node.node_id}: no way forward`);
          }
          for (const option of node.options) {
            assert.ok(typeof option.label === 'string' && option.label.trim(), `${node.node_id}: empty label`);
            // An unknown target draws a disabled button.
            assert.ok(nodeIds.includes(option.next_node_id), `${node.node_id} → ${option.next_node_id}`);
            assert.notEqual(option.next_node_id, node.node_id, `${node.node_id} points to itself`);
          }
        }
        // Every node must be reachable from the entry, or the guided path never shows it.
        const seen = new Set([tree[0].node_id]);
        const queue = [tree[0]];
        while (queue.length) {
          for (const { next_node_id: next } of queue.shift().options) {
            if (!seen.has(next)) {
              seen.add(next);
              queue.push(tree.find((n) => n.node_id === next));
            }
          }
        }
        assert.deepEqual(nodeIds.filter((id) => !seen.has(id)), [], 'unreachable nodes');
      });
    }
  }
});

test('mapping pairs: 32 here, none on the extraction faults', () => {
  for (const [, sets] of BOTH) {
    assert.equal(allFaults(sets).reduce((sum, f) => sum + mappingPairs(f).length, 0), MAPPING_PAIRS_HERE);
    for (const fault of sets.find((s) => s.domain === 'AIR_EXTRACTION_SYSTEM').faults) {
      assert.deepEqual(fault.manufacturers_mapping, {}, fault.fault_id);
    }
  }
});

test('vocabulary references name existing entries', async (t) => {
  const shipped = new Map(VOCABULARY_BLOCKS.filter((b) => contentExists(b.file))
    .map((b) => [b.prefix, new Set(readContent(b.file).map((e) => e.id))]));
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      if (!('vocabulary_refs' in fault)) continue;
      await t.test(`${lang} ${fault.fault_id}`, () => {
        assert.ok(Array.isArray(fault.vocabulary_refs));
        for (const ref of fault.vocabulary_refs) {
          const block = VOCABULARY_BLOCKS.find((b) => ref.startsWith(b.prefix));
          assert.ok(block, `${ref}: unknown block`);
          const n = Number(ref.slice(block.prefix.length));
          assert.ok(/^\d{3}$/.test(ref.slice(block.prefix.length)) && n >= 1 && n <= block.last, `${ref}: out of range`);
          if (shipped.has(block.prefix)) assert.ok(shipped.get(block.prefix).has(ref), `${ref} is not in ${block.file}`);
        }
      });
    }
  }
});

test('English files keep every identifier and translate the free text', async (t) => {
  for (const [i, { file }] of IT.entries()) {
    const itFaults = IT[i].faults;
    const enFaults = EN[i].faults;
    await t.test(file, () => assert.equal(enFaults.length, itFaults.length));
    for (const [j, it] of itFaults.entries()) {
      const en = enFaults[j];
      await t.test(it.fault_id, () => {
        for (const field of ['fault_id', 'domain', 'standard_symptom', 'severity']) {
          assert.equal(en[field], it[field], field);
        }
        assert.deepEqual(en.vocabulary_refs, it.vocabulary_refs);
        // Keys and codes drive brand and code scoring; only the names are translated.
        assert.deepEqual(mappingPairs(en).map(([k, v]) => [k, v.code]), mappingPairs(it).map(([k, v]) => [k, v.code]));
        for (const [key, value] of mappingPairs(it)) {
          assert.notEqual(en.manufacturers_mapping[key].name, value.name, `${key} name left in Italian`);
        }
        assert.equal(en.common_causes.length, it.common_causes.length);
        assert.notEqual(en.description, it.description, 'description left in Italian');
        it.common_causes.forEach((cause, k) => assert.notEqual(en.common_causes[k], cause, `cause ${k + 1} left in Italian`));
        const shape = (tree) => tree.map((n) => [n.node_id, n.type, n.options.map((o) => o.next_node_id)]);
        assert.deepEqual(shape(en.troubleshooting_tree), shape(it.troubleshooting_tree));
        it.troubleshooting_tree.forEach((node, k) => {
          const enNode = en.troubleshooting_tree[k];
          assert.notEqual(enNode.text, node.text, `${node.node_id} text left in Italian`);
          node.options.forEach((o, m) => assert.notEqual(enNode.options[m].label, o.label, `${node.node_id} label left in Italian`));
        });
      });
    }
  }
});

test('English free text carries none of the Italian obvious-cause phrases', async (t) => {
  // Those phrases are matched on Italian text only; finding one in an English
  // file means a sentence was left untranslated.
  for (const fault of allFaults(EN)) {
    await t.test(fault.fault_id, () => {
      const text = normalizeText([
        fault.standard_symptom, fault.description, ...fault.common_causes,
        ...fault.troubleshooting_tree.flatMap((n) => [n.text, ...n.options.map((o) => o.label)]),
      ].join(' '));
      assert.deepEqual(OBVIOUS_PATTERNS.filter((p) => text.includes(p)), []);
    });
  }
});

test('faults opened by lessons exist with three or four causes', async (t) => {
  const linked = [
    'HORECA-WASH-001', 'HORECA-WASH-002', 'HORECA-COFF-001', 'HORECA-COFF-002', 'HORECA-COFF-005',
    'HORECA-VENT-001', 'HORECA-VENT-002', 'HORECA-VENT-003',
  ];
  for (const [lang, sets] of BOTH) {
    for (const id of linked) {
      await t.test(`${lang} ${id}`, () => {
        const fault = faultById(sets, id);
        assert.ok(fault, 'missing');
        assert.ok(fault.common_causes.length >= 3 && fault.common_causes.length <= 4);
        assert.ok(fault.troubleshooting_tree.length > 1, 'the lead hypothesis gets a guided path');
      });
    }
  }
});

test('a display code enriches the map fault from the intended domain fault', async (t) => {
  // The enrichment scans each dataset fault by fault in file order, takes the
  // first mapping whose key matches the brand and accepts it from a score of 6:
  // the first fault that qualifies supplies the likely cause and first action.
  const cases = [
    ['Winterhalter', 'Error 6', ['HORECA-WASH-001']],
    ['Winterhalter', 'Error 13', ['HORECA-WASH-004']],
    ['Winterhalter', 'Error 7', ['HORECA-WASH-003']],
    ['Winterhalter', 'Error 16', ['HORECA-WASH-002']],
    ['Electrolux Professional', 'Allarme pompa scarico (lavaggio)', ['HORECA-WASH-001']],
    ['Electrolux Professional', 'Allarme carico acqua (lavaggio)', ['HORECA-WASH-004']],
    ['Electrolux Professional', 'Allarme boiler risciacquo (lavaggio)', ['HORECA-WASH-003']],
    ['La Cimbali', 'Allarme livello caldaia', ['HORECA-COFF-001']],
    ['La Cimbali', 'Allarme flussimetro / dosatura', ['HORECA-COFF-002']],
    ['La Cimbali', 'Allarme pressione pompa', ['HORECA-COFF-003']],
    ['La Cimbali', 'Allarme gruppo erogazione', ['HORECA-COFF-004']],
    ['La Cimbali', 'Allarme pressostato caldaia', ['HORECA-COFF-005']],
    ['La Cimbali', 'Allarme caldaia (temperatura)', ['HORECA-COFF-006']],
    ['La Cimbali', 'Allarme macinino', ['HORECA-COFF-009']],
    ['La Cimbali', 'Allarme sistema latte', ['HORECA-COFF-011']],
    ['Faema', 'Allarme pompa volumetrica', ['HORECA-COFF-003']],
    ['Rancilio', 'E01', ['HORECA-COFF-001']],
    ['Rancilio', 'E10', ['HORECA-COFF-002']],
    ['Egro', 'E103', ['HORECA-COFF-012']],
    // The catalogue's own pump alarm keeps its own cause and action.
    ['La Cimbali', 'Allarme pompa', []],
  ];
  for (const [lang, sets] of BOTH) {
    for (const [brand, code, expected] of cases) {
      await t.test(`${lang} ${brand} ${code}`, () => {
        const hits = sets.map(({ faults }) => faults.find((f) => {
          const pair = firstMappingFor(f, brand);
          return pair && matchesFaultCode(pair[1].code, code) >= 6;
        })).filter(Boolean);
        assert.deepEqual(hits.map((f) => f.fault_id), expected);
        for (const hit of hits) {
          assert.ok(hit.common_causes[0].trim(), 'no likely cause to show');
          assert.ok(hit.troubleshooting_tree[0].text.trim(), 'no first action to show');
        }
      });
    }
  }
});

test('typed display codes pull up only the faults that carry them', async (t) => {
  // A domain code equal to, containing or inside the typed code earns the top
  // code bonus; a stray short code would drag an unrelated fault up.
  const cases = [
    ['Service 11', []],
    ['Error 6', ['HORECA-WASH-001']],
    ['E01', ['HORECA-COFF-001']],
    ['W200', ['HORECA-COFF-001']],
    ['Allarme pompa', ['HORECA-WASH-001', 'HORECA-COFF-003']],
  ];
  for (const [lang, sets] of BOTH) {
    for (const [code, expected] of cases) {
      await t.test(`${lang} ${code}`, () => {
        const pulled = allFaults(sets)
          .filter((f) => mappingPairs(f).some(([, v]) => matchesFaultCode(code, v.code) >= 8))
          .map((f) => f.fault_id);
        assert.deepEqual(pulled, expected);
      });
    }
  }
});

test('no mapping code hijacks another maker\'s display code', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      await t.test(`${lang} ${fault.fault_id}`, () => {
        for (const [key, { code }] of mappingPairs(fault)) {
          const normal = codeNormalForm(code);
          // "Allarme pompa" must reach only the La Cimbali catalogue row and its map fault.
          assert.notEqual(normal, 'ALLARMEPOMPA', `${key} ${code}`);
          if (matchesBrand(key, 'La Cimbali')) {
            assert.ok(!normal.includes('ALLARMEPOMPA') && !'ALLARMEPOMPA'.includes(normal), `${key} ${code}`);
          }
          // "E01" typed with Unox must stay a map recognition through Rancilio.
          if (matchesBrand(key, 'Unox')) {
            assert.ok(!normal.includes('E01') && !'E01'.includes(normal), `${key} ${code}`);
          }
          // "Service 11" with Rational is answered by the catalogue row first.
          if (matchesBrand(key, 'Rational')) assert.notEqual(normal, 'SERVICE11', `${key} ${code}`);
        }
      });
    }
  }
});

test('HORECA-WASH-001 answers "Error 6" from Winterhalter', () => {
  for (const [, sets] of BOTH) {
    const fault = faultById(sets, 'HORECA-WASH-001');
    const [key, { code }] = firstMappingFor(fault, 'Winterhalter');
    assert.equal(key, 'WINTERHALTER');
    assert.equal(code, 'Error 6');
    assert.ok(fault.common_causes[0].trim());
    assert.ok(fault.troubleshooting_tree[0].text.trim());
  }
});

test('an Egro mapping carries the W-range list that "W200" falls into', () => {
  for (const [, sets] of BOTH) {
    const hits = allFaults(sets).flatMap((f) => mappingPairs(f))
      .filter(([key, { code }]) => matchesBrand(key, 'Egro') && code === 'W20-W49 / W200-W226');
    assert.equal(hits.length, 1);
    assert.equal(matchesFaultCode('W200', hits[0][1].code), 8);
  }
});

test('extraction faults about the gas interlock are written as such', async (t) => {
  // The "aria_cappe_interblocco" lesson opens VENT-001..003 as one diagnosis
  // about hood airflow and the gas interlock.
  const cases = [
    ['HORECA-VENT-001', ['interblocco', 'gas', 'portata']],
    ['HORECA-VENT-002', ['ventilatore', 'cinghia']],
    ['HORECA-VENT-003', ['interblocco', 'gas', 'riarmo']],
  ];
  for (const [id, words] of cases) {
    await t.test(id, () => {
      const fault = faultById(IT, id);
      const text = normalizeText([fault.description, ...fault.common_causes].join(' '));
      for (const word of words) assert.ok(text.includes(word), `${id} never mentions ${word}`);
    });
  }
});

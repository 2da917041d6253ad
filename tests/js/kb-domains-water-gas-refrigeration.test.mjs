// Content checks for the water/steam, cooking and refrigeration domain
// datasets. The ranking reads these files as they ship: a broken link, a
// duplicated lead cause or a stray short code silently changes what a
// technician sees, so each rule the engine relies on is checked here in both
// languages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { CONTENT, readContent, contentExists, englishPath, codeNormalForm, codeScore, normalizeText } from './kb-fixture.mjs';
import { matchesBrand } from '../../src/knowledge/brands.js';

const DATASETS = [
  { file: 'data/domains/horeca_water_steam.json', ids: ['HORECA-WTR-001', 'HORECA-WTR-002', 'HORECA-WTR-003', 'HORECA-WTR-004'] },
  {
    file: 'data/domains/horeca_cooking_gas.json',
    ids: ['HORECA-GAS-001', 'HORECA-GAS-002', 'HORECA-GAS-003', 'HORECA-GAS-004', 'HORECA-COOK-005'],
  },
  {
    file: 'data/domains/horeca_refrigeration.json',
    ids: ['HORECA-REF-001', 'HORECA-REF-002', 'HORECA-REF-003', 'HORECA-REF-004', 'HORECA-REF-005', 'HORECA-REF-006', 'HORECA-REF-007'],
  },
];

// The fault title is shown and scored word by word in both languages, so it
// is one fixed English string per fault.
const SYMPTOMS = {
  'HORECA-WTR-001': 'Boiler Fill Timeout / Water Missing',
  'HORECA-WTR-002': 'Steam Generator Scaling / Low Steam Output',
  'HORECA-WTR-003': 'Boiler Heating Failure / Safety Thermostat Tripped',
  'HORECA-WTR-004': 'Steam Generator Drain Fault / Descaling Pump',
  'HORECA-GAS-001': 'Ignition Failure / No Flame Detected',
  'HORECA-GAS-002': 'Flame Loss During Operation / Low Ionisation Current',
  'HORECA-GAS-003': 'Low Gas Supply Pressure / Gas Valve Not Opening',
  'HORECA-GAS-004': 'Gas Steam Generator Fault / Poor Combustion',
  'HORECA-COOK-005': 'Electric Heating Failure / Slow Heat-Up',
  'HORECA-REF-001': 'High Pressure Alarm / Condenser Fouled',
  'HORECA-REF-002': 'Evaporator Icing / Defrost Failure',
  'HORECA-REF-003': 'Temperature Probe Fault / Reading Out of Range',
  'HORECA-REF-004': 'Low Suction Pressure / Refrigerant Shortage',
  'HORECA-REF-005': 'Compressor Not Starting / Overload Trip',
  'HORECA-REF-006': 'Cabinet Temperature High / Door Open Alarm',
  'HORECA-REF-007': 'Ice Maker Harvest Failure / Low Ice Production',
};

const DOMAIN_BY_AREA = {
  WTR: 'WATER_STEAM_SYSTEM',
  GAS: 'COOKING_GAS_SYSTEM',
  COOK: 'COOKING_ELECTRIC_SYSTEM',
  REF: 'REFRIGERATION_SYSTEM',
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

// The other three datasets carry the rest of the 56 mapping pairs of the code list.
const MAPPING_PAIRS_HERE = 24;

const OBVIOUS_CAUSE_PATTERNS = [
  'mancato carico acqua', 'rubinetto acqua chiuso', 'pressione acqua insufficiente', 'filtro ingresso acqua ostruito',
  'scarico bloccato', 'pompa scarico bloccata', 'gas chiuso per interblocco cappa', 'interblocco cappa attivo',
  'ventilazione non attiva', 'sportello aperto', 'scheda elettronica in errore', 'spegni la macchina e riaccendi',
  'incrostazioni di calcare',
].map(normalizeText);
const OBVIOUS_CHECK_PATTERNS = [
  'verifica rubinetto acqua aperto', 'pressione sufficiente', 'controlla filtro ingresso acqua', 'filtro ingresso acqua',
  'controlla scarico', 'pompa scarico', 'prova spegni e riaccendi dopo 30 secondi',
  'spegni la macchina, attendi 30 secondi, riaccendi', 'controlla che la cappa', 'ventilazione attiva',
].map(normalizeText);

// Display codes the technician types in the worked diagnoses; a domain row that
// contains one of them, or lies inside it, is pulled to the top of the ranking.
const TYPED_CODES = ['Service 11', 'E01', 'Error 6', 'W200', 'Allarme pompa'];

function load(lang) {
  return DATASETS.map(({ file, ids }) => ({
    file: lang === 'it' ? file : englishPath(file),
    ids,
    faults: readContent(lang === 'it' ? file : englishPath(file)),
  }));
}

const IT = load('it');
const EN = load('en');
const BOTH = [['it', IT], ['en', EN]];
const allFaults = (sets) => sets.flatMap((s) => s.faults);
const areaOf = (faultId) => faultId.split('-')[1];
const mappingPairs = (fault) => Object.entries(fault.manufacturers_mapping ?? {});


// The check list the engine builds from a tree: one step per stored node.
function flattenTree(tree) {
  return tree.map((node) => ({
    azione: node.text,
    valore_atteso: node.type === 'RESOLUTION'
      ? 'Causa identificata e risolta'
      : (node.options.length ? node.options.map((o) => o.label).join(' / ') : 'Procedi al passo successivo'),
    valore_anomalo: '',
  }));
}

// Obviousness of the hypothesis made from cause j of a fault, with no anchor
// in the context: lead causes carry the whole tree, the others its first two steps.
function isObviousHypothesis(fault, j) {
  const steps = flattenTree(fault.troubleshooting_tree).slice(0, j === 0 ? undefined : 2);
  const causa = normalizeText(fault.common_causes[j]);
  const conditions = normalizeText([fault.standard_symptom, fault.description].filter(Boolean).join(' '));
  const checks = normalizeText(steps.map((s) => [s.azione, s.valore_atteso, s.valore_anomalo].join(' ')).join(' '));
  return OBVIOUS_CAUSE_PATTERNS.some((p) => causa.includes(p) || conditions.includes(p) || checks.includes(p))
    || OBVIOUS_CHECK_PATTERNS.some((p) => checks.includes(p));
}

function allFaultText(fault) {
  return normalizeText([
    fault.standard_symptom,
    fault.description,
    ...fault.troubleshooting_tree.flatMap((n) => [n.text, ...n.options.map((o) => o.label)]),
  ].join(' '));
}

test('each dataset lists its faults in id order, the same in both languages', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const { file, ids, faults } of sets) {
      await t.test(file, () => {
        assert.ok(Array.isArray(faults), 'a dataset that is not an array is skipped by the loader');
        assert.deepEqual(faults.map((f) => f.fault_id), ids);
      });
    }
    await t.test(`${lang}: fault ids are unique`, () => {
      const ids = allFaults(sets).map((f) => f.fault_id);
      assert.equal(new Set(ids).size, ids.length);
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
    for (const fault of allFaults(sets)) {
      await t.test(`${lang} ${fault.fault_id}`, () => {
        assert.match(fault.fault_id, /^HORECA-(WTR|GAS|COOK|REF)-\d{3}$/);
        assert.equal(fault.domain, DOMAIN_BY_AREA[areaOf(fault.fault_id)], 'domain follows the area code');
        assert.equal(fault.standard_symptom, SYMPTOMS[fault.fault_id]);
        assert.ok(SEVERITIES.includes(fault.severity), `severity ${fault.severity}`);
        for (const field of ['normative_reference', 'description']) {
          assert.equal(typeof fault[field], 'string', field);
          assert.ok(fault[field].trim().length > 0, `${field} is empty`);
        }
        assert.ok(Array.isArray(fault.common_causes));
        assert.ok(fault.common_causes.length >= 3 && fault.common_causes.length <= 4, 'three or four causes');
        for (const cause of fault.common_causes) assert.ok(typeof cause === 'string' && cause.trim(), 'empty cause');
        if ('technical_reference' in fault) {
          const ref = fault.technical_reference;
          assert.ok(ref && typeof ref === 'object' && !Array.isArray(ref), 'technical_reference is an object');
          // The assistant reads it as compact JSON cut at 450 characters.
          assert.ok(JSON.stringify(ref).length <= 450, 'technical_reference would be cut');
        }
      });
    }
  }
});

test('every severity occurs across these datasets', () => {
  for (const [, sets] of BOTH) {
    const used = new Set(allFaults(sets).map((f) => f.severity));
    assert.deepEqual([...used].sort(), [...SEVERITIES].sort());
  }
});

test('vocabulary references name existing entries', async (t) => {
  const blockIds = new Map();
  for (const block of VOCABULARY_BLOCKS) {
    if (contentExists(block.file)) blockIds.set(block.prefix, new Set(readContent(block.file).map((e) => e.id)));
  }
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      if (!('vocabulary_refs' in fault)) continue;
      await t.test(`${lang} ${fault.fault_id}`, () => {
        assert.ok(Array.isArray(fault.vocabulary_refs));
        for (const id of fault.vocabulary_refs) {
          const block = VOCABULARY_BLOCKS.find((b) => id.startsWith(b.prefix));
          assert.ok(block, `${id} belongs to no vocabulary block`);
          const n = Number(id.slice(block.prefix.length));
          assert.match(id.slice(block.prefix.length), /^\d{3}$/);
          assert.ok(n >= 1 && n <= block.last, `${id} is outside its block`);
          if (blockIds.has(block.prefix)) assert.ok(blockIds.get(block.prefix).has(id), `${id} missing from ${block.file}`);
        }
      });
    }
  }
});

test('troubleshooting trees are walkable guided paths', async (t) => {
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      await t.test(`${lang} ${fault.fault_id}`, () => {
        const tree = fault.troubleshooting_tree;
        assert.ok(Array.isArray(tree) && tree.length >= 3 && tree.length <= 8, 'three to eight nodes');
        const ids = tree.map((n) => n.node_id);
        assert.equal(new Set(ids).size, ids.length, 'node ids repeat');
        for (const node of tree) {
          assert.match(node.node_id, /^STEP-[A-Z0-9-]+$/);
          assert.ok(NODE_TYPES.includes(node.type), `${node.node_id} type ${node.type}`);
          assert.ok(typeof node.text === 'string' && node.text.trim(), `${node.node_id} has no text`);
          assert.ok(Array.isArray(node.options));
          if (node.type === 'RESOLUTION') {
            assert.equal(node.options.length, 0, `${node.node_id}: a resolution ends the path`);
          } else {
            assert.ok(node.options.length > 0, `${node.node_id}: dead end before a resolution`);
          }
          for (const option of node.options) {
            assert.ok(typeof option.label === 'string' && option.label.trim(), `${node.node_id} option without label`);
            // An unresolved target leaves a disabled button.
            assert.ok(ids.includes(option.next_node_id), `${node.node_id} → ${option.next_node_id}`);
            assert.notEqual(option.next_node_id, node.node_id, `${node.node_id} loops on itself`);
          }
        }
        assert.ok(tree.some((n) => n.type === 'RESOLUTION'), 'no resolution');
        // Every node is flattened into the lead hypothesis' checks, so one the
        // guided path can never reach would be a check out of context.
        const seen = new Set([ids[0]]);
        const queue = [tree[0]];
        while (queue.length) {
          for (const { next_node_id: next } of queue.shift().options) {
            if (!seen.has(next)) {
              seen.add(next);
              queue.push(tree.find((n) => n.node_id === next));
            }
          }
        }
        assert.deepEqual(ids.filter((id) => !seen.has(id)), [], 'nodes unreachable from the entry');
      });
    }
  }
});

test('safety comes first where gas or refrigerant is involved', async (t) => {
  const gasSmell = { it: 'odore di gas', en: 'smell gas' };
  const refrigerantWork = { it: /gruppo manometrico|recuper/, en: /manifold|recover/ };
  for (const [lang, sets] of BOTH) {
    for (const fault of allFaults(sets)) {
      if (fault.domain === 'COOKING_GAS_SYSTEM') {
        await t.test(`${lang} ${fault.fault_id} opens on the gas-smell warning`, () => {
          const [entry] = fault.troubleshooting_tree;
          assert.equal(entry.type, 'WARNING');
          assert.ok(normalizeText(entry.text).includes(gasSmell[lang]), entry.text);
        });
      }
      if (fault.domain === 'REFRIGERATION_SYSTEM') {
        await t.test(`${lang} ${fault.fault_id} keeps circuit work to F-gas technicians`, () => {
          const text = allFaultText(fault);
          if (refrigerantWork[lang].test(text)) assert.ok(text.includes('f gas'), 'refrigerant work without F-gas note');
        });
      }
    }
  }
});

test('manufacturer mappings', async (t) => {
  for (const [lang, sets] of BOTH) {
    const faults = allFaults(sets);
    await t.test(`${lang}: keys in capitals with a code and a name`, () => {
      for (const fault of faults) {
        const mapping = fault.manufacturers_mapping;
        assert.ok(mapping && typeof mapping === 'object' && !Array.isArray(mapping), fault.fault_id);
        for (const [key, value] of Object.entries(mapping)) {
          assert.equal(key, key.toUpperCase(), `${fault.fault_id} ${key}`);
          assert.ok(typeof value.code === 'string' && value.code.trim(), `${fault.fault_id} ${key} code`);
          assert.ok(typeof value.name === 'string' && value.name.trim(), `${fault.fault_id} ${key} name`);
        }
      }
    });
    await t.test(`${lang}: ${MAPPING_PAIRS_HERE} pairs feed the code list`, () => {
      assert.equal(faults.reduce((sum, f) => sum + mappingPairs(f).length, 0), MAPPING_PAIRS_HERE);
    });
    await t.test(`${lang}: the boiler fill fault answers to Rational Service 11`, () => {
      const fill = faults.find((f) => f.fault_id === 'HORECA-WTR-001');
      assert.equal(fill.manufacturers_mapping.RATIONAL?.code, 'Service 11');
    });
    await t.test(`${lang}: no pair that would steal a recognition from the fault map`, () => {
      for (const fault of faults) {
        for (const [key, { code }] of mappingPairs(fault)) {
          const norm = codeNormalForm(code);
          const where = `${fault.fault_id} ${key} ${code}`;
          assert.ok(!matchesBrand(key, 'Unox') || !(norm.includes('E01') || 'E01'.includes(norm)), where);
          assert.notEqual(norm, 'ALLARMEPOMPA', where);
          assert.ok(!matchesBrand(key, 'Winterhalter'), where);
        }
      }
    });
    await t.test(`${lang}: no code swallows or hides inside a typed display code`, () => {
      const hits = [];
      for (const fault of faults) {
        for (const [key, { code }] of mappingPairs(fault)) {
          for (const typed of TYPED_CODES) {
            if (codeScore(typed, code) >= 8) hits.push(`${fault.fault_id} ${key} ${code} ~ ${typed}`);
          }
        }
      }
      assert.deepEqual(hits, ['HORECA-WTR-001 RATIONAL Service 11 ~ Service 11']);
    });
  }
});

test('lead causes of the first twelve faults are not repeats within their domain', async (t) => {
  // Hypotheses with the same cause and element are merged, which would drop a
  // lead cause from the list of a plain "allarme" diagnosis.
  for (const [lang, sets] of BOTH) {
    const firstTwelve = allFaults(sets).slice(0, 12);
    await t.test(lang, () => {
      assert.deepEqual(firstTwelve.map((f) => f.fault_id), [
        'HORECA-WTR-001', 'HORECA-WTR-002', 'HORECA-WTR-003', 'HORECA-WTR-004',
        'HORECA-GAS-001', 'HORECA-GAS-002', 'HORECA-GAS-003', 'HORECA-GAS-004', 'HORECA-COOK-005',
        'HORECA-REF-001', 'HORECA-REF-002', 'HORECA-REF-003',
      ]);
      firstTwelve.forEach((fault, i) => {
        const lead = normalizeText(fault.common_causes[0]);
        for (const earlier of firstTwelve.slice(0, i).filter((f) => f.domain === fault.domain)) {
          const earlierCauses = earlier.common_causes.slice(0, 3).map(normalizeText);
          assert.ok(!earlierCauses.includes(lead), `${fault.fault_id} repeats a cause of ${earlier.fault_id}`);
        }
      });
    });
  }
});

test('solenoid-valve causes support the intervention-history boost', async (t) => {
  const candidates = allFaults(IT)
    .filter((f) => f.domain === 'WATER_STEAM_SYSTEM' || f.domain.startsWith('COOKING_'))
    .flatMap((fault) => fault.common_causes.slice(0, 3).map((cause, j) => ({ fault, cause, j })))
    .filter(({ cause }) => normalizeText(cause).includes('elettrovalvola'));

  await t.test('a specific one gains from the history', () => {
    const specific = candidates.filter(({ fault, cause }) => {
      const norm = normalizeText(cause);
      const text = allFaultText(fault);
      return ![...OBVIOUS_CAUSE_PATTERNS, ...OBVIOUS_CHECK_PATTERNS].some((p) => norm.includes(p) || text.includes(p));
    });
    assert.ok(specific.length > 0, 'no non-obvious elettrovalvola cause among the first three of a fault');
    for (const { fault, j } of specific) assert.equal(isObviousHypothesis(fault, j), false, fault.fault_id);
  });

  await t.test('an obvious one in water/steam gains nothing, on a different fault', () => {
    const obvious = candidates.filter(({ fault, j }) => fault.domain === 'WATER_STEAM_SYSTEM' && isObviousHypothesis(fault, j));
    assert.ok(obvious.length > 0, 'no obvious elettrovalvola cause in water/steam');
    const specificFaults = new Set(candidates.filter(({ fault, j }) => !isObviousHypothesis(fault, j)).map(({ fault }) => fault.fault_id));
    assert.ok(obvious.some(({ fault }) => !specificFaults.has(fault.fault_id)), 'both halves sit on the same fault');
  });
});

test('English files keep every identifier and translate the free text', async (t) => {
  for (let d = 0; d < DATASETS.length; d += 1) {
    const it = IT[d].faults;
    const en = EN[d].faults;
    await t.test(EN[d].file, () => {
      assert.equal(en.length, it.length);
      it.forEach((itFault, i) => {
        const enFault = en[i];
        const id = itFault.fault_id;
        for (const field of ['fault_id', 'domain', 'severity', 'standard_symptom']) {
          assert.equal(enFault[field], itFault[field], `${id} ${field}`);
        }
        assert.deepEqual(enFault.vocabulary_refs, itFault.vocabulary_refs, `${id} vocabulary_refs`);
        assert.equal(enFault.common_causes.length, itFault.common_causes.length, `${id} cause count`);
        assert.deepEqual(
          mappingPairs(enFault).map(([k, v]) => [k, v.code]),
          mappingPairs(itFault).map(([k, v]) => [k, v.code]),
          `${id} mapping keys and codes`,
        );
        const skeleton = (tree) => tree.map((n) => [n.node_id, n.type, n.options.map((o) => o.next_node_id)]);
        assert.deepEqual(skeleton(enFault.troubleshooting_tree), skeleton(itFault.troubleshooting_tree), `${id} tree`);

        // A copied Italian text is not a translation.
        const pairs = [
          ['description', itFault.description, enFault.description],
          ...itFault.common_causes.map((c, k) => [`cause ${k + 1}`, c, enFault.common_causes[k]]),
          ...mappingPairs(itFault).map(([k, v]) => [`${k} name`, v.name, enFault.manufacturers_mapping[k].name]),
          ...itFault.troubleshooting_tree.flatMap((n, k) => [
            [n.node_id, n.text, enFault.troubleshooting_tree[k].text],
            ...n.options.map((o, m) => [`${n.node_id} option ${m + 1}`, o.label, enFault.troubleshooting_tree[k].options[m].label]),
          ]),
        ];
        for (const [what, itText, enText] of pairs) {
          assert.ok(typeof enText === 'string' && enText.trim(), `${id} ${what} missing in English`);
          assert.notEqual(normalizeText(enText), normalizeText(itText), `${id} ${what} left in Italian`);
        }
      });
    });
  }
});

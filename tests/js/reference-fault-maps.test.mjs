// Contextual fault maps: which datasets a hypothesis reaches, which faults
// it is offered, the walk through a tree, and loading that survives a
// missing dataset.
import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';
import { faultMapDatasetsFor } from '../../src/reference/maps/domain-table.js';
import { matchFaultMaps, symptomScore } from '../../src/reference/maps/map-matching.js';
import {
  startWalk, walkBack, walkForward, walkView,
} from '../../src/reference/maps/map-walk.js';
import { faultMapHtml, walkNodeHtml } from '../../src/reference/maps/map-view.js';
import { clearFaultMaps, loadFaultMaps, renderFaultMapButtons } from '../../src/reference/fault-maps.js';
import { referenceState } from '../../src/reference/state.js';
import { clearVocabolarioCache } from '../../src/knowledge/vocabolario.js';
import { DOMAIN_DATASETS } from '../../src/knowledge/files.js';

const fault = (id, symptom, extra = {}) => ({ fault_id: id, standard_symptom: symptom, ...extra });

const STORE = {
  horeca_water_steam: [fault('WTR-1', 'Boiler Fill Timeout / Water Missing')],
  horeca_cooking_gas: [
    fault('GAS-1', 'Ignition Failure / No Flame Detected'),
    fault('GAS-2', 'Flame Loss During Operation / Low Ionisation Current'),
    fault('GAS-3', 'Low Gas Supply Pressure / Gas Valve Not Opening'),
  ],
  horeca_refrigeration: [fault('REF-1', 'High Pressure Alarm / Condenser Fouled')],
  horeca_washing_drain: [fault('WASH-1', 'Drain Failure / Tank Not Emptying')],
  horeca_air_extraction: [fault('VENT-1', 'Gas Interlock Will Not Reset')],
  horeca_espresso_groups: [fault('COFF-1', 'Boiler Autofill Timeout / Level Probe')],
};

describe('domain → datasets', () => {
  const CASES = [
    ['cottura', ['horeca_cooking_gas', 'horeca_water_steam']],
    ['refrigerazione', ['horeca_refrigeration']],
    ['lavaggio', ['horeca_washing_drain']],
    ['bevande', ['horeca_espresso_groups', 'horeca_water_steam']],
    ['impianti', ['horeca_cooking_gas', 'horeca_air_extraction', 'horeca_water_steam']],
    ['Cottura', ['horeca_cooking_gas', 'horeca_water_steam']],
    ...DOMAIN_DATASETS.map(({ id }) => [id, [id]]),
    ['WATER_STEAM_SYSTEM', []],
    ['freddo', []],
  ];
  for (const [domain, datasets] of CASES) {
    test(`"${domain}"`, () => assert.deepEqual(faultMapDatasetsFor({ _dominio: domain }, STORE), datasets));
  }

  test('a hypothesis made from a domain fault reaches the dataset of its own fault', () => {
    assert.deepEqual(faultMapDatasetsFor({ _source: 'VENT-1' }, STORE), ['horeca_air_extraction']);
    assert.deepEqual(faultMapDatasetsFor({ _source: 'fault_code' }, STORE), []);
    assert.deepEqual(faultMapDatasetsFor({}, STORE), []);
  });

  test('every vocabulary domain reaches only datasets the page loads', () => {
    const ids = new Set(DOMAIN_DATASETS.map((d) => d.id));
    for (const domain of ['cottura', 'refrigerazione', 'lavaggio', 'bevande', 'impianti']) {
      for (const id of faultMapDatasetsFor({ _dominio: domain })) assert.ok(ids.has(id), `${domain} → ${id}`);
    }
  });
});

describe('faults offered under a hypothesis', () => {
  test('one point per symptom word longer than three letters found in the text', () => {
    const SCORES = [
      ['ignition and flame', 2],
      ['ignition failure, flame detected', 4],
      ['no gas low', 0],
      ['ignitionflame', 2],
    ];
    for (const [text, score] of SCORES) assert.equal(symptomScore('Ignition Failure / No Flame Detected', text), score, text);
    assert.equal(symptomScore('Flame flame', 'flame'), 2, 'repeated words count each time');
  });

  test('searches cause, element and conditions; best two, earlier first on a tie', () => {
    const found = matchFaultMaps(STORE, {
      _dominio: 'cottura', causa: 'Ignition electrode', _elemento: 'flame probe', condizioni: ['gas valve opening', 'low pressure', 'boiler'],
    });
    assert.deepEqual(found.map((m) => [m.fault.fault_id, m.datasetId, m.score]), [
      ['GAS-3', 'horeca_cooking_gas', 3],
      ['GAS-1', 'horeca_cooking_gas', 2],
    ]);
    const tie = matchFaultMaps(STORE, { _dominio: 'cottura', causa: 'flame boiler' });
    assert.deepEqual(tie.map((m) => m.fault.fault_id), ['GAS-1', 'GAS-2']);
  });

  test('nothing outside the reached datasets, nothing without a domain, nothing without a match', () => {
    assert.deepEqual(matchFaultMaps(STORE, { _dominio: 'lavaggio', causa: 'ignition flame' }), []);
    assert.deepEqual(matchFaultMaps(STORE, { causa: 'ignition flame' }), []);
    assert.deepEqual(matchFaultMaps(STORE, { _dominio: 'cottura', causa: 'ventola camera' }), []);
    assert.deepEqual(matchFaultMaps({}, { _dominio: 'cottura', causa: 'ignition flame' }), []);
  });

  test('buttons: one per fault, escaped, opening its dataset and fault', () => {
    referenceState.faultMapCache = { horeca_cooking_gas: [fault('G"1', 'Ignition <Failure>')] };
    const html = renderFaultMapButtons({ _dominio: 'cottura', causa: 'failure on ignition' });
    assert.match(html, /onclick="openFaultMapOverlay\(&quot;horeca_cooking_gas&quot;, &quot;G\\&quot;1&quot;\)">🗒 Ignition &lt;Failure&gt;<\/button>$/);
    assert.equal(renderFaultMapButtons({ _dominio: 'cottura', causa: 'nulla' }), '');
    clearFaultMaps();
  });
});

describe('walk through a tree', () => {
  const TREE = [
    { node_id: 'A', type: 'WARNING', text: 'Isola', options: [{ label: 'Fatto', next_node_id: 'B' }, { label: 'Perso', next_node_id: 'Z' }] },
    { node_id: 'B', type: 'ACTION', text: 'Misura', options: [{ label: 'OK', next_node_id: 'C' }] },
    { node_id: 'C', type: 'RESOLUTION', text: 'Sostituisci', options: [{ label: 'ancora', next_node_id: 'A' }] },
  ];

  test('forward, back to the start, and no way back from the start', () => {
    const walk = startWalk(TREE);
    assert.deepEqual(walkView(walk), {
      id: 'A',
      resolution: false,
      text: 'Isola',
      options: [{ label: 'Fatto', next: 'B', enabled: true }, { label: 'Perso', next: 'Z', enabled: false }],
      canGoBack: false,
    });
    assert.equal(walkForward(walk, 'B'), true);
    assert.equal(walkForward(walk, 'C'), true);
    assert.deepEqual(walk.history, ['A', 'B']);
    const end = walkView(walk);
    assert.equal(end.resolution, true);
    assert.deepEqual(end.options, [], 'a resolution offers no way on, whatever the file says');
    assert.equal(end.canGoBack, true);
    assert.equal(walkBack(walk), true);
    assert.equal(walk.current, 'B');
    assert.equal(walkBack(walk), true);
    assert.equal(walkView(walk).canGoBack, false);
    assert.equal(walkBack(walk), false, 'back from the start does nothing');
    assert.equal(walk.current, 'A');
  });

  test('a node the tree lacks changes nothing; an empty tree has no walk', () => {
    const walk = startWalk(TREE);
    assert.equal(walkForward(walk, 'Z'), false);
    assert.deepEqual([walk.current, walk.history], ['A', []]);
    assert.equal(startWalk([]), null);
    assert.equal(startWalk(undefined), null);
  });

  test('drawn node: badge for a resolution, disabled option, back button only with history', () => {
    const walk = startWalk(TREE);
    const first = walkNodeHtml(walkView(walk), 'it');
    assert.match(first, /<button[^>]*disabled[^>]*>→ Perso<\/button>/);
    assert.ok(!first.includes('Passo precedente'));
    assert.ok(!first.includes('Soluzione'));
    walkForward(walk, 'B');
    walkForward(walk, 'C');
    const last = walkNodeHtml(walkView(walk), 'en');
    assert.match(last, /badge-green faultmap-solution">Solution</);
    assert.match(last, /← Previous step/);
    assert.ok(!last.includes('tree-option'));
  });

  test('fault dialog: dataset label and severity, causes, mapping chips, walk box only with a tree', () => {
    const html = faultMapHtml(fault('F', 'Sym', {
      severity: 'FAULT_STOP', description: 'D', common_causes: ['c1'], manufacturers_mapping: { RATIONAL: { code: 'Service 11', name: 'n' } },
    }), 'horeca_water_steam', 'it', false);
    assert.match(html, /HoReCa — acqua e vapore · FAULT_STOP/);
    assert.match(html, /Cause comuni:<\/strong><ul><li>c1<\/li><\/ul>/);
    assert.match(html, /RATIONAL: Service 11 — n/);
    assert.ok(!html.includes('faultmap-walk'));
    assert.match(faultMapHtml(fault('F', 'Sym'), 'horeca_water_steam', 'en', true), /HoReCa — water and steam · .*id="faultmap-walk"/s);
  });
});

describe('loading', () => {
  const realFetch = globalThis.fetch;
  const realWarn = console.warn;
  afterEach(() => {
    globalThis.fetch = realFetch;
    console.warn = realWarn;
    clearVocabolarioCache();
    clearFaultMaps();
  });

  test('a dataset that is missing or broken is left out; the others load', async () => {
    const warned = [];
    console.warn = (...args) => warned.push(args.join(' '));
    globalThis.fetch = async (url) => {
      if (url.includes('horeca_refrigeration')) return new Response('nope', { status: 404 });
      if (url.includes('horeca_washing_drain')) return new Response('{"broken":', { status: 200 });
      return new Response(JSON.stringify([fault('X', 'Sym')]), { status: 200 });
    };
    await loadFaultMaps();
    assert.deepEqual(Object.keys(referenceState.faultMapCache), [
      'horeca_water_steam', 'horeca_cooking_gas', 'horeca_air_extraction', 'horeca_espresso_groups',
    ]);
    assert.equal(warned.length, 2);
  });
});

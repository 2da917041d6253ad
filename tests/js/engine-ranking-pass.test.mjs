// Ranking passes drawn on the results screen, run against the shipped
// knowledge base with a minimal stand-in for the page.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { getLangPath } from '../../src/base/language.js';
import { loadIpotesi } from '../../src/engine/results/ranking.js';
import { cancelRankingPasses } from '../../src/engine/results/state.js';
import { createEmptyDiagnosticContext, engineState } from '../../src/engine/state.js';
import { DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH, VOCAB_BLOCKS } from '../../src/knowledge/files.js';
import { knowledgeState } from '../../src/knowledge/state.js';
import { shippedReader } from './kb-fixture.mjs';

const read = shippedReader('it');
// Read by a pass without an equipment type, not by an oven's.
const SLOW_BLOCK = VOCAB_BLOCKS[4].path;

// Elements are created on first look-up; only what the screen writes matters.
function fakePage() {
  const elements = new Map();
  return {
    elements,
    getElementById(id) {
      if (!elements.has(id)) elements.set(id, { id, value: '', innerHTML: '', textContent: '', style: {} });
      return elements.get(id);
    },
  };
}

function warmCache() {
  const cache = knowledgeState.vocabolarioCache;
  cache.clear();
  const paths = [...VOCAB_BLOCKS.map((b) => b.path), ...FAULT_CODE_FILES, ...DOMAIN_DATASETS.map((d) => d.path), FAULT_MAP_PATH];
  for (const p of paths) cache.set(getLangPath(p, 'it'), read(p));
}

// A file read held back until the test lets it through.
function heldFetch() {
  let release;
  const gate = new Promise((resolve) => { release = resolve; });
  const fetchImpl = async (url) => {
    await gate;
    const file = read(String(url).replace(/^.*\/app\/kvr-d9e4c1\//, ''));
    return { ok: Boolean(file), status: file ? 200 : 404, json: async () => file };
  };
  return { fetchImpl, release };
}

let page;
const saved = {};

before(() => {
  saved.document = globalThis.document;
  saved.fetch = globalThis.fetch;
});
after(() => {
  globalThis.document = saved.document;
  globalThis.fetch = saved.fetch;
});
afterEach(() => {
  engineState.pendingLearnDiagnosticIds = [];
});

function freshDiagnosis(triageData) {
  page = fakePage();
  globalThis.document = page;
  warmCache();
  engineState.triageData = triageData;
  engineState.selectedMachineId = null;
  engineState.lastDiagnosticContext = createEmptyDiagnosticContext();
  engineState.currentIpotesi = [];
}

const shown = () => ({
  list: page.getElementById('ipotesi-list').innerHTML,
  summary: page.getElementById('s3-summary').innerHTML,
  fastlane: page.getElementById('s3-fastlane').innerHTML,
  ipotesi: engineState.currentIpotesi,
});

describe('overlapping ranking passes', () => {
  test('an older pass that finishes later never draws over a newer one', async () => {
    freshDiagnosis({ sintomo: 'acqua' });
    knowledgeState.vocabolarioCache.delete(SLOW_BLOCK);
    const { fetchImpl, release } = heldFetch();
    globalThis.fetch = fetchImpl;

    const older = loadIpotesi();
    engineState.triageData = { tipo_impianto: 'cottura', sintomo: 'allarme' };
    assert.equal(await loadIpotesi(), true);
    const newer = shown();
    assert.ok(newer.ipotesi.length > 0);
    assert.match(newer.summary, /Cottura \/ Forni/);
    assert.ok(newer.ipotesi.every((h) => ['HoReCa', 'Cottura'].includes(h._blockLabel)));

    release();
    assert.equal(await older, false);
    assert.deepEqual(shown(), newer);
    assert.equal(engineState.currentIpotesi, newer.ipotesi);
  });

  test('a pass still running when the diagnosis is reset draws nothing', async () => {
    freshDiagnosis({ sintomo: 'acqua' });
    knowledgeState.vocabolarioCache.delete(SLOW_BLOCK);
    const { fetchImpl, release } = heldFetch();
    globalThis.fetch = fetchImpl;

    const pass = loadIpotesi();
    cancelRankingPasses();
    release();
    assert.equal(await pass, false);
    assert.equal(page.getElementById('ipotesi-list').innerHTML, '');
    assert.deepEqual(engineState.currentIpotesi, []);
  });
});

describe('a pass', () => {
  test('forgets the previous exclusions and shows three cards again', async () => {
    freshDiagnosis({ tipo_impianto: 'cottura', sintomo: 'allarme' });
    engineState.currentVisibleIpotesi = 13;
    engineState.excludedIpotesi = new Set(['x']);
    engineState.ipotesiEscluseDettaglio = [{ causa: 'x', motivo: '' }];
    await loadIpotesi();
    assert.equal(engineState.currentVisibleIpotesi, 3);
    assert.equal(engineState.excludedIpotesi.size, 0);
    assert.deepEqual(engineState.ipotesiEscluseDettaglio, []);
    assert.equal((page.getElementById('ipotesi-list').innerHTML.match(/id="ip-\d+"/g) ?? []).length, 3);
    assert.match(page.getElementById('ipotesi-list').innerHTML, /Mostra altre 5/);
  });

  test('a lesson link heads the list with its faults and stands in for the map fault', async () => {
    freshDiagnosis({});
    engineState.pendingLearnDiagnosticIds = ['HORECA-GAS-002', 'HORECA-GAS-001'];
    await loadIpotesi();
    const [first] = engineState.currentIpotesi;
    assert.equal(first._source, 'HORECA-GAS-002');
    assert.equal(first._certainty, 'canonical');
    assert.equal(first._state, 'valida');
    const mapMatch = engineState.lastDiagnosticContext.mapMatch;
    assert.equal(mapMatch.fault_id, 'HORECA-GAS-002');
    const summary = page.getElementById('s3-summary').innerHTML;
    assert.match(summary, /Lettura rapida/);
    assert.match(summary, /HORECA-GAS-002/);
    assert.doesNotMatch(summary, /Riconosciuto da/, 'not recognised from a code');
    assert.match(page.getElementById('s3-fastlane').innerHTML, /✓ CANONICO · Prima azione consigliata/);
  });
});

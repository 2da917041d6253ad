// The safety checklist of the diagnosis in progress, its hint, and the
// average time to diagnosis per fault type on the history screen.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { engineState } from '../../src/engine/state.js';
import {
  buildSafetyPrecheckSummaryHtml, createDefaultSafetyPrecheck, getSafetyPrecheckHint, getSafetyPrecheckState,
  setAllSafetyPrecheck, toggleSafetyPrecheck,
} from '../../src/interventions/closing/safety-precheck.js';
import { getFaultTypeLabel, getInterventoTdrMs, summarizeTdr } from '../../src/interventions/closing/tdr-summary.js';

describe('safety checklist', () => {
  beforeEach(() => {
    engineState.triageData = {};
  });

  test('hint: symptom sicurezza or cooking first, then by equipment type', () => {
    const hints = {
      gas: 'Prima della prova pratica valuta gas, superfici calde, vapore e catene di sicurezza.',
      washing: 'Prima di aprire la macchina valuta acqua calda, chimici, vapore e alimentazione.',
      cold: 'Prima di intervenire considera ventilatori, tensione, spigoli e rischi sul circuito frigorifero.',
      coffee: 'Prima della verifica pratica valuta boiler, pressione acqua e alimentazione elettrica.',
      other: 'Prima di intervenire, valuta utenze attive, accessi e rischi residui della macchina.',
    };
    const cases = [
      [{ sintomo: 'sicurezza', tipo_impianto: 'lavaggio' }, hints.gas],
      [{ tipo_impianto: 'cottura', sintomo: 'acqua' }, hints.gas],
      [{ tipo_impianto: 'lavaggio' }, hints.washing],
      [{ tipo_impianto: 'freddo', sintomo: 'caldo' }, hints.cold],
      [{ tipo_impianto: 'bevande' }, hints.coffee],
      [{ tipo_impianto: 'horeca', sintomo: 'blocco' }, hints.other],
      [{}, hints.other],
      [null, hints.other],
    ];
    for (const [triage, hint] of cases) assert.equal(getSafetyPrecheckHint(triage), hint, JSON.stringify(triage));
  });

  test('a missing or malformed checklist reads as four unticked items', () => {
    for (const broken of [undefined, null, 'yes', ['loto']]) {
      engineState.triageData = { safety_precheck: broken };
      assert.deepEqual(getSafetyPrecheckState(), { loto: false, epi: false, utilities: false, area: false });
    }
  });

  test('ticking: only the four keys, values as booleans', () => {
    toggleSafetyPrecheck('epi', 1);
    toggleSafetyPrecheck('gloves', true);
    toggleSafetyPrecheck('constructor', true);
    assert.deepEqual(engineState.triageData.safety_precheck, { loto: false, epi: true, utilities: false, area: false });
    setAllSafetyPrecheck('yes');
    assert.deepEqual(engineState.triageData.safety_precheck, { loto: true, epi: true, utilities: true, area: true });
    toggleSafetyPrecheck('area', false);
    assert.equal(engineState.triageData.safety_precheck.area, false);
  });

  test('summary: one line per item in order, or a single line without a checklist', () => {
    const html = buildSafetyPrecheckSummaryHtml({ ...createDefaultSafetyPrecheck(), epi: true }, true);
    const badges = [...html.matchAll(/<span class="badge [^"]+">([^<]+)<\/span><span>([^<]+)</g)].map((m) => `${m[1]} ${m[2]}`);
    assert.deepEqual(badges, [
      'Da verificare LOTO / intercettazioni energia valutate',
      'OK EPI idonei per calore, vapore e chimici',
      'Da verificare Gas, acqua, vapore o alimentazioni messi in sicurezza se richiesto',
      'Da verificare Area, accessi e superfici critiche rese sicure',
    ]);
    assert.match(buildSafetyPrecheckSummaryHtml(null), />Checklist non compilata\.</);
  });
});

describe('time to diagnosis per fault type', () => {
  test('where a record keeps its time', () => {
    const cases = [
      [{ diagnostic_tdr_ms: 90_000, diagnostic_tdr: { elapsed_ms: 5 } }, 90_000],
      [{ diagnostic_tdr_ms: null, diagnostic_tdr: { elapsed_ms: 45_000 } }, 45_000],
      [{ diagnostic_tdr: { elapsed_ms: '30000' } }, 30_000],
      [{ diagnostic_tdr: null }, 0],
      [{ diagnostic_tdr_ms: 'n/a' }, 0],
      [{}, 0],
    ];
    for (const [record, ms] of cases) assert.equal(getInterventoTdrMs(record), ms, JSON.stringify(record));
  });

  test('fault type: symptom label, else the canonical symptom, else the raw symptom', () => {
    const cases = [
      [{ sintomo: 'acqua', canonical_symptom: 'Water Fill Timeout' }, 'Acqua / Idraulica'],
      [{ sintomo: 'rumore', canonical_symptom: 'Water Fill Timeout' }, 'Water Fill Timeout'],
      [{ sintomo: 'rumore' }, 'rumore'],
      [{ sintomo: 'toString' }, 'toString'],
      [{}, 'Generico'],
    ];
    for (const [record, label] of cases) assert.equal(getFaultTypeLabel(record), label, JSON.stringify(record));
  });

  test('groups: most cases first, then the quicker; untimed records left out', () => {
    const min = 60_000;
    const records = [
      { sintomo: 'blocco', diagnostic_tdr_ms: 9 * min },
      { sintomo: 'acqua', diagnostic_tdr_ms: 4 * min },
      { sintomo: 'blocco', diagnostic_tdr_ms: 9 * min },
      { sintomo: 'acqua', diagnostic_tdr: { elapsed_ms: 2 * min } },
      { sintomo: 'allarme', diagnostic_tdr_ms: 1 * min },
      { sintomo: 'acqua', diagnostic_tdr_ms: 0 },
      { sintomo: 'blocco', diagnostic_tdr_ms: 3 * min },
      { sintomo: 'acqua', diagnostic_tdr_ms: 3 * min },
    ];
    assert.deepEqual(summarizeTdr(records).map((g) => [g.label, g.count, g.averageMs / min]), [
      ['Acqua / Idraulica', 3, 3],
      ['Non parte / si ferma', 3, 7],
      ['Allarme / errore', 1, 1],
    ]);
    assert.deepEqual(summarizeTdr([{ sintomo: 'acqua', diagnostic_tdr_ms: 0 }, {}]), []);
  });

  test('at most six types', () => {
    const records = Array.from({ length: 8 }, (_, i) => ({ sintomo: `tipo ${i}`, diagnostic_tdr_ms: 1000 * (i + 1) }));
    assert.deepEqual(summarizeTdr(records).map((g) => g.label), ['tipo 0', 'tipo 1', 'tipo 2', 'tipo 3', 'tipo 4', 'tipo 5']);
  });
});

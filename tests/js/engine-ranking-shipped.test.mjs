// Rankings a technician gets from the knowledge base we ship, for the
// contexts most often typed. The check texts and obvious-cause phrases are
// Italian, so the cases built on them run on the Italian files only.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { isHorecaContext } from '../../src/engine/ranking/classification.js';
import { mapHorecaEntry, scoreHorecaEntry } from '../../src/engine/ranking/domain-scoring.js';
import { findMapFaultMatch } from '../../src/engine/ranking/fault-codes.js';
import { buildLessonHypotheses, findLessonMapFault } from '../../src/engine/results/lesson-links.js';
import { isObviousHypothesis } from '../../src/engine/ranking/obviousness.js';
import { queryVocabolario } from '../../src/engine/ranking/query.js';
import { getFaultTreeStatico } from '../../src/engine/ranking/static-fallback.js';
import { blockWeight, scoreEntry } from '../../src/engine/ranking/vocabulary-scoring.js';
import { DOMAIN_DATASETS, VOCAB_BLOCKS } from '../../src/knowledge/files.js';
import { normalizeText } from '../../src/knowledge/text.js';
import { shippedReader } from './kb-fixture.mjs';

function shipped(lang) {
  const readCached = shippedReader(lang);
  const datasets = DOMAIN_DATASETS.map((d) => readCached(d.path));
  const blocks = VOCAB_BLOCKS.map((block) => ({ block, entries: readCached(block.path) }));
  const rank = (filters, { interventions = [] } = {}) => {
    const mapMatch = findMapFaultMatch(filters, { readCached, lang });
    return queryVocabolario(filters, mapMatch, { readCached, lang, interventions, historyEnabled: true });
  };
  return { readCached, datasets, faults: datasets.flat(), blocks, rank };
}

for (const lang of ['it', 'en']) {
  describe(`ranking on the shipped files (${lang})`, () => {
    const { datasets, faults, blocks, rank } = shipped(lang);

    test('domain fault scores for a type and a symptom', () => {
      assert.equal(faults.length, 38);
      const cases = [
        [{ tipo_impianto: 'cottura' }, () => 4],
        [{ tipo_impianto: 'cottura', sintomo: 'allarme' }, () => 10],
        [{ tipo_impianto: 'cottura', sintomo: 'blocco' }, (f) => (f.severity === 'FAULT_STOP' ? 8 : 4)],
        [{ machine_tags: ['horeca', 'forno'] }, () => 16],
      ];
      for (const [filters, expected] of cases) {
        for (const fault of faults) {
          assert.equal(scoreHorecaEntry(fault, filters), expected(fault), `${fault.fault_id} ${JSON.stringify(filters)}`);
        }
      }
    });

    test('only a type: every fault is too weak, the built-in list for the type is shown', async () => {
      const list = await rank({ tipo_impianto: 'cottura' });
      assert.deepEqual(list.map((h) => h.causa), getFaultTreeStatico('cottura', 'blocco').map((h) => h.causa));
    });

    test('cottura with an alarm or a stop: only cooking faults and the cooking block', async () => {
      const cooking = new Set(datasets.filter((_, i) => ['horeca_cooking_gas', 'horeca_water_steam'].includes(DOMAIN_DATASETS[i].id))
        .flat().map((f) => f.fault_id));
      const cookingBlock = new Set(blocks[0].entries.map((e) => e.id));
      for (const sintomo of ['allarme', 'blocco']) {
        const list = await rank({ tipo_impianto: 'cottura', sintomo });
        assert.equal(list.length, 12, sintomo);
        assert.ok(list.every((h) => cooking.has(h._source) || cookingBlock.has(h._source)), sintomo);
        assert.ok(list.some((h) => cooking.has(h._source)) && list.some((h) => cookingBlock.has(h._source)), sintomo);
      }
    });

    test('"Service 11" on a Rational: the exact catalogue row heads the list', async () => {
      const list = await rank({ fault_code: 'Service 11', costruttore: 'Rational' });
      const [head, ...rest] = list;
      assert.match(head.causa, /^Service 11 — /);
      assert.deepEqual([head._certainty, head._state, head._blockLabel], ['canonical', 'valida', 'Rational']);
      assert.deepEqual(head._applicability, [
        'Match esatto codice + marchio', 'Aggancio diretto al fault code o al fault attivo', 'Marchio compatibile',
      ]);
      assert.ok(rest.every((h) => normalizeText(h.causa) !== normalizeText(head.causa)));
      assert.ok(rest.length <= 8);
    });

    test('a symptom and a manufacturer none of the entries covers', async () => {
      const filters = { sintomo: 'acqua', costruttore: 'Acme' };
      assert.equal(isHorecaContext(filters), false);
      for (const { block, entries } of blocks) {
        for (const entry of entries) {
          const withoutBrand = scoreEntry(entry, block, { sintomo: 'acqua' });
          assert.ok([blockWeight(block.id), blockWeight(block.id) + 8].includes(withoutBrand), entry.id);
          assert.equal(scoreEntry(entry, block, filters), withoutBrand - 10, entry.id);
        }
      }
      const list = await rank(filters);
      assert.ok(list.length > 0);
      assert.ok(list.every((h) => h._state === 'esclusa' && h._strongExclusions.includes('Marchio non compatibile con Acme')));
    });

    test('a lesson on hoods and gas interlock opens on its three faults', () => {
      const ids = ['HORECA-VENT-001', 'HORECA-VENT-002', 'HORECA-VENT-003'];
      const linked = buildLessonHypotheses(ids, datasets);
      const bySource = ids.map((id) => linked.filter((h) => h._source === id).map((h) => h._certainty));
      assert.deepEqual(bySource, ids.map(() => ['canonical', 'ranked', 'ranked']));
      assert.deepEqual([...new Set(linked.map((h) => h._source))], ids);
      assert.equal(findLessonMapFault(ids, datasets, lang).fault_id, 'HORECA-VENT-001');
    });
  });
}

describe('ranking on the shipped Italian files', () => {
  const { faults, rank } = shipped('it');

  test('Caleffi pressure reducer: the reducer applies, the non-return valve is ruled out by its criterion', async () => {
    const filters = { sintomo: 'acqua', costruttore: 'Caleffi', componente: 'riduttore' };
    const ours = (list) => list.filter((h) => h._source === 'H05_IMP_006');
    const [reducer, valve] = ours(await rank(filters));
    assert.match(reducer.causa, /riduttore/i);
    assert.equal(reducer._state, 'valida');
    assert.deepEqual(reducer._applicability, ['Marchio compatibile', 'Componente coerente col contesto']);
    assert.equal(valve._state, 'esclusa');
    assert.match(valve.esclusione, /acqua/);
    assert.deepEqual(valve._strongExclusions, [`Criterio esclusione verificato: ${valve.esclusione}`]);

    const brandOnly = ours(await rank({ sintomo: 'acqua', costruttore: 'Caleffi' }));
    assert.deepEqual(brandOnly.map((h) => [h._state, h._applicability]), [
      ['valida', ['Marchio compatibile']], ['valida', ['Marchio compatibile']],
    ]);
  });

  test('two past oven jobs on a solenoid valve lift every specific solenoid-valve cause', async () => {
    const filters = { tipo_impianto: 'cottura', sintomo: 'allarme' };
    const interventions = [
      { tipo_impianto: 'cottura', causa: 'Elettrovalvola carico acqua bloccata' },
      { tipo_impianto: 'cottura', causa: 'Elettrovalvola gas difettosa' },
    ];
    const valve = (h) => normalizeText(h.causa).includes('elettrovalvola');
    const before = await rank(filters);
    const list = await rank(filters, { interventions });
    const hits = list.filter((h) => h._historyHit);
    assert.ok(hits.length > 0);
    assert.deepEqual(hits, list.filter((h) => valve(h) && !h._isObvious));
    assert.deepEqual(list.slice(0, hits.length), hits);
    for (const h of hits) {
      const was = before.find((b) => b.causa === h.causa && b._source === h._source);
      // Its 8 and the 6 of a cause now valid, over the same pass without history.
      if (was) assert.equal(h._score, was._score + 8 + (was._state === 'debole' ? 6 : 0), h.causa);
      assert.equal(h._state, 'valida');
      assert.ok(h._applicability.includes('Gia vista in casi simili'));
    }
    const obviousValves = list.filter((h) => valve(h) && h._isObvious);
    assert.ok(obviousValves.every((h) => !h._historyHit && !h._applicability.includes('Gia vista in casi simili')));
    assert.ok(list.slice(hits.length).every((h) => !h._historyHit));
  });

  test('a code typed alone drops the generic causes but keeps those of the fault the code names', async () => {
    const filters = { fault_code: 'Error 6' };
    const drain = faults.find((f) => f.fault_id === 'HORECA-WASH-001');
    assert.ok(scoreHorecaEntry(drain, filters) >= 8);
    assert.ok(mapHorecaEntry(drain, 0).every((h) => !isObviousHypothesis(h, filters)));

    const list = await rank(filters);
    assert.match(list[0].causa, /^Error 6 — /);
    assert.ok(list.every((h) => !h._isObvious));
    assert.ok(list.some((h) => h._source === 'HORECA-WASH-001'));
  });
});

// What happens to hypotheses after scoring: generic causes, the history of
// past interventions, and the reasons that make a hypothesis valid, weak
// or ruled out.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { applyDecisionLayer, discriminatingTest, hypothesisUid } from '../../src/engine/ranking/decision-layer.js';
import { applyHistoryBoost, historyKeywords } from '../../src/engine/ranking/history-boost.js';
import { applyObviousnessPolicy, isObviousHypothesis, markObviousHypotheses } from '../../src/engine/ranking/obviousness.js';
import { getDiagnosisSpecificity } from '../../src/engine/ranking/specificity.js';

const step = (azione, valore_atteso = '', valore_anomalo = '') => ({ step: 1, azione, strumento: '', valore_atteso, valore_anomalo });

function hypothesis(fields = {}) {
  return { causa: 'Ipotesi', condizioni: [], verifica: [], esclusione: '', _score: 10, _source: 'H01_COT_001', _elemento: '', _brands: [], _models: [], ...fields };
}

describe('obvious causes', () => {
  test('generic phrases make a hypothesis obvious unless it is anchored to the context', () => {
    const drain = { causa: 'Scarico bloccato — pompa intasata', _brands: ['Winterhalter'], _elemento: 'Pompa scarico' };
    const cases = [
      [drain, {}, true],
      [drain, { costruttore: 'WINTERHALTER' }, false],
      [drain, { componente: 'pompa' }, false],
      [{ ...drain, _models: ['PT-M'] }, { modello: 'pt-m' }, false],
      [{ ...drain, _source: 'fault_code' }, {}, false],
      [{ ...drain, causa: 'E05 — scarico bloccato' }, { fault_code: 'e-05' }, false],
      [{ ...drain, causa: 'Scarico bloccato', condizioni: ['Display: E05'] }, { fault_code: 'E05' }, false],
      [{ ...drain, causa: 'Scarico bloccato' }, { fault_code: 'E06' }, true],
      [{ causa: 'Inverter in Fault OC: pompa scarico bloccata' }, {}, false],
      [{ causa: 'Pompa', condizioni: ['Rubinetto acqua chiuso'] }, {}, true],
      [{ causa: 'Pompa', verifica: [step('Osserva', '', 'Incrostazioni di calcare evidenti')] }, {}, true],
      [{ causa: 'Pompa', verifica: [step('Spegni la macchina, attendi 30 secondi, riaccendi')] }, {}, true],
      [{ causa: 'Pompa', verifica: [step('Misura', 'Pressione sufficiente')] }, {}, true],
      [{ causa: 'Pompa', condizioni: ['Pressione sufficiente'] }, {}, false],
      [{ causa: 'Drain blocked', verifica: [step('Check the drain pump')] }, {}, false],
    ];
    for (const [fields, filters, expected] of cases) {
      assert.equal(isObviousHypothesis(hypothesis(fields), filters), expected, `${fields.causa} ${JSON.stringify(filters)}`);
    }
  });

  test('the same hypothesis is judged again when the typed context changes', () => {
    // The form edits one filters object in place between passes.
    const drain = hypothesis({ causa: 'Scarico bloccato', condizioni: ['Display: E05'] });
    const filters = { fault_code: 'E05' };
    assert.equal(isObviousHypothesis(drain, filters), false);
    filters.fault_code = 'E06';
    assert.equal(isObviousHypothesis(drain, filters), true);
    filters.componente = 'scarico';
    assert.equal(isObviousHypothesis(drain, filters), true, 'the element is empty, so the part does not anchor it');
    assert.equal(isObviousHypothesis({ ...drain, _elemento: 'Scarico' }, filters), false);
  });

  test('policy: lower by context, drop in a strong context', () => {
    const make = () => markObviousHypotheses([
      hypothesis({ causa: 'A — mancato carico acqua', _score: 30 }),
      hypothesis({ causa: 'B — sonda guasta', _score: 20 }),
      hypothesis({ causa: 'C — scarico bloccato', _score: 10 }),
    ], {});
    const cases = [
      [{}, null, 'low', ['A 30', 'B 20', 'C 10']],
      [{ costruttore: 'X', componente: 'Y' }, null, 'medium', ['A 20', 'B 20', 'C 0']],
      [{ costruttore: 'X', componente: 'Y', modello: 'Z' }, null, 'strong', ['B 20', 'A 12']],
      [{ costruttore: 'X', componente: 'Y', modello: 'Z' }, { fault_id: 'M' }, 'strong', ['B 20']],
      [{ fault_code: 'E9' }, null, 'strong', ['B 20']],
    ];
    for (const [filters, mapMatch, level, expected] of cases) {
      const specificity = getDiagnosisSpecificity(filters, mapMatch);
      assert.equal(specificity.level, level);
      const kept = applyObviousnessPolicy(make(), filters, mapMatch, specificity);
      assert.deepEqual(kept.map((h) => `${h.causa[0]} ${h._score}`), expected, JSON.stringify(filters));
    }
  });

  test('policy keeps an all-obvious list, only lowered', () => {
    const list = markObviousHypotheses([hypothesis({ causa: 'Scarico bloccato' }), hypothesis({ causa: 'Sportello aperto' })], {});
    const kept = applyObviousnessPolicy(list, { fault_code: 'E1' }, null, { score: 5, level: 'strong' });
    assert.deepEqual(kept.map((h) => h._score), [-14, -14]);
  });
});

describe('history of interventions', () => {
  const interventions = [
    { tipo_impianto: 'cottura', machine_code: null, causa: 'Elettrovalvola carico bloccata' },
    { tipo_impianto: 'cottura', causa: 'Elettrovalvola gas guasta' },
    { tipo_impianto: 'lavaggio', causa: 'Pompa scarico guasta' },
    { tipo_impianto: 'freddo', machine_code: 'KIT-OVN-01', causa: 'Sonda camera interrotta' },
    { tipo_impianto: 'cottura' },
  ];

  test('exact causes gain 15, shared words 8, obvious and unrelated causes nothing', () => {
    const list = markObviousHypotheses([
      hypothesis({ causa: 'Sonda camera interrotta' }),
      hypothesis({ causa: "Bobina dell'elettrovalvola del vapore" }),
      hypothesis({ causa: 'Pompa guasta' }),
      hypothesis({ causa: 'Elettrovalvola ferma: mancato carico acqua' }),
    ], {});
    applyHistoryBoost(list, { tipo_impianto: 'cottura', machine_code: 'KIT-OVN-01' }, interventions);
    assert.deepEqual(list.map((h) => [h._score, h._historyHit === true]), [[25, true], [18, true], [10, false], [10, false]]);
  });

  test('nothing is relevant without a matching machine code or type', () => {
    const list = [hypothesis({ causa: 'Sonda camera interrotta' })];
    applyHistoryBoost(list, { machine_code: 'OTHER' }, interventions);
    applyHistoryBoost(list, {}, interventions);
    applyHistoryBoost(list, { tipo_impianto: 'cottura' }, 'damaged');
    assert.deepEqual([list[0]._score, list[0]._historyHit], [10, undefined]);
  });

  test('keywords: words over four letters found at least twice', () => {
    const cases = [
      [['guarnizione porta e guarnizione vetro'], ['guarnizione']],
      [['olio olio olio'], []],
      [['sonda guasta', 'scheda guasta', 'sonda rotta'], ['sonda', 'guasta']],
    ];
    for (const [causes, expected] of cases) assert.deepEqual(historyKeywords(causes), expected, causes.join(' / '));
  });
});

describe('decision layer', () => {
  const annotate = (h, filters, mapMatch = null) => applyDecisionLayer([h], filters, mapMatch, getDiagnosisSpecificity(filters, mapMatch))[0];

  test('reasons why a hypothesis applies', () => {
    const base = { causa: 'Pressostato livello guasto', _elemento: 'Lavastoviglie', _brands: ['Winterhalter'], _models: ['PT-M'] };
    const cases = [
      [{}, {}, null, []],
      [{ _certainty: 'canonical', _source: 'fault_code', causa: 'E05 — Livello' }, { fault_code: 'E05', costruttore: 'Winterhalter' }, null,
        ['Match esatto codice + marchio', 'Aggancio diretto al fault code o al fault attivo', 'Marchio compatibile']],
      [{}, { modello: 'pt-m energy' }, null, ['Modello o famiglia compatibile']],
      [{}, { componente: 'pressostato' }, null, ['Componente coerente col contesto']],
      [{}, { componente: 'lavastoviglie capote' }, null, ['Componente coerente col contesto']],
      [{}, {}, { standard_symptom: 'Level Fault', mechanism_or_cause: 'livello guasto' }, ['Coerente col meccanismo del guasto riconosciuto']],
      [{}, {}, { standard_symptom: '', standard_symptom_it: '', mechanism_or_cause: '' }, []],
      [{ _historyHit: true }, {}, null, ['Gia vista in casi simili']],
    ];
    for (const [fields, filters, mapMatch, expected] of cases) {
      const h = annotate(hypothesis({ ...base, ...fields }), filters, mapMatch);
      assert.deepEqual(h._applicability, expected, JSON.stringify([fields, filters]));
      assert.deepEqual(h._strongExclusions, []);
      assert.equal(h._state, expected.length ? 'valida' : 'debole');
      assert.equal(h._score, (fields._score ?? 10) + (expected.length ? 6 : 0));
    }
  });

  test('reasons that rule a hypothesis out', () => {
    const pump = { causa: 'Girante usurata', _elemento: 'Pompa lavaggio', _brands: ['Winterhalter'], _models: ['PT-M'],
      esclusione: "Se l'acqua circola, escludi" };
    const cases = [
      [{}, { costruttore: 'Hobart' }, ['Marchio non compatibile con Hobart']],
      [{ _brands: ['Generic pump'] }, { costruttore: 'Hobart' }, []],
      [{ _brands: [] }, { costruttore: 'Hobart' }, []],
      [{}, { modello: 'UC-S' }, ['Modello o famiglia non coerente con UC-S']],
      [{}, { componente: 'resistenza', costruttore: 'Winterhalter', modello: 'PT-M', machine_code: 'K' }, []],
      [{}, { componente: 'resistenza', fault_code: 'E7' }, ['Componente non coerente con resistenza']],
      [{}, { componente: 'resistenza', machine_code: 'K', component_tags: ['vasca'] }, []],
      [{}, { componente: 'resistenza', fault_code: 'E7', costruttore: 'Winterhalter' }, []],
      [{ _isObvious: true }, { fault_code: 'E7' }, ['Ipotesi troppo generica rispetto al contesto gia raccolto']],
      [{}, { sintomo: 'acqua', costruttore: 'Winterhalter', componente: 'pompa' }, ["Criterio esclusione verificato: Se l'acqua circola, escludi"]],
      [{}, { sintomo: 'acqua', costruttore: 'Winterhalter' }, []],
      [{}, { sintomo: 'acqua', costruttore: 'Winterhalter', componente: 'pompa', modello: 'PT-M' }, []],
      [{}, { sintomo: 'blocco', costruttore: 'Winterhalter', componente: 'pompa' }, []],
      [{ _source: 'fault_code' }, { costruttore: 'Hobart', modello: 'UC-S' }, []],
    ];
    for (const [fields, filters, expected] of cases) {
      const h = annotate(hypothesis({ ...pump, ...fields }), filters);
      assert.deepEqual(h._strongExclusions, expected, JSON.stringify([fields, filters]));
      if (expected.length) assert.deepEqual([h._state, h._score], ['esclusa', -20]);
    }
  });

  test('the anchor the obviousness rule found serves its own pass only', () => {
    const h = hypothesis({ causa: 'E05 — livello acqua', _elemento: 'Pressostato' });
    const codeAnchor = 'Aggancio diretto al fault code o al fault attivo';
    markObviousHypotheses([h], { fault_code: 'E05' });
    assert.ok(annotate(h, { fault_code: 'E05' })._applicability.includes(codeAnchor));
    assert.equal(JSON.stringify(h).includes('_anchored'), false);
    // Judged again for another code, the hypothesis is not anchored.
    assert.equal(annotate(h, { fault_code: 'E06' })._applicability.includes(codeAnchor), false);
  });

  test('identity, discriminating test and rule-out text', () => {
    const list = applyDecisionLayer([
      hypothesis({ causa: 'Sonda Guasta', _elemento: 'Forno — sonda', _vocabId: 'H01_COT_001', esclusione: 'Mai' }),
      hypothesis({ causa: 'Sonda Guasta', _elemento: 'Forno — sonda', _vocabId: 'H01_COT_001', _uid: 'kept' }),
    ], {});
    assert.deepEqual(list.map((h) => h._uid), ['h01 cot 001|h01 cot 001|sonda guasta|forno sonda-0', 'kept']);
    assert.equal(list[0]._exclusionCriteria, 'Mai');
    assert.equal(hypothesisUid({ causa: 'Scarico bloccato' }, 2), '||scarico bloccato|-2');

    const checks = [step('Guarda'), step('', 'ok', 'ko'), step('Misura', '', '230 V'), step('Ultimo', '1 bar')];
    assert.equal(discriminatingTest(checks), checks[2]);
    assert.equal(discriminatingTest([step('Guarda'), step('Ascolta')]).azione, 'Guarda');
    assert.equal(discriminatingTest([]), null);
  });
});

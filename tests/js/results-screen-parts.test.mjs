// The parts of the results screen that decide what is shown: the first
// action, how many more cards a press reveals, and the filter badges.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pickFastLane } from '../../src/engine/results/fastlane.js';
import { moreToShow } from '../../src/engine/results/list.js';
import { mapMechanism, summaryBadges, summaryHtml } from '../../src/engine/results/summary.js';

const h = (causa, state, extra = {}) => ({ causa, _state: state, verifica: [{ azione: `${causa} step 1` }], ...extra });

describe('first action', () => {
  const cases = [
    ['the first hypothesis still standing', [h('A', 'esclusa'), h('B', 'debole'), h('C', 'valida')], 1],
    ['the first when every one is ruled out', [h('A', 'esclusa'), h('B', 'esclusa')], 0],
    ['a hypothesis without state counts as standing', [h('A', 'esclusa'), h('B', undefined)], 1],
  ];
  for (const [name, list, position] of cases) {
    test(name, () => assert.equal(pickFastLane(list).position, position));
  }

  test('its check: the discriminating test, else the first step, else none', () => {
    const test1 = { azione: 'Misura la pressione' };
    assert.equal(pickFastLane([h('A', 'valida', { _discriminatingTest: test1 })]).check, test1);
    assert.equal(pickFastLane([h('A', 'valida')]).check.azione, 'A step 1');
    assert.equal(pickFastLane([{ causa: 'A' }]).check, null);
    assert.equal(pickFastLane([]), null);
  });
});

test('show more reveals five at a time, then what is left', () => {
  // [hypotheses, cards drawn, cards the button adds]
  const cases = [[13, 3, 5], [13, 8, 5], [13, 13, 0], [10, 8, 2], [3, 3, 0], [2, 3, 0]];
  for (const [total, visible, more] of cases) assert.equal(moreToShow(total, visible), more, `${total}/${visible}`);
});

describe('summary', () => {
  test('badges in reading order, labels for type and symptom, timing without its underscore', () => {
    const filters = {
      fault_code: 'E01', modello: 'S61', costruttore: 'Rational', precedenti: 'ricorrente',
      quando: 'post_manutenzione', sintomo: 'allarme', tipo_impianto: 'cottura', componente: 'boiler', machine_code: 'KIT-OVN-01',
    };
    assert.deepEqual(summaryBadges(filters), [
      ['KIT-OVN-01', true], ['boiler', false], ['Cottura / Forni', false], ['Allarme / errore', false],
      ['post manutenzione', false], ['ricorrente', false], ['Rational', false], ['S61', false], ['E01', true],
    ]);
  });

  test('a typed code without a recognised map fault says so and names no other code', () => {
    const html = summaryHtml({ fault_code: 'Service 34', costruttore: 'Rational' }, null);
    assert.match(html, /Nessuna voce della fault map corrisponde al codice <span class="mono" translate="no">Service 34<\/span>/);
    assert.doesNotMatch(html, /Riconosciuto da|Lettura rapida/);
    assert.match(summaryHtml({ fault_code: '<b>' }, null), /&lt;b&gt;/);
    assert.doesNotMatch(summaryHtml({ sintomo: 'allarme' }, null), /fault map/);
  });

  test('the map fault\'s mechanism in the interface language, Italian when no English is given', () => {
    const fault = { mechanism_or_cause: 'La centralina non rileva la fiamma', mechanism_or_cause_en: 'The control box sees no flame' };
    assert.equal(mapMechanism(fault, 'it'), 'La centralina non rileva la fiamma');
    assert.equal(mapMechanism(fault, 'en'), 'The control box sees no flame');
    assert.equal(mapMechanism({ mechanism_or_cause: 'Solo italiano' }, 'en'), 'Solo italiano');
    assert.equal(mapMechanism(null, 'en'), '');
  });

  test('without filters or map fault it is an open search', () => {
    assert.match(summaryHtml({}, null), /Ricerca aperta.*Nessun filtro forte impostato/);
    assert.match(summaryHtml({ safety_precheck: { loto: true } }, null), /Ricerca aperta/);
  });
});

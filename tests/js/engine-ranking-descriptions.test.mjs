// Faults as technicians describe them on the form, run through the real
// ranking on the shipped knowledge base: the first three causes must be the
// ones an experienced technician would check first, and every one of them
// must belong to the equipment described.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { recogniseMapFault } from '../../src/engine/ranking/fault-codes.js';
import { mentionsPart } from '../../src/engine/ranking/context-focus.js';
import { queryVocabolario } from '../../src/engine/ranking/query.js';
import { shippedReader } from './kb-fixture.mjs';

// Sources of each kind of equipment: domain-fault id prefixes and
// vocabulary-block id prefixes; catalogue rows count when they are the
// typed manufacturer's.
const FAMILY = {
  cottura: ['HORECA-GAS-', 'HORECA-COOK-', 'HORECA-WTR-', 'H01_COT_'],
  freddo: ['HORECA-REF-', 'H02_REF_'],
  lavaggio: ['HORECA-WASH-', 'H03_LAV_'],
  bevande: ['HORECA-COFF-', 'H04_BEV_'],
  cappa: ['HORECA-VENT-', 'H05_IMP_'],
};
// "Any other equipment" keeps every dataset: a pressure reducer may feed a
// coffee machine as well as the kitchen.
FAMILY.any = Object.values(FAMILY).flat();

function inFamily(hypothesis, family, filters) {
  if (hypothesis._source === 'fault_code') {
    return hypothesis._brands.some((brand) => brand.toLowerCase().includes(String(filters.costruttore).toLowerCase()));
  }
  return FAMILY[family].some((prefix) => hypothesis._source.startsWith(prefix));
}

// [what the technician filled in, family of the equipment, causes expected
// among the first three (each pattern must match one of them)]
const ITALIAN_CASES = [
  // Refrigeration
  [{ tipo_impianto: 'freddo', sintomo: 'blocco' }, 'freddo', [/compressore|relè di avviamento/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'blocco', componente: 'compressore' }, 'freddo', [/avviamento difettoso del compressore/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'anomalia', componente: 'cella positiva' }, 'freddo',
    [/porta che non chiude/i, /evaporatore ghiacciato/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'blocco', componente: 'cella positiva' }, 'freddo', [/evaporatore ghiacciato/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'caldo', componente: 'condensatore' }, 'freddo',
    [/batteria condensante intasata|condensatore alettato intasato/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'acqua', componente: 'fabbricatore di ghiaccio' }, 'freddo', [/mancato carico acqua/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'allarme', componente: 'sonda' }, 'freddo', [/sonda (ambiente|ntc)/i]],
  [{ tipo_impianto: 'freddo', sintomo: 'allarme', costruttore: 'Dixell', fault_code: 'P1' }, 'freddo', [/sonda ntc o ptc/i]],
  // Dishwashers
  [{ tipo_impianto: 'lavaggio', sintomo: 'blocco' }, 'lavaggio', []],
  [{ tipo_impianto: 'lavaggio', sintomo: 'acqua', componente: 'pompa di scarico' }, 'lavaggio',
    [/pompa (di )?scarico (guasta|bloccata)/i]],
  [{ tipo_impianto: 'lavaggio', sintomo: 'anomalia', componente: 'pompa di lavaggio' }, 'lavaggio',
    [/girante ostruita/i, /avvolgimento della pompa/i]],
  [{ tipo_impianto: 'lavaggio', sintomo: 'caldo', componente: 'boiler' }, 'lavaggio', [/resistenza del boiler/i]],
  [{ tipo_impianto: 'lavaggio', sintomo: 'acqua', componente: 'dosatore' }, 'lavaggio', [/tubetto peristaltico/i]],
  [{ tipo_impianto: 'lavaggio', sintomo: 'acqua', costruttore: 'Winterhalter', fault_code: 'Error 6' }, 'lavaggio',
    [/^Error 6 — /, /pompa di scarico/i]],
  // Espresso machines and grinders
  [{ tipo_impianto: 'bevande', sintomo: 'blocco' }, 'bevande', [/termostato di sicurezza/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'acqua', componente: 'pompa' }, 'bevande', [/pompa (a palette|volumetrica)/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'anomalia', componente: 'macinacaffè' }, 'bevande', [/macine usurate/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'blocco', componente: 'caldaia' }, 'bevande', [/resistenza della caldaia/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'caldo', componente: 'gruppo' }, 'bevande', [/guarnizione sottocoppa/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'allarme', componente: 'flussimetro' }, 'bevande', [/flussimetro bloccato/i]],
  // Ovens, fryers, ranges
  [{ tipo_impianto: 'cottura', sintomo: 'sicurezza', componente: 'candeletta' }, 'cottura', [/^candeletta di accensione/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'sicurezza' }, 'cottura', [/candeletta|fiamma|limite alto/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'allarme', componente: 'generatore di vapore' }, 'cottura',
    [/elettrovalvola di carico|decalcificazione del generatore/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'blocco', componente: 'friggitrice' }, 'cottura', [/friggitrice a gas|limite alto/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'caldo', componente: 'resistenza' }, 'cottura', [/^resistenza/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'acqua' }, 'cottura', [/elettrovalvola (di )?carico/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'allarme', costruttore: 'Rational', fault_code: 'Service 11' }, 'cottura',
    [/^Service 11 — /, /elettrovalvola carico acqua/i]],
  // Other kitchen equipment: the component decides
  [{ tipo_impianto: 'horeca', sintomo: 'sicurezza', componente: 'cappa' }, 'cappa', [/interblocco cappa/i]],
  [{ tipo_impianto: 'horeca', sintomo: 'blocco', componente: 'motore estrazione' }, 'cappa', [/motore di estrazione guasto/i]],
  [{ tipo_impianto: 'horeca', sintomo: 'acqua', componente: 'riduttore' }, 'any', [/^riduttore di pressione/i]],
];

const ENGLISH_CASES = [
  [{ tipo_impianto: 'freddo', sintomo: 'blocco' }, 'freddo', [/start relay|compressor/i]],
  [{ tipo_impianto: 'lavaggio', sintomo: 'acqua', componente: 'drain pump' }, 'lavaggio', [/drain pump (blocked|.*faulty)|faulty drain pump/i]],
  [{ tipo_impianto: 'bevande', sintomo: 'anomalia', componente: 'grinder' }, 'bevande', [/worn burrs/i]],
  [{ tipo_impianto: 'cottura', sintomo: 'sicurezza', componente: 'ignition electrode' }, 'cottura', [/^ignition electrode/i]],
];

function ranker(lang) {
  const readCached = shippedReader(lang);
  return (filters) => queryVocabolario(filters, recogniseMapFault(filters, { readCached, lang }), {
    readCached, lang, interventions: [], historyEnabled: true,
  });
}

for (const [lang, cases] of [['it', ITALIAN_CASES], ['en', ENGLISH_CASES]]) {
  describe(`the first three causes of a described fault (${lang})`, () => {
    const rank = ranker(lang);
    for (const [filters, family, expected] of cases) {
      test(Object.values(filters).join(' · '), async () => {
        const firstThree = (await rank(filters)).slice(0, 3);
        const shown = firstThree.map((h) => `${h._source}: ${h.causa}`).join('\n');
        assert.equal(firstThree.length, 3, shown);
        assert.ok(firstThree.every((h) => inFamily(h, family, filters)), `not all ${family}:\n${shown}`);
        for (const pattern of expected) {
          assert.ok(firstThree.some((h) => pattern.test(h.causa)), `${pattern} not among:\n${shown}`);
        }
      });
    }
  });
}

describe('every type and symptom stays with its equipment', () => {
  const rank = ranker('it');
  const types = { cottura: 'cottura', freddo: 'freddo', lavaggio: 'lavaggio', bevande: 'bevande' };
  for (const [tipo, family] of Object.entries(types)) {
    test(tipo, async () => {
      for (const sintomo of ['blocco', 'allarme', 'anomalia', 'caldo', 'acqua', 'sicurezza']) {
        const list = await rank({ tipo_impianto: tipo, sintomo });
        // The built-in list for the type has no source; anything ranked
        // must come from the equipment described.
        const ranked = list.filter((h) => h._source);
        const stray = ranked.filter((h) => !inFamily(h, family, {})).map((h) => `${h._source}: ${h.causa}`);
        assert.deepEqual(stray, [], `${tipo} ${sintomo}`);
      }
    });
  }
});

describe('a typed part is named by a cause', () => {
  const cases = [
    ['Pompa scarico bloccata da frammenti di vetro', 'pompa di scarico', true],
    ['Scarico: pompa con girante bloccata', 'pompa di scarico', true],
    ['Pompe di scarico in parallelo', 'pompa di scarico', true],
    ['Macinacaffè con macine usurate', 'macinacaffe', true],
    ['Motoriduttore usurato', 'riduttore', false],
    ['Pompa di lavaggio con girante ostruita', 'pompa di scarico', false],
    ['Tubo di scarico piegato', 'pompa di scarico', false],
    ['Anything at all', 'di la', false],
  ];
  test('every meaningful word of the part at a word start, in any order', () => {
    for (const [text, part, expected] of cases) assert.equal(mentionsPart(text, part), expected, `${part} in ${text}`);
  });
});

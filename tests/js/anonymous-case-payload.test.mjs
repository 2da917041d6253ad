// The anonymous case built from an intervention: each coded field from its
// rule table, the cleaned texts, and what must never travel.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { buildAnonymousCasePayload } from '../../src/interventions/anonymous-case/payload.js';
import { sanitizeModelFamily } from '../../src/interventions/anonymous-case/cleaning.js';
import { HYPOTHESIS, INTERVENTO } from './anonymous-case-fixture.mjs';

const NOW = new Date('2026-03-05T14:07:00.000Z');

function payloadOf(fields, hypothesis = null) {
  return buildAnonymousCasePayload(fields, hypothesis, { now: NOW, caseId: 'case-1' });
}

// Each row: the record fields and the value expected in `field`.
function checkTable(field, rows) {
  for (const [fields, expected] of rows) {
    assert.deepEqual(payloadOf(fields)[field], expected, `${field} of ${JSON.stringify(fields)}`);
  }
}

describe('coded fields', () => {
  test('domain area: first matching row, read from domain, type and component only', () => {
    checkTable('domain_area', [
      [{ canonical_domain: 'COOKING_GAS_SYSTEM' }, 'cottura'],
      [{ componente: 'Forno combinato' }, 'cottura'],
      [{ tipo_impianto: 'lavaggio', componente: 'Forno' }, 'cottura'],
      [{ componente: 'Pompa detergente' }, 'lavaggio'],
      [{ componente: 'Compressore' }, 'freddo'],
      [{ componente: 'Caldaia espresso' }, 'bevande'],
      [{ componente: 'Motore cappa' }, 'estrazione'],
      [{ componente: 'Valvola gasolio' }, 'horeca'],
      [{ causa: 'Forno spento' }, 'horeca'],
      [{}, 'horeca'],
    ]);
  });

  test('equipment family', () => {
    checkTable('equipment_family', [
      [{ machine_name: 'Forno combinato', componente: 'Compressore' }, 'forno_combinato'],
      [{ componente: 'Lavastoviglie a capote' }, 'lavastoviglie'],
      [{ causa: 'Gruppo erogazione bloccato' }, 'macchina_espresso'],
      [{ componente: 'Fabbricatore di ghiaccio' }, 'fabbricatore_ghiaccio'],
      [{ canonical_domain: 'Cella negativa' }, 'frigorifero'],
      [{ machine_name: 'Blast chiller' }, 'abbattitore'],
      [{ componente: 'Addolcitore' }, 'addolcitore'],
      [{ componente: 'Valvola gas' }, 'impianto_gas'],
      [{ componente: 'Motore cappa' }, 'cappa_estrazione'],
      [{ tipo_impianto: 'freddo' }, 'altro'],
    ]);
  });

  test('equipment type', () => {
    checkTable('equipment_type', [
      [{ componente: 'Valvola gas' }, 'gas'],
      [{ componente: 'Compressore' }, 'frigorifero'],
      [{ componente: 'Elettrovalvola carico acqua' }, 'idraulico'],
      [{ causa: 'Scheda bruciata' }, 'elettronico'],
      [{ componente: 'Motore ventola' }, 'elettromeccanico'],
      [{ componente: 'Gasket' }, 'elettrico'],
    ]);
  });

  test('component area: "scarico" before "carico", the solution counts too', () => {
    checkTable('component_area', [
      [{ componente: 'Pompa scarico' }, 'scarico'],
      [{ soluzione: 'Pulito lo scarico' }, 'scarico'],
      [{ componente: 'Elettrovalvola carico' }, 'acqua'],
      [{ componente: 'Pompa lavaggio' }, 'pressione'],
      [{ componente: 'Dosatore' }, 'dosaggio'],
      [{ componente: 'Resistenza vasca' }, 'riscaldamento'],
      [{ componente: 'Evaporatore' }, 'raffreddamento'],
      [{ causa: 'Fiamma instabile' }, 'gas'],
      [{ componente: 'Ventola' }, 'estrazione_aria'],
      [{ canonical_fault_id: 'Scheda controllo' }, 'controllo'],
      [{ componente: 'Candeletta' }, 'altro'],
    ]);
  });

  test('symptoms: every matching row in table order, no repeats, at most eight', () => {
    checkTable('symptoms', [
      [{ sintomo: 'allarme' }, ['allarme_attivo']],
      [{ fault_code: 'Fault 34' }, ['allarme_attivo']],
      [{ sintomo: 'blocco', causa: 'Perdita gas dal raccordo' }, ['non_si_avvia', 'perdita_acqua', 'perdita_gas']],
      [{ causa: 'Non scalda, temperatura bassa' }, ['riscaldamento_assente', 'non_raggiunge_temperatura']],
      [{ causa: 'allarme errore fault' }, ['allarme_attivo']],
      [{ causa: 'allarme blocco caldo temperatura bassa carico acqua non scarica perdita fiamma freddo' }, [
        'allarme_attivo', 'non_si_avvia', 'riscaldamento_assente', 'non_raggiunge_temperatura',
        'mancato_carico_acqua', 'mancato_scarico', 'perdita_acqua', 'fiamma_assente',
      ]],
      [{ sintomo: 'acqua' }, undefined],
    ]);
  });

  test('conditions: when, then history, through their table', () => {
    checkTable('conditions', [
      [{ quando: 'avvio', precedenti: 'ricorrente' }, ['solo_all_avvio', 'continuo']],
      [{ quando: 'ciclo', precedenti: 'primo' }, ['solo_sotto_carico']],
      [{ quando: 'intermittente', precedenti: 'recente' }, ['saltuario']],
      [{ quando: 'post_manutenzione', precedenti: 'sconosciuto' }, ['dopo_manutenzione']],
      [{ quando: 'constructor', precedenti: 'toString' }, undefined],
    ]);
  });

  test('safety flags: gas only when not negated within six words; mains voltage always', () => {
    checkTable('safety_flags', [
      [{}, ['tensione_rete']],
      [{ componente: 'Valvola gas' }, ['gas_combustibile', 'tensione_rete']],
      [{ causa: 'Nessuna perdita di gas, sonda guasta' }, ['tensione_rete']],
      [{ causa: "Non c'è alcuna traccia di odore gas" }, ['tensione_rete']],
      [{ causa: 'Non dipende dal circuito della linea di alimentazione del gas' }, ['gas_combustibile', 'tensione_rete']],
      [{ tipo_impianto: 'freddo', componente: 'Cella frigo' }, ['refrigerante', 'tensione_rete']],
      [{ componente: 'Generatore vapore' }, ['alta_temperatura', 'tensione_rete']],
      [{ componente: 'Dosatore detergente' }, ['chimico_detergente', 'tensione_rete']],
      [{ componente: 'Forno a gas', causa: 'detergente nel frigo' }, [
        'gas_combustibile', 'refrigerante', 'alta_temperatura', 'chimico_detergente', 'tensione_rete',
      ]],
    ]);
  });

  test('skill level: gas and control boards negated within six words, compressors within four', () => {
    checkTable('skill_level', [
      [{ componente: 'Valvola gas' }, 'avanzato'],
      [{ causa: 'Nessuna perdita gas' }, 'intermedio'],
      [{ componente: 'Compressore bloccato' }, 'avanzato'],
      [{ causa: 'Non è il compressore' }, 'intermedio'],
      [{ causa: 'Non sembra proprio essere colpa del compressore' }, 'avanzato'],
      [{ componente: 'Scheda controllo' }, 'avanzato'],
      [{ causa: 'Non sembra proprio essere colpa della scheda' }, 'intermedio'],
      [{ componente: 'Sonda' }, 'intermedio'],
    ]);
  });

  test('tags: six fields as tags, repeats and empties dropped', () => {
    assert.deepEqual(payloadOf({
      tipo_impianto: 'cottura',
      costruttore: 'Électrolux Professional',
      componente: 'Sonda camera',
      canonical_domain: 'cottura',
      canonical_fault_id: 'STD-HORECA-001',
      canonical_symptom: '  ',
      causa: 'Non taggata',
    }).tags, ['cottura', 'electrolux_professional', 'sonda_camera', 'std_horeca_001']);
  });

  test('time to resolution from the duration class, one hour when unknown', () => {
    checkTable('time_to_resolution_min', [
      [{ durata: '<30min' }, 30], [{ durata: '1h' }, 60], [{ durata: '2h' }, 120], [{ durata: '>4h' }, 300],
      [{}, 60], [{ durata: '3h' }, 60], [{ durata: 'constructor' }, 60],
    ]);
  });
});

describe('root cause and solution', () => {
  test('root cause category: stems, negation and precedence', () => {
    const rows = [
      ['Calcare nello scambiatore', 'sporco_o_calcare'],
      ['Filtro intasato', 'sporco_o_calcare'],
      ['Calcare presente ma non sporco', 'componente_guasto'],
      ['Ostruzione ugello', 'ostruzione'],
      ['Nessuna ostruzione: il tubo di mandata presentava una perdita', 'perdita'],
      ['Nessuna ostruzione, perdita dal raccordo', 'componente_guasto'],
      ['Taratura pressostato errata', 'taratura'],
      ['Scheda bruciata', 'componente_guasto'],
    ];
    for (const [causa, category] of rows) {
      assert.equal(payloadOf({ causa }).root_cause.category, category, causa);
    }
  });

  test('root cause component: the component, else the canonical fault, else the component area', () => {
    const rows = [
      [{ componente: ' Sonda   camera ', canonical_fault_id: 'STD-HORECA-001' }, 'Sonda camera'],
      [{ canonical_fault_id: 'STD-HORECA-001' }, 'STD-HORECA-001'],
      [{ causa: 'Pompa scarico bloccata' }, 'scarico'],
      [{ componente: 'x'.repeat(130) }, 'x'.repeat(120)],
    ];
    for (const [fields, component] of rows) assert.equal(payloadOf(fields).root_cause.component, component);
  });

  test('solution action, details, resolution and confidence follow the solution text', () => {
    const rows = [
      ['Sostituita elettrovalvola', 'sostituzione_componente'],
      ['Pulizia e sostituzione guarnizione', 'sostituzione_componente'],
      ['Pulizia filtro', 'pulizia'],
      ['Decalcificazione caldaia', 'decalcificazione'],
      ['Taratura pressostato', 'taratura'],
      ['Modificato parametro P12', 'configurazione_parametri'],
      ['Nuova configurazione', 'configurazione_parametri'],
      ['Serraggio morsetti', 'serraggio'],
      ['Ripristinata la tenuta', 'ripristino_tenuta'],
      ['Riavviato', 'nessuna_azione'],
    ];
    for (const [soluzione, action] of rows) {
      const payload = payloadOf({ soluzione: `  ${soluzione}\n` });
      assert.deepEqual(payload.solution, { action, details: soluzione, resolved: true }, soluzione);
      assert.equal(payload.root_cause.confidence, 'confirmed');
      assert.equal(payload.source_quality, 'field_confirmed');
    }
    for (const soluzione of [undefined, '', ' \n ']) {
      const payload = payloadOf({ soluzione });
      assert.deepEqual(payload.solution, { resolved: false });
      assert.equal(payload.root_cause.confidence, 'medium');
      assert.equal(payload.source_quality, 'field_probable');
    }
    assert.equal(payloadOf({ soluzione: 'y'.repeat(300) }).solution.details.length, 240);
  });
});

describe('cleaned texts', () => {
  test('model family drops words with four or more digits', () => {
    const rows = [
      ['XB2000-S Plus', 'Plus'],
      ['SN12345 X9999', null],
      ['iCombi Pro 6-1/1', 'iCombi Pro 6-1/1'],
      ['Serie 3000 Evo', 'Serie Evo'],
      ['  ', null],
      [undefined, null],
    ];
    for (const [model, family] of rows) assert.equal(sanitizeModelFamily(model), family, String(model));
    assert.ok(!('model_family' in payloadOf({ modello: 'SN12345 X9999' })));
  });

  test('brand and spare parts are one-line, cut, without repeats', () => {
    const parts = ['  Sonda   camera ', 'Sonda camera', '', 'p'.repeat(130),
      ...Array.from({ length: 10 }, (_, i) => `Ricambio ${i}`)];
    const payload = payloadOf({ costruttore: `Rational\n${'r'.repeat(100)}`, ricambi: parts });
    assert.equal(payload.brand, `Rational ${'r'.repeat(71)}`);
    assert.deepEqual(payload.parts_used, ['Sonda camera', 'p'.repeat(120),
      ...Array.from({ length: 8 }, (_, i) => `Ricambio ${i}`)]);
  });

  test('customer, site, machine references, notes and photos never reach the case', () => {
    const text = JSON.stringify(payloadOf(INTERVENTO, HYPOTHESIS));
    for (const field of ['cliente', 'impianto', 'machine_code', 'machine_site', 'machine_area', 'note', 'foto', 'machine_id']) {
      const value = [INTERVENTO[field]].flat()[0];
      assert.ok(!text.includes(value), `${field} stays on the device`);
    }
  });
});

describe('verification path', () => {
  const checks = [
    { azione: 'Misurare la resistenza', strumento: 'Multimetro', valore_atteso: '1080 Ω', valore_anomalo: '' },
    { check: 'Verificare il cavo', strumento: 'Prova continuità', valore_anomalo: '' },
    { azione: '', descrizione: 'Controllo morsetti', strumento: 'Multimetro 230V', valore_atteso: '' },
    { azione: '   ', strumento: 'Multimetro' },
    { azione: 'Tensione 24V alla bobina', valore_anomalo: 'Assente' },
    { azione: 'Pressione circuito', strumento: 'Manometro' },
    { azione: `Temperatura ${'lunga '.repeat(50)}` },
    'non un oggetto',
    { azione: 'Ispezione visiva' },
    { azione: 'Oltre l’ottavo controllo', valore_anomalo: 'Mai inviato' },
  ];

  test('steps keep their position among the first eight; empty checks leave a gap', () => {
    const path = payloadOf({}, { verifica: checks }).diagnostic_path;
    assert.deepEqual(path.map((s) => [s.step, s.measurement_type, s.outcome_class]), [
      [1, 'resistenza', 'non_conclusivo'],
      [2, 'continuita', 'non_conclusivo'],
      [3, 'tensione_ac', 'non_conclusivo'],
      [5, 'tensione_dc', 'anomalo'],
      [6, 'pressione', 'non_conclusivo'],
      [7, 'temperatura', 'non_conclusivo'],
    ]);
    assert.deepEqual(path.map((s) => s.outcome).slice(0, 4),
      ['1080 Ω', 'Verifica prevista dal percorso guidato', 'Verifica prevista dal percorso guidato', 'Assente']);
    assert.equal(path[5].check.length, 200);
    assert.ok(!path[5].check.endsWith(' '), 'one line, trimmed before the cut');
  });

  test('the decisive test is the first anomalous check, else the first check', () => {
    assert.equal(payloadOf({}, { verifica: checks }).decisive_test, 'Tensione 24V alla bobina');
    assert.equal(payloadOf({}, { verifica: checks.slice(0, 2) }).decisive_test, 'Misurare la resistenza');
    const none = payloadOf({}, null);
    assert.ok(!('diagnostic_path' in none) && !('decisive_test' in none));
  });

  test('measurement type from the action and the instrument', () => {
    const rows = [
      [{ azione: 'Misura', strumento: 'Ohmmetro' }, 'resistenza'],
      [{ azione: 'Resistenza a 230V' }, 'resistenza'],
      [{ azione: 'Tensione in AC', strumento: 'Multimetro' }, 'tensione_ac'],
      [{ azione: 'Alimentazione 400V' }, 'tensione_ac'],
      [{ azione: 'Uscita DC del sensore', strumento: 'Multimetro' }, 'tensione_dc'],
      [{ azione: 'Tensione 12 Vdc' }, 'tensione_dc'],
      [{ azione: 'Temperatura acqua' }, 'temperatura'],
      [{ azione: 'Ispezione visiva', strumento: 'Torcia' }, 'funzionale'],
    ];
    for (const [check, type] of rows) {
      assert.equal(payloadOf({}, { verifica: [check] }).diagnostic_path[0].measurement_type, type, check.azione);
    }
  });
});

test('a complete case: fields in order, empties removed, false and zero kept', () => {
  const payload = payloadOf(INTERVENTO, HYPOTHESIS);
  assert.deepEqual(Object.keys(payload), [
    'schema_version', 'case_id', 'domain', 'domain_area', 'equipment_family', 'equipment_type', 'component_area',
    'brand', 'model_family', 'symptoms', 'conditions', 'diagnostic_path', 'decisive_test', 'root_cause', 'solution',
    'parts_used', 'time_to_resolution_min', 'skill_level', 'safety_flags', 'tags', 'source_quality', 'created_at',
    'anonymization',
  ]);
  assert.equal(payload.schema_version, '1.0');
  assert.equal(payload.case_id, 'case-1');
  assert.equal(payload.domain, 'kalvira');
  assert.equal(payload.created_at, '2026-03-05T14:07:00.000Z');
  assert.deepEqual(payload.anonymization, {
    free_text_cleaned: true, images_removed: true, serial_removed: true, location_removed: true,
    person_names_removed: true,
  });
  assert.deepEqual(payload.diagnostic_path[0], {
    step: 1,
    check: 'Confrontare la lettura a display con un termometro di riferimento',
    measurement_type: 'funzionale',
    outcome: 'Differenza < 3°C',
    outcome_class: 'non_conclusivo',
  });
});

test('without a fixed id each case gets a fresh 36-character identifier', () => {
  const a = buildAnonymousCasePayload(INTERVENTO, HYPOTHESIS);
  const b = buildAnonymousCasePayload(INTERVENTO, HYPOTHESIS);
  assert.equal(a.case_id.length, 36);
  assert.notEqual(a.case_id, b.case_id);
});

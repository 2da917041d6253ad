// What keeps a case on the device: privacy patterns in the texts it would
// carry, missing content, and the state the case is stored with.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { buildAnonymousCaseRecord } from '../../src/interventions/anonymous-case/case-record.js';
import {
  findAnonymousCasePrivacyIssues, validateAnonymousCasePayload,
} from '../../src/interventions/anonymous-case/validation.js';
import { STORAGE_KEYS } from '../../src/interventions/store/store.js';
import { HYPOTHESIS, INTERVENTO, useDevice } from './anonymous-case-fixture.mjs';

const NOW = new Date('2026-01-01T00:00:00.000Z');
// The fallback identifier: thirteen digits in a row, as a telephone number.
const DIGIT_HEAVY_ID = '1767225600000-1a2b3c4d5e6f700000000000';

function build(fields = {}, hypothesis = HYPOTHESIS, { sharing = false } = {}) {
  useDevice({ [STORAGE_KEYS.settings]: { anonymous_case_sharing_enabled: sharing } });
  return buildAnonymousCaseRecord({ ...INTERVENTO, ...fields }, hypothesis, null, { now: NOW, caseId: DIGIT_HEAVY_ID });
}

const codes = (record) => record.reasons.map((r) => `${r.type}:${r.code}`);

describe('privacy patterns', () => {
  test('each pattern over any carried text', () => {
    const rows = [
      ['Scritto a mario.rossi@example.com', ['email_detected']],
      ['Richiamare il +39 02 1234 5678', ['phone_detected']],
      ['Segnale 4-20 mA regolare', []],
      ['Scheda SN123456 sostituita', ['serial_like_detected']],
      ['Sonda Pt1000, modulo AB1234', []],
      ['Aperto ticket con il costruttore', ['identifier_like_detected']],
      ['Commessa chiusa', ['identifier_like_detected']],
      ['Inviata mail al tecnico', ['identifier_like_detected']],
      ['Cliente avvisato, tel. 0212345678, sig.rossi@example.com', [
        'email_detected', 'phone_detected', 'identifier_like_detected',
      ]],
    ];
    for (const [text, expected] of rows) {
      const payload = { solution: { details: text, resolved: true } };
      assert.deepEqual(findAnonymousCasePrivacyIssues(payload), expected, text);
    }
  });

  test('nested texts are read, field names and the builder’s own fields are not', () => {
    assert.deepEqual(findAnonymousCasePrivacyIssues({
      diagnostic_path: [{ step: 1, check: 'Controllo', outcome: 'Ok' }, { step: 2, check: 'Chiedere al cliente' }],
    }), ['identifier_like_detected']);
    assert.deepEqual(findAnonymousCasePrivacyIssues({
      schema_version: '1.0',
      case_id: DIGIT_HEAVY_ID,
      domain: 'kalvira',
      created_at: '2026-01-01T00:00:00.000Z',
      cliente: 12345678901,
      anonymization: { mail: true },
    }), []);
  });

  test('the stored case’s own identifier and time stamp never count as a finding', () => {
    const record = build();
    assert.deepEqual(record.reasons, []);
    assert.equal(record.id, DIGIT_HEAVY_ID);
    assert.equal(record.anonymous_case.case_id, DIGIT_HEAVY_ID);
  });
});

describe('findings and state of a built case', () => {
  test('the cases technicians run into', () => {
    const rows = [
      ['complete case, sharing off', {}, HYPOTHESIS, false, [], 'ready_local'],
      ['complete case, sharing on', {}, HYPOTHESIS, true, [], 'queued_for_sync'],
      ['no hypothesis chosen', {}, null, true, ['quality:missing_diagnostic_path'], 'blocked_quality'],
      ['empty solution', { soluzione: '' }, HYPOTHESIS, true,
        ['quality:missing_solution', 'quality:low_confidence', 'quality:not_resolved'], 'blocked_quality'],
      ['no symptom at all', { sintomo: undefined, canonical_symptom: null, fault_code: null, causa: 'Sonda' },
        HYPOTHESIS, true, ['quality:missing_symptoms'], 'blocked_quality'],
      ['nine-digit telephone in the solution', { soluzione: 'Richiamato il 333 123 456' }, HYPOTHESIS, true,
        ['privacy:phone_detected'], 'blocked_privacy'],
      ['telephone and missing content', { soluzione: 'Richiamato il 333123456' }, null, true,
        ['privacy:phone_detected', 'quality:missing_diagnostic_path'], 'blocked_privacy'],
      ['spare part "cavo lato cliente"', { ricambi: ['cavo lato cliente'] }, HYPOTHESIS, true,
        ['privacy:identifier_like_detected'], 'blocked_privacy'],
      ['serial typed as component', { componente: 'Scheda SN123456' }, HYPOTHESIS, true,
        ['privacy:serial_like_detected'], 'blocked_privacy'],
      ['serial-like model is reduced, not blocked', { modello: 'XB20000-S Plus' }, HYPOTHESIS, true, [],
        'queued_for_sync'],
    ];
    for (const [label, fields, hypothesis, sharing, expected, state] of rows) {
      const record = build(fields, hypothesis, { sharing });
      assert.deepEqual(codes(record), expected, label);
      assert.equal(record.state, state, label);
    }
  });

  test('an empty solution leaves only "resolved: false" in the solution', () => {
    assert.deepEqual(build({ soluzione: '   ' }).anonymous_case.solution, { resolved: false });
  });

  test('reasons come from the payload alone, privacy first', () => {
    assert.deepEqual(validateAnonymousCasePayload({ solution: { details: 'ticket 4' } }), [
      { type: 'privacy', code: 'identifier_like_detected' },
      { type: 'quality', code: 'missing_symptoms' },
      { type: 'quality', code: 'missing_diagnostic_path' },
      { type: 'quality', code: 'missing_root_cause' },
      { type: 'quality', code: 'not_resolved' },
    ]);
  });

  test('the stored case: identifier, source, state, reasons, time, payload', () => {
    const record = build();
    assert.deepEqual(Object.keys(record),
      ['id', 'source_intervento_id', 'state', 'reasons', 'updated_at', 'anonymous_case']);
    assert.equal(record.source_intervento_id, INTERVENTO.id);
    assert.equal(record.updated_at, '2026-01-01T00:00:00.000Z');
  });
});

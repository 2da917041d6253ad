// What an assistant request and a problem report carry: the system message,
// the conversation trimmed under the relay's limit, the second-opinion
// block, and the report body.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  AI_LANGUAGE_DIRECTIVE, AI_SECONDO_PARERE_FRAMING, AI_SYSTEM_PROMPT,
} from '../../src/assistant/constants.js';
import { buildFeedbackReport, causePreview, feedbackContextOf } from '../../src/assistant/feedback.js';
import { aiBuildPayload, utf8Length } from '../../src/assistant/payload.js';
import { secondOpinionBlock } from '../../src/assistant/second-opinion.js';

const bytesWithoutFlag = ({ messages, max_tokens: maxTokens }) => utf8Length(JSON.stringify({ messages, max_tokens: maxTokens }));

function conversation(count, length, filler = 'a') {
  return Array.from({ length: count }, (_, i) => ({
    role: i % 2 ? 'assistant' : 'user', content: `${i}:${filler.repeat(length)}`,
  }));
}

test('system message: prompt, language directive, framing of a second opinion, grounding, capped', () => {
  const grounding = '\n\nGUIDA\n\nCONTESTO DAL PRONTUARIO:\npezzo';
  const rows = [
    ['it', false, `${AI_SYSTEM_PROMPT} Rispondi in italiano.${grounding}`],
    ['en', false, `${AI_SYSTEM_PROMPT} Answer in English, whatever the language of these instructions.${grounding}`],
    ['it', true, `${AI_SYSTEM_PROMPT}${AI_LANGUAGE_DIRECTIVE.it}${AI_SECONDO_PARERE_FRAMING}${grounding}`],
  ];
  for (const [lang, secondoParere, content] of rows) {
    const body = aiBuildPayload(grounding, { history: [{ role: 'user', content: 'q' }], lang, secondoParere });
    assert.deepEqual(Object.keys(body), ['messages', 'max_tokens', 'secondo_parere']);
    assert.deepEqual(body.messages, [{ role: 'system', content }, { role: 'user', content: 'q' }]);
    assert.equal(body.max_tokens, 1200);
    assert.equal(body.secondo_parere, secondoParere);
  }
  assert.ok(AI_SECONDO_PARERE_FRAMING.startsWith('\n\nSECONDO PARERE SU PERCORSO DIAGNOSTICO:'));
  const long = aiBuildPayload(`\n\n${'g'.repeat(9000)}`, { history: [], lang: 'it' });
  assert.equal(long.messages[0].content.length, 7900, 'a long grounding loses its end');
  assert.ok(long.messages[0].content.startsWith(AI_SYSTEM_PROMPT));
  assert.equal(aiBuildPayload('', { history: [], lang: 'it' }).messages[0].content, `${AI_SYSTEM_PROMPT} Rispondi in italiano.`);
});

test('long conversations lose their oldest turns until the request fits; the grounding stays whole', () => {
  const grounding = `\n\n${'g'.repeat(5000)}`;
  const rows = [
    ['twelve long messages', conversation(12, 3000)],
    ['accented replies count in bytes', conversation(12, 2500, 'è')],
    ['a 20,000-character question at the end', [...conversation(11, 800), { role: 'user', content: 'q'.repeat(20000) }]],
  ];
  for (const [label, history] of rows) {
    const body = aiBuildPayload(grounding, { history, lang: 'it' });
    const kept = body.messages.slice(1);
    assert.ok(bytesWithoutFlag(body) <= 28000, `${label}: within the budget`);
    assert.ok(kept.length >= 2 && kept.length < history.length, `${label}: some dropped`);
    assert.deepEqual(kept, history.slice(history.length - kept.length), `${label}: the newest kept, in order`);
    const oneMore = { ...body, messages: [body.messages[0], ...history.slice(history.length - kept.length - 1)] };
    assert.ok(bytesWithoutFlag(oneMore) > 28000, `${label}: nothing dropped that would have fitted`);
    assert.ok(body.messages[0].content.endsWith(grounding.slice(-100)), `${label}: grounding whole`);
  }
  const twoHuge = conversation(4, 20000);
  assert.deepEqual(aiBuildPayload('', { history: twoHuge, lang: 'it' }).messages.slice(1), twoHuge.slice(2),
    'never fewer than two messages, even over the budget');
  const short = conversation(12, 50);
  assert.deepEqual(aiBuildPayload(grounding, { history: short, lang: 'it' }).messages.slice(1), short);
});

test('UTF-8 length of the request text', () => {
  for (const [value, bytes] of [['abc', 3], ['è', 2], ['€', 3], ['🔥', 4], ['', 0]]) {
    assert.equal(utf8Length(value), bytes, value);
    assert.equal(utf8Length(value), Buffer.byteLength(value), value);
  }
});

const hypothesis = (causa, state, verifica = []) => ({ causa, _state: state, verifica, _uid: causa });

test('second-opinion block: the path in a fixed order, three hypotheses, five exclusions at most', () => {
  const block = secondOpinionBlock({
    triage: { tipo_impianto: 'forno_combinato', sintomo: 'non_scalda', dominio: 'cottura' },
    references: [' Rational ', '', 'Service 11'],
    mapMatch: { fault_id: 'STD-HORECA-004', standard_symptom: 'Water Fill Timeout' },
    machine: { name: 'iCombi Pro 6-1/1' },
    component: { label: 'Elettrodo di livello' },
    hypotheses: [
      hypothesis('Elettrovalvola di carico', 'valida', [
        { azione: 'Misura la bobina', valore_atteso: 'alcuni kΩ', valore_anomalo: 'circuito aperto' },
        { azione: 'Controlla il filtrino', valore_atteso: 'pulito' },
        { azione: 'Verifica la pressione' },
        { azione: 'Quarto controllo' },
      ]),
      hypothesis('Elettrodo incrostato', undefined),
      hypothesis('Già esclusa', 'esclusa'),
      hypothesis('Rubinetto chiuso', 'debole'),
      hypothesis('Quarta ipotesi', 'valida'),
    ],
    excluded: [{ causa: 'Scheda guasta', motivo: 'LED regolari' }, { causa: 'Cavo', motivo: '' }],
  });
  assert.equal(block, [
    'PERCORSO DIAGNOSTICO SELEZIONATO',
    'Contesto: forno_combinato / non_scalda / cottura',
    'Riferimenti: Rational / Service 11',
    'Fault map: STD-HORECA-004 — Water Fill Timeout',
    'Macchina: iCombi Pro 6-1/1',
    'Componente: Elettrodo di livello',
    'Ipotesi 1: Elettrovalvola di carico [valida] — controlli: Misura la bobina (anomalo atteso: circuito aperto); '
      + 'Controlla il filtrino (atteso: pulito); Verifica la pressione (da eseguire)',
    'Ipotesi 2: Elettrodo incrostato [da testare]',
    'Ipotesi 3: Rubinetto chiuso [debole]',
    'IPOTESI ESCLUSE DAL TECNICO:',
    '- Scheda guasta (motivo: LED regolari)',
    '- Cavo',
  ].join('\n'));
  assert.equal(secondOpinionBlock({}), 'PERCORSO DIAGNOSTICO SELEZIONATO');
  const many = Array.from({ length: 7 }, (_, i) => ({ causa: `C${i}` }));
  assert.equal(secondOpinionBlock({ excluded: many }).split('\n').filter((l) => l.startsWith('- ')).length, 5);
});

test('problem report: members in order, type fallback, trimmed detail, short user agent', () => {
  const context = feedbackContextOf({
    _source: 'domain', _elemento: 'Bruciatore', _blockLabel: 'Cottura', causa: 'Ugello sporco', _brands: ['Rational', 'Unox'],
  });
  assert.deepEqual(context, {
    vocabId: 'domain', elemento: 'Bruciatore', blockLabel: 'Cottura', causa: 'Ugello sporco', brands: 'Rational, Unox',
  });
  assert.deepEqual(feedbackContextOf({ _vocabId: 'H01_COT_002', _source: 'vocab' }),
    { vocabId: 'H01_COT_002', elemento: '', blockLabel: '', causa: '', brands: '' });
  const now = new Date(Date.UTC(2025, 2, 1, 10, 15, 30, 123));
  const rows = [
    ['procedura_sbagliata', '  passo 3 invertito \n', 'procedura_sbagliata', 'passo 3 invertito'],
    [undefined, '', 'altro', ''],
    ['<script>', 'x', 'altro', 'x'],
  ];
  for (const [type, detail, sentType, sentDetail] of rows) {
    const report = buildFeedbackReport({ type, detail, context, lang: 'en', now, userAgent: 'U'.repeat(300) });
    assert.deepEqual(Object.keys(report), ['app', 'type', 'detail', 'context', 'lang', 'timestamp', 'userAgent']);
    assert.equal(report.app, 'kalvira');
    assert.equal(report.type, sentType);
    assert.equal(report.detail, sentDetail);
    assert.equal(report.lang, 'en');
    assert.equal(report.timestamp, '2025-03-01T10:15:30.123Z');
    assert.equal(report.userAgent.length, 120);
  }
  assert.equal(causePreview('c'.repeat(100)), 'c'.repeat(100));
  assert.equal(causePreview('c'.repeat(101)), `${'c'.repeat(100)}...`);
});

// The assistant screen, the second opinion and problem reports against a
// stand-in relay on the loopback address: the page's own network code
// runs, with the key the test gives it in place of the compiled one.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { RELAY_KEY, cannedReply, startRelay } from './assistant-relay.mjs';
import { useApp } from './frame-fixture.mjs';

const app = useApp();
let relay;

before(async () => {
  relay = await startRelay();
});
after(() => relay?.stop());
beforeEach(() => {
  for (const list of [relay.asked, relay.reports, relay.aiAnswers, relay.feedbackAnswers]) list.length = 0;
});

const OFF_TOPIC = 'Posso aiutarti solo su attrezzature professionali per cucine e bar: cottura a gas, refrigerazione, lavaggio, macchine espresso e impianti di aspirazione. Riformula la domanda in ambito tecnico.';
const GENERIC = 'Errore del servizio AI — riprova.';

// A page whose console is kept, to check that the key never reaches it.
async function openPage(options) {
  const { context, page } = await app.open(options);
  page.consoleTexts = [];
  page.on('console', (message) => page.consoleTexts.push(message.text()));
  return { context, page };
}

async function finish(context, page) {
  try {
    assert.deepEqual(page.pageErrors, []);
    assert.ok(!page.consoleTexts.some((text) => text.includes(RELAY_KEY)), 'the key never reaches the console');
    const stored = await page.evaluate(() => JSON.stringify({ ...localStorage }));
    assert.ok(!stored.includes(RELAY_KEY), 'the key is never stored');
  } finally {
    await context.close();
  }
}

function useRelay(page, settings = {}) {
  return page.evaluate((s) => window.useAssistantService(s), { siteUrl: relay.origin, key: RELAY_KEY, ...settings });
}

const bubbles = (page) => page.$$eval('#ai-chat .ai-msg', (els) => els.map((el) => ({
  role: ['user', 'assistant', 'error'].find((role) => el.classList.contains(`ai-msg-${role}`)),
  waiting: el.classList.contains('ai-msg-waiting'),
  text: el.textContent,
})));

// Types a question, sends it with Enter and waits for the bubbles it adds.
async function ask(page, question, added = 2) {
  const before = (await bubbles(page)).length;
  await page.fill('#ai-input', question);
  await page.press('#ai-input', 'Enter');
  await page.waitForFunction((n) => !window.aiChatBusy && document.querySelectorAll('#ai-chat .ai-msg').length === n,
    before + added);
  return (await bubbles(page)).slice(before);
}

const lastMessage = (page) => page.evaluate(() => window.aiChatHistory.at(-1));
const sendState = (page) => page.evaluate(() => ({
  disabled: document.getElementById('ai-send').disabled,
  focused: document.activeElement?.id,
  input: document.getElementById('ai-input').value,
}));

test('a grounded answer: the key header, the grounding and the question go out; the reply comes back as text', async () => {
  const { context, page } = await openPage();
  try {
    await useRelay(page);
    await page.evaluate(() => window.navTo('s10'));
    const question = 'Forno Rational Service 11 cosa controllo?';
    const shown = await ask(page, question);
    assert.deepEqual(shown, [
      { role: 'user', waiting: false, text: question },
      { role: 'assistant', waiting: false, text: 'Risposta alla domanda 1' },
    ]);
    const [first] = await bubbles(page);
    assert.match(first.text, /^Ciao! Sono l'assistente tecnico di Kalvira\./, 'the welcome bubble stays first');

    const [{ headers, body }] = relay.asked;
    assert.equal(headers['x-zav-key'], RELAY_KEY);
    assert.equal(headers['content-type'], 'application/json');
    assert.deepEqual(Object.keys(body), ['messages', 'max_tokens', 'secondo_parere']);
    assert.equal(body.secondo_parere, false);
    const system = body.messages[0].content;
    assert.ok(system.includes(' Rispondi in italiano.\n\nUsa il CONTESTO DAL PRONTUARIO'));
    assert.ok(system.includes('\nCodice costruttore rilevato: RATIONAL Service 11 — '));
    assert.deepEqual(body.messages.slice(1), [{ role: 'user', content: question }]);
    assert.deepEqual(await sendState(page), { disabled: false, focused: 'ai-input', input: '' });

    // A follow-up needs no trade word and carries the conversation.
    await ask(page, 'E dopo?');
    assert.deepEqual(relay.asked[1].body.messages.slice(1).map((m) => m.role), ['user', 'assistant', 'user']);

    const hostile = '<img src=x onerror="window.__pwned=1"><script>window.__pwned=2</script>\n<b>grassetto</b>';
    relay.aiAnswers.push(cannedReply(hostile));
    const markup = 'Pompa <b>scarico</b> <img src=y onerror="window.__pwned=3">';
    const [asked, replied] = await ask(page, markup);
    assert.equal(asked.text, markup);
    assert.equal(replied.text, hostile, 'the reply is shown as it was written, line break included');
    const inChat = await page.evaluate(() => ({
      elements: document.querySelectorAll('#ai-chat img, #ai-chat script, #ai-chat b').length,
      pwned: window.__pwned,
    }));
    assert.deepEqual(inChat, { elements: 0, pwned: undefined });

    // A long unbroken value wraps inside its bubble instead of widening the chat.
    relay.aiAnswers.push(cannedReply(`https://example.com/${'x'.repeat(3000)}`));
    await ask(page, 'Link del manuale?');
    const layout = await page.evaluate(() => {
      const chat = document.getElementById('ai-chat');
      const bubble = [...chat.querySelectorAll('.ai-msg')].at(-1);
      return { overflow: chat.scrollWidth - chat.clientWidth, share: bubble.getBoundingClientRect().width / chat.clientWidth };
    });
    assert.ok(layout.overflow <= 0 && layout.share <= 0.86, JSON.stringify(layout));
  } finally {
    await finish(context, page);
  }
});

test('gate and configuration: an off-topic first question and an unconfigured assistant send nothing', async () => {
  const { context, page } = await openPage();
  try {
    await page.evaluate(() => window.navTo('s10'));
    assert.deepEqual(await ask(page, 'La batteria del mio telefono si scarica'), [
      { role: 'user', waiting: false, text: 'La batteria del mio telefono si scarica' },
      { role: 'assistant', waiting: false, text: OFF_TOPIC },
    ]);
    assert.deepEqual(await page.evaluate(() => window.aiChatHistory), [], 'the refused question is not kept');

    // The build under test has no key: nothing may leave the device.
    const [, refused] = await ask(page, 'La pompa di scarico non parte');
    assert.equal(refused.role, 'error');
    assert.match(refused.text, /^Assistente AI non configurato/);

    await useRelay(page);
    await ask(page, 'E adesso?');
    assert.equal(relay.asked.length, 1, 'only the configured request reached the relay');
    assert.deepEqual(relay.asked[0].body.messages.slice(1).map((m) => m.content), ['La pompa di scarico non parte', 'E adesso?']);
  } finally {
    await finish(context, page);
  }
});

test('relay refusals and failures: each shows its text, the question stays, the conversation goes on', async () => {
  const { context, page } = await openPage();
  try {
    await useRelay(page);
    await page.evaluate(() => window.navTo('s10'));
    await ask(page, 'Il forno va in errore');
    const rows = [
      ['a wrong key is refused by the relay', null, 'error', 'Servizio AI non autorizzato: verifica la configurazione.', { key: 'f'.repeat(48) }],
      ['429 rate_limited', { status: 429, body: { success: false, error: 'rate_limited' } }, 'error', 'Troppe richieste: attendi un minuto.'],
      ['relay topic gate', { status: 200, body: { success: false, error: 'off_topic' } }, 'assistant', OFF_TOPIC],
      ['500 with a code of its own', { status: 500, body: { success: false, error: 'upstream' } }, 'error', GENERIC],
      ['a body that is not JSON', { status: 200, body: '<html>Bad gateway</html>' }, 'error', GENERIC],
      ['an empty body', { status: 200, body: '' }, 'error', GENERIC],
      ['an empty reply', { status: 200, body: { success: true, data: { reply: '  ' } } }, 'error', GENERIC],
      ['no answer in time', { hang: true }, 'error', 'Errore connessione', { timeoutMs: 500 }],
      ['a reply too long to travel back is refused for its size', cannedReply('r'.repeat(33000)), 'assistant', 'r'.repeat(33000)],
      ['413 from the relay', null, 'error', GENERIC],
      ['the conversation recovers once the long reply drops out', null, 'assistant', /^Risposta alla domanda/],
    ];
    for (const [label, answer, role, text, settings = {}] of rows) {
      await useRelay(page, settings);
      if (answer) relay.aiAnswers.push(answer);
      const question = `Domanda: ${label}`;
      const [, shown] = await ask(page, question);
      assert.equal(shown.role, role, label);
      if (text instanceof RegExp) assert.match(shown.text, text, label);
      else assert.equal(shown.text, text, label);
      assert.deepEqual(await sendState(page), { disabled: false, focused: 'ai-input', input: '' }, label);
      if (role === 'error') assert.deepEqual(await lastMessage(page), { role: 'user', content: question }, label);
    }
    assert.ok(relay.asked.at(-2).bytes > 32 * 1024, 'the oversize request reached the relay');

    await useRelay(page);
    await context.setOffline(true);
    const [, offline] = await ask(page, 'Domanda senza rete');
    await context.setOffline(false);
    assert.deepEqual([offline.role, offline.text], ['error', 'Errore connessione']);
  } finally {
    await finish(context, page);
  }
});

test('while an answer is slow the assistant is busy and drops further questions; a huge question stays typed', async () => {
  const { context, page } = await openPage();
  try {
    await useRelay(page);
    await page.evaluate(() => window.navTo('s10'));
    let release;
    relay.aiAnswers.push({ ...cannedReply('Finalmente'), hold: new Promise((resolve) => { release = resolve; }) });
    await page.fill('#ai-input', 'Lavastoviglie che non scarica');
    await page.press('#ai-input', 'Enter');
    await relay.until(() => relay.asked.length, 1);
    const waiting = (await bubbles(page)).at(-1);
    assert.deepEqual(waiting, { role: 'assistant', waiting: true, text: 'Sto pensando…' });
    await page.fill('#ai-input', 'Seconda domanda');
    await page.press('#ai-input', 'Enter');
    assert.equal(await page.evaluate(() => window.inviaMessaggioAi('Terza domanda', { secondoParere: true })), false);
    assert.deepEqual(await sendState(page), { disabled: true, focused: 'ai-input', input: 'Seconda domanda' });
    release();
    await page.waitForFunction(() => !window.aiChatBusy);
    assert.deepEqual((await bubbles(page)).slice(1).map((b) => b.text), ['Lavastoviglie che non scarica', 'Finalmente']);
    assert.equal(relay.asked.length, 1);

    const huge = `Pompa ${'x'.repeat(19994)}`;
    const [tooLong] = await ask(page, huge, 1);
    assert.equal(tooLong.role, 'error');
    assert.match(tooLong.text, /^Domanda troppo lunga: al massimo 4000 caratteri\./);
    assert.equal((await sendState(page)).input, huge, 'nothing typed is lost');
    assert.equal(relay.asked.length, 1);
  } finally {
    await finish(context, page);
  }
});

test('in English the welcome, the directive and the error texts follow the interface', async () => {
  const { context, page } = await openPage({ contextOptions: { locale: 'en-US' } });
  try {
    await useRelay(page);
    await page.evaluate(() => window.navTo('s10'));
    const texts = await page.evaluate(() => ({
      welcome: document.querySelector('#ai-chat .ai-msg').textContent,
      placeholder: document.getElementById('ai-input').placeholder,
      send: document.getElementById('ai-send').textContent,
    }));
    assert.deepEqual(texts, {
      welcome: "Hi! I'm the Kalvira technical assistant. Ask me about gas cooking, refrigeration, dishwashers, espresso machines and extraction systems.",
      placeholder: 'Type your technical question...',
      send: 'Send',
    });
    assert.equal((await ask(page, 'My phone is slow'))[1].text, 'I can only help with professional kitchen and bar equipment: gas cooking, refrigeration, washing, espresso machines and extraction systems. Please rephrase as a technical question.');
    relay.aiAnswers.push({ status: 429, body: { success: false, error: 'rate_limited' } });
    assert.equal((await ask(page, 'Rational Service 11 on the combi oven'))[1].text, 'Too many requests: wait a minute.');
    const system = relay.asked[0].body.messages[0].content;
    assert.ok(system.includes(' Answer in English, whatever the language of these instructions.\n\nUse the REFERENCE CONTEXT below'));
    assert.ok(system.includes('\nRelevant reference card:\nCard: STD-HORECA-004\n'));
  } finally {
    await finish(context, page);
  }
});

// Fills the diagnosis form and waits for the ranked cards.
async function diagnose(page, { faultCode, costruttore }) {
  await page.click('#s1 .home-primary');
  await page.fill('#ctx-faultcode', faultCode);
  await page.click('#advanced-box > summary');
  await page.fill('#ctx-costruttore', costruttore);
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelectorAll('#ipotesi-list .ipotesi-card').length > 2);
}

test('the second opinion sends the path so far with its framing and no topic gate', async () => {
  const { context, page } = await openPage();
  try {
    await useRelay(page);
    await diagnose(page, { faultCode: 'Service 11', costruttore: 'Rational' });
    await page.click('#ip-1 .ipotesi-header');
    await page.click('#ip-1 .ipotesi-actions .btn-danger');
    const excluded = await page.evaluate(() => {
      const [{ causa, motivo }] = window.ipotesiEscluseDettaglio;
      return `- ${causa.trim()}${motivo.trim() ? ` (motivo: ${motivo.trim()})` : ''}`;
    });
    await page.click('.second-opinion-card button');
    await page.waitForFunction(() => document.getElementById('s10').classList.contains('active') && !window.aiChatBusy
      && document.querySelectorAll('#ai-chat .ai-msg').length === 3);
    const [{ body }] = relay.asked;
    assert.equal(body.secondo_parere, true);
    const system = body.messages[0].content;
    assert.ok(system.includes(' Rispondi in italiano.\n\nSECONDO PARERE SU PERCORSO DIAGNOSTICO:'));
    assert.ok(system.includes('CONTESTO DAL PRONTUARIO:\nScheda della diagnosi in corso:\nScheda: STD-HORECA-004\n'));
    const sent = body.messages[1].content;
    assert.ok(sent.startsWith('Secondo parere su questo percorso diagnostico: interpretalo e dimmi cosa verificare dopo.\n'
      + 'PERCORSO DIAGNOSTICO SELEZIONATO\nRiferimenti: Rational / Service 11\nFault map: STD-HORECA-004 — '));
    assert.match(sent, /\nIpotesi 1: Service 11 — .* \[valida\]/);
    assert.ok(sent.endsWith(`\nIPOTESI ESCLUSE DAL TECNICO:\n${excluded}`));
    assert.equal((await bubbles(page))[1].text, sent, 'the whole text is the user bubble');
  } finally {
    await finish(context, page);
  }
});

test('a problem report: sent from a card, refused and retried, and queued offline until the network is back', async () => {
  const { context, page } = await openPage();
  try {
    await useRelay(page);
    await diagnose(page, { faultCode: 'Service 11', costruttore: 'Rational' });
    const cause = await page.evaluate(() => window.currentIpotesi[0].causa);
    const report = page.locator('#ip-0 .ipotesi-actions button[title="Segnala problema"]');
    assert.equal(await report.textContent(), '⚑ Segnala');
    // By keyboard: the dialog takes the focus and Escape gives it back.
    await report.focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('feedback-overlay').contains(document.activeElement));
    await page.keyboard.press('Escape');
    assert.deepEqual(await page.evaluate(() => ({
      open: document.getElementById('feedback-overlay').classList.contains('show'),
      focus: document.activeElement?.title,
    })), { open: false, focus: 'Segnala problema' });
    await report.click();
    const dialog = () => page.evaluate(() => ({
      open: document.getElementById('feedback-overlay').classList.contains('show'),
      context: document.getElementById('feedback-context').textContent,
      detail: document.getElementById('feedback-detail').value,
      button: document.getElementById('feedback-send').textContent,
      enabled: !document.getElementById('feedback-send').disabled,
      type: document.querySelector('input[name="feedback-type"]:checked').value,
    }));
    const opened = await dialog();
    assert.ok(opened.open);
    assert.ok(opened.context.includes(`Ipotesi: ${cause.length > 100 ? `${cause.slice(0, 100)}...` : cause}`));
    await page.check('input[name="feedback-type"][value="manca_informazione"]');
    await page.fill('#feedback-detail', '  Manca la pressione di rete minima  ');

    relay.feedbackAnswers.push({ status: 500, body: { success: false } });
    await page.click('#feedback-send');
    await page.waitForFunction(() => document.getElementById('feedback-send').textContent === 'Errore — riprova');
    assert.deepEqual(await dialog(), { ...opened, detail: '  Manca la pressione di rete minima  ', button: 'Errore — riprova', type: 'manca_informazione' });

    await page.click('#feedback-send');
    await page.waitForFunction(() => !document.getElementById('feedback-overlay').classList.contains('show'));
    assert.equal(await page.textContent('#toast'), 'Segnalazione inviata — grazie!');
    const sent = relay.reports[1].body;
    assert.deepEqual(Object.keys(sent), ['app', 'type', 'detail', 'context', 'lang', 'timestamp', 'userAgent']);
    assert.equal(sent.type, 'manca_informazione');
    assert.equal(sent.detail, 'Manca la pressione di rete minima');
    assert.equal(sent.context.causa, cause);
    assert.equal(sent.lang, 'it');
    assert.match(sent.timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.ok(!JSON.stringify(relay.reports).includes(RELAY_KEY));

    await report.click();
    assert.deepEqual(await dialog(), { ...opened, type: 'manca_informazione' }, 'reopened: empty text, ready button, type kept');
    await page.fill('#feedback-detail', 'Scritta senza rete');
    await context.setOffline(true);
    await page.click('#feedback-send');
    await page.waitForFunction(() => !document.getElementById('feedback-overlay').classList.contains('show'));
    assert.equal(await page.textContent('#toast'), 'Nessuna connessione: la segnalazione partirà appena la rete torna.');
    assert.equal(relay.reports.length, 2);
    await context.setOffline(false);
    await relay.until(() => relay.reports.length, 3);
    assert.equal(relay.reports[2].body.detail, 'Scritta senza rete');
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'Segnalazioni in attesa inviate — grazie!');
  } finally {
    await finish(context, page);
  }
});

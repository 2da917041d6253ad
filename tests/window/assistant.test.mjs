// The assistant and a problem report in the real window (WebKitGTK, the
// page on its own scheme) against the loopback stand-in relay: the request
// leaves the window with its key header and the reply comes back as text.
// A probe script drives the page and reports.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { RELAY_KEY, cannedReply, startRelay } from '../browser/assistant-relay.mjs';
import { closeWindow, findWindow, launch, startDesktop, waitFor } from './desktop.mjs';

function assistantProbe({ siteUrl, key }) {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const until = (check) => new Promise((resolve) => {
    const poll = () => (check() ? resolve() : setTimeout(poll, 50));
    poll();
  });
  const bubbles = () => [...document.querySelectorAll('#ai-chat .ai-msg')]
    .map((el) => [el.className.replace('ai-msg ', ''), el.textContent]);
  const ask = async (question) => {
    const count = bubbles().length;
    document.getElementById('ai-input').value = question;
    document.getElementById('ai-send').click();
    await until(() => !window.aiChatBusy && bubbles().length === count + 2);
  };
  const run = async () => {
    window.useAssistantService({ siteUrl, key });
    window.navigateTo('s10');
    await ask('Forno Rational Service 11 cosa controllo?');
    await ask('E la pompa?');
    window.setLanguage('en');
    await until(() => document.getElementById('ai-send').textContent === 'Send');
    await ask('And the drain valve?');
    window.currentIpotesi = [{ causa: 'Elettrodo di livello incrostato', _source: 'domain', _brands: ['RATIONAL'] }];
    window.openFeedback(0);
    document.getElementById('feedback-detail').value = 'Dal probe';
    await window.submitFeedback();
    return {
      type: 'assistant',
      bubbles: bubbles(),
      feedbackOpen: document.getElementById('feedback-overlay').classList.contains('show'),
      toast: document.getElementById('toast').textContent,
      errors: window.__probeErrors,
    };
  };
  window.__probeErrors = [];
  window.addEventListener('error', (e) => window.__probeErrors.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => window.__probeErrors.push(String(e.reason)));
  const wait = () => {
    if (performance.getEntriesByName('screens-ready').length) {
      run().then(send, (err) => send({ type: 'failure', error: String(err?.message || err) }));
    } else {
      setTimeout(wait, 50);
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
}

let desktop;
let dir;
let relay;

before(async () => {
  desktop = await startDesktop();
  relay = await startRelay();
  dir = await mkdtemp(path.join(os.tmpdir(), 'kalvira-assistant-probe-'));
});

after(async () => {
  await desktop?.stop();
  await relay?.stop();
  if (dir) await rm(dir, { recursive: true, force: true });
});

test('in the window the assistant answers through the relay in both languages and a report reaches it', async () => {
  relay.aiAnswers.push(cannedReply('<b>Controlla</b> l\'elettrodo di livello'), { status: 429, body: { success: false, error: 'rate_limited' } });
  const script = path.join(dir, 'assistant-probe.js');
  await writeFile(script, `(${assistantProbe})(${JSON.stringify({ siteUrl: relay.origin, key: RELAY_KEY })});\n`);
  const app = launch(desktop, 'kalvira-probe', { ...desktop.env, KALVIRA_PROBE_SCRIPT: script });
  const line = await waitFor('the assistant report', () => {
    if (app.exited) throw new Error(`probe exited: ${JSON.stringify(app.exited)} ${app.stderr}`);
    return app.lines.find((l) => l.startsWith('{'));
  }, 120000);
  const report = JSON.parse(line);
  assert.equal(report.type, 'assistant', line);
  assert.deepEqual(report.bubbles.slice(1), [
    ['ai-msg-user', 'Forno Rational Service 11 cosa controllo?'],
    ['ai-msg-assistant', '<b>Controlla</b> l\'elettrodo di livello'],
    ['ai-msg-user', 'E la pompa?'],
    ['ai-msg-error', 'Troppe richieste: attendi un minuto.'],
    ['ai-msg-user', 'And the drain valve?'],
    ['ai-msg-assistant', 'Risposta alla domanda 3'],
  ]);
  assert.equal(report.bubbles[0][1].slice(0, 4), 'Hi! ', 'the welcome bubble follows the language');
  assert.equal(relay.asked.length, 3);
  for (const { headers } of relay.asked) assert.equal(headers['x-zav-key'], RELAY_KEY);
  assert.ok(relay.asked[0].body.messages[0].content.includes('Codice costruttore rilevato: RATIONAL Service 11'));
  assert.ok(relay.asked[2].body.messages[0].content.includes(' Answer in English, whatever the language of these instructions.'));
  assert.equal(relay.reports.length, 1);
  assert.equal(relay.reports[0].body.detail, 'Dal probe');
  assert.equal(relay.reports[0].body.lang, 'en');
  assert.equal(report.feedbackOpen, false);
  assert.equal(report.toast, 'Report sent — thank you!');
  assert.deepEqual(report.errors, []);
  await closeWindow(desktop, await findWindow(desktop));
  assert.deepEqual(await app.exit, { code: 0, signal: null });
});

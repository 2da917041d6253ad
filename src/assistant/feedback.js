// Problem reports from a hypothesis card ("⚑ Segnala"). A report carries the
// identity of the hypothesis and what the technician wrote, never a user or
// device identifier. A report that cannot leave the device (no network)
// waits in memory and goes out when the device is back online.
import { escapeHtml } from '../frame/escape.js';
import { closeLayer, openLayer } from '../frame/keyboard.js';
import { languageState } from '../base/language.js';
import { toast } from '../frame/toast.js';
import { engineState } from '../engine/state.js';
import { asArray } from '../knowledge/values.js';
import { postFeedback } from './service.js';
import { assistantState } from './state.js';
import { assistantText } from './texts.js';

export const FEEDBACK_TYPES = ['valore_errato', 'procedura_sbagliata', 'manca_informazione', 'altro'];
const CAUSE_PREVIEW_CHARS = 100;
const USER_AGENT_CHARS = 120;

const textOf = (value) => (value == null ? '' : String(value));

export function feedbackContextOf(hypothesis) {
  return {
    vocabId: textOf(hypothesis?._vocabId || hypothesis?._source || ''),
    elemento: textOf(hypothesis?._elemento || ''),
    blockLabel: textOf(hypothesis?._blockLabel || ''),
    causa: textOf(hypothesis?.causa || ''),
    brands: asArray(hypothesis?._brands).map(textOf).join(', '),
  };
}

export function causePreview(cause) {
  const text = textOf(cause);
  return text.length > CAUSE_PREVIEW_CHARS ? `${text.slice(0, CAUSE_PREVIEW_CHARS)}...` : text;
}

export function buildFeedbackReport({
  type, detail, context, lang = languageState.currentLang, now = new Date(), userAgent = globalThis.navigator?.userAgent,
}) {
  return {
    app: 'kalvira',
    type: FEEDBACK_TYPES.includes(type) ? type : 'altro',
    detail: textOf(detail).trim(),
    context: { ...context },
    lang: lang === 'en' ? 'en' : 'it',
    timestamp: now.toISOString(),
    userAgent: textOf(userAgent).slice(0, USER_AGENT_CHARS),
  };
}

const overlay = () => document.getElementById('feedback-overlay');
const sendButton = () => document.getElementById('feedback-send');

function setSendButton(label, enabled) {
  const button = sendButton();
  if (!button) return;
  button.textContent = label;
  button.disabled = !enabled;
}

export function openFeedback(index) {
  const hypothesis = asArray(engineState.currentIpotesi)[index];
  const box = overlay();
  if (!hypothesis || !box) return;
  const context = feedbackContextOf(hypothesis);
  assistantState.feedbackContext = context;
  const contextBox = document.getElementById('feedback-context');
  if (contextBox) {
    contextBox.innerHTML = `<span translate="no"><strong>${escapeHtml(context.blockLabel)}</strong> · ${escapeHtml(context.elemento)}</span><br>`
      + `${escapeHtml(assistantText('feedback_hypothesis'))} <span translate="no">${escapeHtml(causePreview(context.causa))}</span>`;
  }
  const detail = document.getElementById('feedback-detail');
  if (detail) detail.value = '';
  setSendButton(assistantText('feedback_send'), true);
  box.classList.add('show');
  openLayer(box, closeFeedback);
}

export function closeFeedback() {
  const box = overlay();
  if (!box?.classList.contains('show')) return;
  box.classList.remove('show');
  closeLayer(box);
}

function chosenType() {
  return document.querySelector('input[name="feedback-type"]:checked')?.value ?? 'altro';
}

function listenForOnline() {
  if (assistantState.outboxListening) return;
  assistantState.outboxListening = true;
  window.addEventListener('online', () => {
    flushFeedbackOutbox();
  });
}

// Sends the waiting reports in the order they were made; one that still
// cannot go stays for the next time the device comes online.
export async function flushFeedbackOutbox() {
  if (assistantState.outboxFlushing || !assistantState.feedbackOutbox.length) return 0;
  assistantState.outboxFlushing = true;
  let sent = 0;
  try {
    while (assistantState.feedbackOutbox.length) {
      const result = await postFeedback(assistantState.feedbackOutbox[0]);
      if (result.failure === 'network' || result.failure === 'timeout') break;
      // Delivered, or refused by the service: either way retrying cannot help.
      assistantState.feedbackOutbox.shift();
      if (result.data?.success === true) sent += 1;
    }
  } finally {
    assistantState.outboxFlushing = false;
  }
  if (sent) toast(assistantText('feedback_queue_sent'));
  return sent;
}

export async function submitFeedback() {
  if (assistantState.feedbackSending || !assistantState.feedbackContext) return;
  assistantState.feedbackSending = true;
  setSendButton(assistantText('feedback_sending'), false);
  const report = buildFeedbackReport({
    type: chosenType(),
    detail: document.getElementById('feedback-detail')?.value,
    context: assistantState.feedbackContext,
  });
  try {
    const result = await postFeedback(report);
    if (result.data?.success === true) {
      closeFeedback();
      toast(assistantText('report_sent'));
      flushFeedbackOutbox();
    } else if (result.failure === 'network') {
      assistantState.feedbackOutbox.push(report);
      listenForOnline();
      closeFeedback();
      toast(assistantText('feedback_queued'));
    } else if (result.failure) {
      setSendButton(assistantText('error_connection'), true);
    } else {
      setSendButton(assistantText('error_retry'), true);
    }
  } finally {
    assistantState.feedbackSending = false;
  }
}

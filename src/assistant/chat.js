// The assistant screen (s10): one turn of the conversation, its bubbles and
// the busy state. Questions and replies are shown as text only: a reply is
// untrusted input, whatever markup it holds.
import { languageState } from '../base/language.js';
import { engineState } from '../engine/state.js';
import { AI_HISTORY_MAX, AI_QUESTION_MAX_CHARS } from './constants.js';
import { aiTopicMatch, buildAiContext, loadAssistantKnowledge } from './grounding.js';
import { aiBuildPayload } from './payload.js';
import { assistantConfigured, postToAssistant } from './service.js';
import { assistantState } from './state.js';
import { assistantText } from './texts.js';

const ERROR_TEXT_KEYS = { rate_limited: 'ai_err_rate_limited', unauthorized: 'ai_err_unauthorized' };

export function aiRenderMsg(role, text, extra = '') {
  const chat = document.getElementById('ai-chat');
  if (!chat) return null;
  const bubble = document.createElement('div');
  bubble.className = `ai-msg ai-msg-${role}${extra ? ` ${extra}` : ''}`;
  // Questions and replies are left as written by both translation layers.
  if (role !== 'error') bubble.setAttribute('translate', 'no');
  bubble.textContent = String(text ?? '');
  chat.append(bubble);
  chat.scrollTop = chat.scrollHeight;
  return bubble;
}

// A bubble of the program's own wording (the refusal, the waiting line),
// which the translation pass may reword like any interface text.
function renderOwnText(role, text, extra) {
  const bubble = aiRenderMsg(role, text, extra);
  bubble?.removeAttribute('translate');
  return bubble;
}

function setBusy(busy) {
  assistantState.aiChatBusy = busy;
  const button = document.getElementById('ai-send');
  if (button) button.disabled = busy;
  document.getElementById('ai-chat')?.setAttribute('aria-busy', busy ? 'true' : 'false');
}

function remember(role, content) {
  const history = assistantState.aiChatHistory;
  history.push({ role, content });
  if (history.length > AI_HISTORY_MAX) history.splice(0, history.length - AI_HISTORY_MAX);
}

function isOnlyQuestion() {
  return assistantState.aiChatHistory.filter((message) => message.role === 'user').length === 1;
}

async function groundingFor(question) {
  try {
    const readCached = await loadAssistantKnowledge();
    return buildAiContext(question, { mapMatch: engineState.lastDiagnosticContext?.mapMatch ?? null, readCached });
  } catch {
    // An unreadable dataset costs the grounding, never the question.
    return '';
  }
}

function replyOf(data) {
  const reply = data?.success === true ? data?.data?.reply : null;
  return typeof reply === 'string' && reply.trim() ? reply : null;
}

function showFailure(result) {
  if (result.failure === 'network' || result.failure === 'timeout') {
    aiRenderMsg('error', assistantText('error_connection'));
    return;
  }
  const code = result.data && typeof result.data === 'object' ? result.data.error : undefined;
  if (code === 'off_topic') renderOwnText('assistant', assistantText('ai_off_topic'));
  else aiRenderMsg('error', assistantText(ERROR_TEXT_KEYS[code] ?? 'ai_error_generic'));
}

// One turn. Resolves true when a request was made.
export async function inviaMessaggioAi(text, { secondoParere = false } = {}) {
  const question = String(text ?? '');
  if (assistantState.aiChatBusy || !question.trim()) return false;
  aiRenderMsg('user', question);
  remember('user', question);
  if (!secondoParere && isOnlyQuestion() && !aiTopicMatch(question)) {
    assistantState.aiChatHistory.pop();
    renderOwnText('assistant', assistantText('ai_off_topic'));
    return false;
  }
  // Nothing leaves the device without the vendor's site and key; the
  // question stays in the conversation as after any failed request.
  if (!assistantConfigured()) {
    aiRenderMsg('error', assistantText('ai_not_configured'));
    return false;
  }
  setBusy(true);
  const waiting = renderOwnText('assistant', assistantText('ai_thinking'), 'ai-msg-waiting');
  try {
    const grounding = await groundingFor(question);
    const body = aiBuildPayload(grounding, {
      history: assistantState.aiChatHistory, lang: languageState.currentLang, secondoParere,
    });
    const result = await postToAssistant(body);
    waiting?.remove();
    const reply = replyOf(result.data);
    if (reply) {
      remember('assistant', reply);
      aiRenderMsg('assistant', reply);
    } else {
      showFailure(result);
    }
    return true;
  } finally {
    waiting?.remove();
    setBusy(false);
    document.getElementById('ai-input')?.focus();
  }
}

// The input form: Enter and the button both submit it.
export function sendAiMessage(event) {
  event?.preventDefault?.();
  if (assistantState.aiChatBusy) return;
  const input = document.getElementById('ai-input');
  if (!input) return;
  const question = input.value.trim();
  if (!question) return;
  // Too long to travel with its grounding: the text stays in the field.
  if (question.length > AI_QUESTION_MAX_CHARS) {
    aiRenderMsg('error', assistantText('ai_question_too_long'));
    return;
  }
  input.value = '';
  inviaMessaggioAi(question);
}

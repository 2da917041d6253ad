// The assistant's names that inline handlers and other scripts reach on
// the page's global object.
import { aiRenderMsg, inviaMessaggioAi, sendAiMessage } from './chat.js';
import {
  AI_CONTEXT_MAX_CHARS, AI_CONTEXT_MAX_EXTRA, AI_HISTORY_MAX, AI_SECONDO_PARERE_FRAMING, AI_SYSTEM_PROMPT,
  AI_TOPIC_KEYWORDS,
} from './constants.js';
import { closeFeedback, openFeedback, submitFeedback } from './feedback.js';
import {
  aiCompactText, aiDigestEntry, aiEntrySearchText, aiFindCodeInQuestion, aiQuestionTokens, aiTopicMatch,
  buildAiContext,
} from './grounding.js';
import { aiBuildPayload } from './payload.js';
import { avviaSecondoParere, bloccoSecondoParere } from './second-opinion.js';
import { useAssistantService } from './service.js';

export const ASSISTANT_FUNCTIONS = {
  sendAiMessage,
  inviaMessaggioAi,
  aiRenderMsg,
  buildAiContext,
  aiBuildPayload,
  aiFindCodeInQuestion,
  aiDigestEntry,
  aiCompactText,
  aiEntrySearchText,
  aiQuestionTokens,
  aiTopicMatch,
  bloccoSecondoParere,
  avviaSecondoParere,
  openFeedback,
  closeFeedback,
  submitFeedback,
  useAssistantService,
};

export const ASSISTANT_CONSTANTS = {
  AI_HISTORY_MAX,
  AI_CONTEXT_MAX_CHARS,
  AI_CONTEXT_MAX_EXTRA,
  AI_SYSTEM_PROMPT,
  AI_SECONDO_PARERE_FRAMING,
  AI_TOPIC_KEYWORDS,
};

// The request body of one assistant turn: the system message (prompt,
// language directive, second-opinion framing, grounding) and as much of the
// conversation as fits under the relay's size limit.
import { languageState } from '../base/language.js';
import {
  AI_LANGUAGE_DIRECTIVE, AI_MAX_TOKENS, AI_REQUEST_BUDGET, AI_SECONDO_PARERE_FRAMING, AI_SYSTEM_MAX_CHARS,
  AI_SYSTEM_PROMPT,
} from './constants.js';

// The relay counts bytes. The platform's encoder is native in every engine
// the page runs in; a loop over the characters costs several times more in
// the window's.
let encoder = null;

export function utf8Length(value) {
  encoder ??= new TextEncoder();
  return encoder.encode(value).length;
}

export function aiSystemMessage(grounding, { lang = languageState.currentLang, secondoParere = false } = {}) {
  const directive = AI_LANGUAGE_DIRECTIVE[lang] ?? AI_LANGUAGE_DIRECTIVE.it;
  const content = `${AI_SYSTEM_PROMPT}${directive}${secondoParere ? AI_SECONDO_PARERE_FRAMING : ''}${grounding ?? ''}`;
  return { role: 'system', content: content.slice(0, AI_SYSTEM_MAX_CHARS) };
}

// The oldest turns go first; the system message, and the grounding in it,
// is never shortened here, and the last two messages always travel.
export function aiBuildPayload(grounding, {
  history = [], lang = languageState.currentLang, secondoParere = false, budget = AI_REQUEST_BUDGET,
} = {}) {
  const system = aiSystemMessage(grounding, { lang, secondoParere });
  const kept = history.map(({ role, content }) => ({ role, content }));
  let size = utf8Length(JSON.stringify({ messages: [system, ...kept], max_tokens: AI_MAX_TOKENS }));
  let first = 0;
  while (kept.length - first > 2 && size > budget) {
    // The message and the comma that separated it from the next one.
    size -= utf8Length(JSON.stringify(kept[first])) + 1;
    first += 1;
  }
  return { messages: [system, ...kept.slice(first)], max_tokens: AI_MAX_TOKENS, secondo_parere: Boolean(secondoParere) };
}

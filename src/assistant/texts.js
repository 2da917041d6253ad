// The assistant's own wording in both interface languages. Texts the keyed
// table already holds (the chat's fixed texts, the relay's error texts, the
// report buttons) are read through `t`; these are the rest, drawn in the
// current language like every bubble.
import { t } from '../frame/i18n.js';
import { languageState } from '../base/language.js';

export const ASSISTANT_TEXTS = {
  ai_not_configured: {
    it: 'Assistente AI non configurato in questa installazione: nessuna domanda è stata inviata.',
    en: 'AI assistant not configured in this installation: no question was sent.',
  },
  ai_question_too_long: {
    it: 'Domanda troppo lunga: al massimo 4000 caratteri. Il testo resta nel campo, accorcialo e invia di nuovo.',
    en: 'Question too long: 4000 characters at most. The text stays in the field; shorten it and send again.',
  },
  feedback_send: { it: 'Invia segnalazione', en: 'Send report' },
  feedback_sending: { it: 'Invio...', en: 'Sending...' },
  feedback_hypothesis: { it: 'Ipotesi:', en: 'Hypothesis:' },
  feedback_queued: {
    it: 'Nessuna connessione: la segnalazione partirà appena la rete torna.',
    en: 'No connection: the report will be sent as soon as the network is back.',
  },
  feedback_queue_sent: { it: 'Segnalazioni in attesa inviate — grazie!', en: 'Pending reports sent — thank you!' },
};

export function assistantText(key, lang = languageState.currentLang) {
  const row = ASSISTANT_TEXTS[key];
  if (!row) return t(key, lang);
  return row[lang] ?? row.it;
}

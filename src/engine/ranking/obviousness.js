// Generic first checks (tap closed, drain blocked, switch it off and on)
// are right often enough to show when little is known, and noise once the
// technician has a code or a specific context.
import { normalizeText } from '../../knowledge/text.js';
import { memoizeList, memoizeText } from '../../knowledge/text-memo.js';
import { hasSpecificAnchor, isFaultCodeHypothesis } from './hypothesis-anchor.js';
import { OBVIOUS_PENALTY } from './weights.js';
import { asTrimmedText as asText } from '../../knowledge/values.js';

export const OBVIOUS_CAUSE_PATTERNS = [
  'mancato carico acqua', 'rubinetto acqua chiuso', 'pressione acqua insufficiente', 'filtro ingresso acqua ostruito',
  'scarico bloccato', 'pompa scarico bloccata', 'gas chiuso per interblocco cappa', 'interblocco cappa attivo',
  'ventilazione non attiva', 'sportello aperto', 'scheda elettronica in errore', 'spegni la macchina e riaccendi',
  'incrostazioni di calcare',
];

export const OBVIOUS_CHECK_PATTERNS = [
  'verifica rubinetto acqua aperto', 'pressione sufficiente', 'controlla filtro ingresso acqua', 'filtro ingresso acqua',
  'controlla scarico', 'pompa scarico', 'prova spegni e riaccendi dopo 30 secondi',
  'spegni la macchina, attendi 30 secondi, riaccendi', 'controlla che la cappa', 'ventilazione attiva',
];

const CAUSE_PATTERNS = OBVIOUS_CAUSE_PATTERNS.map(normalizeText);
const CHECK_PATTERNS = OBVIOUS_CHECK_PATTERNS.map(normalizeText);

const containsAny = (text, patterns) => patterns.some((pattern) => text.includes(pattern));

// The same cause and check texts come back at every pass: each is searched
// for the patterns once.
const namesObviousCause = memoizeText((text) => containsAny(normalizeText(text), CAUSE_PATTERNS));
const namesObviousCheck = memoizeText((text) => {
  const normalized = normalizeText(text);
  return containsAny(normalized, CAUSE_PATTERNS) || containsAny(normalized, CHECK_PATTERNS);
});

function checksText(verifica) {
  return verifica
    .flatMap((step) => [step?.azione, step?.valore_atteso, step?.valore_anomalo])
    .filter((part) => part != null)
    .join(' ');
}

// Check lists are shared between passes (see checks.js), and so are
// condition lists: one verdict each.
const checksNameObvious = memoizeList((verifica) => namesObviousCheck(checksText(verifica)), false);
const conditionsNameObvious = memoizeList((condizioni) => namesObviousCause(condizioni.join(' ')), false);

export function isObviousHypothesis(hypothesis, filters = {}) {
  if (isFaultCodeHypothesis(hypothesis)) return false;
  if (hasSpecificAnchor(hypothesis, filters)) return false;
  return namesObvious(hypothesis);
}

function namesObvious(hypothesis) {
  return namesObviousCause(hypothesis?.causa)
    || conditionsNameObvious(hypothesis?.condizioni)
    || checksNameObvious(hypothesis?.verifica);
}

// Also leaves the anchor on each hypothesis (`_anchored`) for the decision
// layer of the same pass, which would otherwise work it out again.
export function markObviousHypotheses(list, filters = {}) {
  for (const hypothesis of list) {
    hypothesis._anchored = hasSpecificAnchor(hypothesis, filters);
    hypothesis._isObvious = !isFaultCodeHypothesis(hypothesis) && !hypothesis._anchored && namesObvious(hypothesis);
  }
  return list;
}

function obviousPenalty(filters, specificity) {
  if (asText(filters.fault_code)) return OBVIOUS_PENALTY.faultCode;
  if (specificity.level === 'strong') return OBVIOUS_PENALTY.strong;
  if (specificity.level === 'medium') return OBVIOUS_PENALTY.medium;
  return 0;
}

// Lowers obvious hypotheses and, in a strong context, drops them; one may
// stay last as a reminder when neither a code nor a map fault explains the
// fault. Returns the new list (scores are changed in place).
export function applyObviousnessPolicy(list, filters = {}, mapMatch = null, specificity = { level: 'low' }) {
  const penalty = obviousPenalty(filters, specificity);
  for (const hypothesis of list) if (hypothesis._isObvious) hypothesis._score -= penalty;
  if (specificity.level !== 'strong') return list;
  const specific = list.filter((hypothesis) => !hypothesis._isObvious);
  if (!specific.length) return list;
  const firstObvious = list.find((hypothesis) => hypothesis._isObvious);
  const keepReminder = firstObvious && !asText(filters.fault_code) && !mapMatch;
  return keepReminder ? [...specific, firstObvious] : specific;
}

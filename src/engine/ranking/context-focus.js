// What the technician pinned down, read against one cause rather than a
// whole entry: a typed component that names a part ("pompa di scarico",
// "macinacaffè") brings forward the causes about that part, and a chosen
// symptom the causes whose own description speaks of it. An entry's search
// text holds everything its causes and checks mention, so it says little
// about which of its causes fits.
import { containsAnyStem, normalizeText } from '../../knowledge/text.js';
import { memoizeText } from '../../knowledge/text-memo.js';
import { COMPONENT_FOCUS_POINTS, SYMPTOM_FOCUS_POINTS } from './weights.js';

// Words that join a part's name and say nothing about which part it is.
const FILLER_WORDS = new Set([
  'di', 'del', 'della', 'dello', 'dei', 'degli', 'delle', 'da', 'dal', 'dalla', 'per', 'con', 'in', 'a', 'e', 'il',
  'la', 'lo', 'le', 'gli', 'the', 'of', 'and', 'for', 'to', 'on', 'with',
]);
const MIN_WORD_LENGTH = 3;

// The last letter of a longer word is its ending ("pompa"/"pompe",
// "sonda"/"sonde"), so the rest is enough to recognise it.
function stemOf(word) {
  return word.length > 4 ? word.slice(0, -1) : word;
}

// The same typed part is read against every cause of a pass.
export const partStems = memoizeText((component) => normalizeText(component).split(' ')
  .filter((word) => word.length >= MIN_WORD_LENGTH && !FILLER_WORDS.has(word))
  .map(stemOf));

// The causes' own texts come back at every pass as well.
const normalWords = memoizeText((text) => {
  const normalized = normalizeText(text);
  return normalized ? normalized.split(' ') : [];
});

// True when every meaningful word of the part's name starts some word of
// the text, in any order: "pompa di scarico" is named by "pompa scarico" and
// "scarico: pompa", "riduttore" not by "motoriduttore".
export function mentionsPart(text, component) {
  const stems = partStems(component);
  if (!stems.length) return false;
  const words = normalWords(text);
  return words.length > 0 && stems.every((stem) => words.some((word) => word.startsWith(stem)));
}

// Word starts by which a cause's own text speaks of each symptom, in both
// languages of the knowledge base.
export const SYMPTOM_FOCUS_STEMS = Object.freeze({
  blocco: [
    'non parte', 'non si avvia', 'non si accende', 'si ferma', 'ferm', 'arrest', 'blocc', 'spent', 'non gira',
    'non eroga', 'non scalda', 'non raffredda', 'non produce', 'ronz', 'scatt', 'grippat',
    'not start', 'won t start', 'fails to start', 'stop', 'stall', 'dead', 'trip', 'no power', 'not run', 'hum',
    'shut', 'cut out', 'seized', 'jammed',
  ],
  allarme: [
    'allarm', 'errore', 'error', 'codice', 'display', 'segnal', 'lampegg', 'spia', 'avviso',
    'alarm', 'code', 'flash', 'warning', 'indicat',
  ],
  anomalia: [
    'irregolar', 'scadent', 'ridott', 'lent', 'disuniform', 'scars', 'debol', 'insufficient', 'aloni', 'residu',
    'sporc', 'rumor', 'fatica', 'varia', 'instabil', 'non abbatte', 'non complet', 'cala', 'resa',
    'irregular', 'poor', 'reduced', 'slow', 'uneven', 'weak', 'streak', 'dirty', 'nois', 'unstable', 'inconsistent',
    'output', 'struggl',
  ],
  caldo: [
    'cald', 'temperatur', 'surriscald', 'bruci', 'fum', 'odor', 'perdit', 'gocciol', 'vapor', 'limite alto',
    'hot', 'heat', 'overheat', 'burn', 'smoke', 'smell', 'leak', 'drip', 'steam',
  ],
  acqua: [
    'acqua', 'idric', 'carico', 'scaric', 'livell', 'riempiment', 'perdit', 'calcar', 'addolcitor', 'filtro acqua',
    'filtro ingresso', 'filtrin', 'pressione acqua', 'pressione di rete', 'pressione idrica', 'rubinett', 'svuot',
    'water', 'fill', 'drain', 'level', 'leak', 'scale', 'softener', 'water filter', 'inlet filter', 'strainer',
    'water pressure', 'mains pressure', 'tap', 'empty',
  ],
  sicurezza: [
    'gas', 'fiamm', 'interblocc', 'cappa', 'pressostat', 'sovrappression', 'valvola di sicurezza', 'sportello',
    'termostato di sicurezza', 'riarmo', 'differenzial', 'termocoppi', 'sicurezza',
    'flame', 'interlock', 'hood', 'pressure switch', 'overpressure', 'safety', 'door', 'reset', 'rcd', 'thermocouple',
  ],
});

export function speaksOfSymptom(text, sintomo) {
  const stems = Object.hasOwn(SYMPTOM_FOCUS_STEMS, sintomo ?? '') ? SYMPTOM_FOCUS_STEMS[sintomo] : [];
  return stems.length > 0 && containsAnyStem(text, stems);
}

// focus: { component, symptom } as typed; parts: the texts of one cause.
// `partNames` are texts that make every cause of an entry about the part
// (its element and synonyms).
export function focusPoints(focus, parts, partNames = '') {
  const text = parts.filter(Boolean).join(' ');
  let points = 0;
  if (focus.component && (mentionsPart(partNames, focus.component) || mentionsPart(text, focus.component))) {
    points += COMPONENT_FOCUS_POINTS;
  }
  if (focus.symptom && speaksOfSymptom(text, focus.symptom)) points += SYMPTOM_FOCUS_POINTS;
  return points;
}

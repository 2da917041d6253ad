// The results screen's own wording in both interface languages. Texts the
// keyed table already holds are read through `t`; these are the rest, drawn
// in the current language so that a redraw never waits for a translation
// pass. {name} marks a value filled in by `resultsText`.
import { languageState } from '../../base/language.js';

export const RESULTS_TEXTS = {
  crossSearch: { it: 'Ricerca trasversale su tutto il vocabolario', en: 'Cross-search across the whole vocabulary' },
  recognizedBy: { it: 'Riconosciuto da {brand} · codice {code}', en: 'Recognized by {brand} · code {code}' },
  noMapFault: { it: 'Nessuna voce della fault map corrisponde al codice', en: 'No fault-map entry matches the code' },
  canonical: { it: '✓ CANONICO', en: '✓ CANONICAL' },
  probabilityHigh: { it: 'ALTA', en: 'HIGH' },
  probabilityMedium: { it: 'MEDIA', en: 'MEDIUM' },
  probabilityUnknown: { it: 'N/D', en: 'N/A' },
  stateValid: { it: 'VALIDA', en: 'VALID' },
  stateToTest: { it: 'DA TESTARE', en: 'TO TEST' },
  stateExcluded: { it: 'ESCLUSA', en: 'EXCLUDED' },
  historyHit: { it: '📈 Causa vista in interventi precedenti', en: '📈 Cause seen in previous interventions' },
  coherence: { it: 'Coerenze: ', en: 'Consistent with: ' },
  discriminatingTest: { it: 'Test discriminante: ', en: 'Discriminating test: ' },
  instrument: { it: 'Strumento: ', en: 'Instrument: ' },
  excludedBy: { it: 'Esclusa da: ', en: 'Excluded by: ' },
  expected: { it: '✓ Atteso: ', en: '✓ Expected: ' },
  anomalous: { it: '✗ Anomalo: ', en: '✗ Anomalous: ' },
  measuredValue: { it: 'Valore misurato', en: 'Measured value' },
  quickRuleOut: { it: 'Esclusione rapida: ', en: 'Quick rule-out: ' },
  guidedPath: { it: '🌳 Percorso guidato', en: '🌳 Guided path' },
  spareParts: { it: 'Ricambi suggeriti', en: 'Suggested spare parts' },
  clickToCopy: { it: 'Clicca per copiare', en: 'Click to copy' },
  leadTime: { it: 'Lead {days}gg', en: 'Lead {days}d' },
  codeCopied: { it: 'Codice copiato', en: 'Code copied' },
  thisIsTheCause: { it: '✓ Questa è la causa', en: '✓ This is the cause' },
  confirmAnyway: { it: 'Conferma comunque', en: 'Confirm anyway' },
  exclude: { it: 'Escludi', en: 'Exclude' },
  report: { it: '⚑ Segnala', en: '⚑ Report' },
  reportTooltip: { it: 'Segnala problema', en: 'Report a problem' },
  bestAhead: { it: 'Hai gia il meglio davanti.', en: 'The best ones are already in front of you.' },
  showingMostLikely: {
    it: 'Ti sto mostrando le ipotesi piu probabili per ridurre tap e scroll. Se serve, puoi aprire anche le altre.',
    en: 'These are the most likely hypotheses, to cut taps and scrolling. Open the others if you need them.',
  },
  showMore: { it: 'Mostra altre {count}', en: 'Show {count} more' },
  noHypotheses: { it: 'Nessuna ipotesi trovata.', en: 'No hypothesis found.' },
  addContext: { it: 'Prova ad aggiungere contesto specifico.', en: 'Try adding specific context.' },
  excludedToast: { it: 'Ipotesi esclusa — {count} rimanenti', en: 'Hypothesis excluded — {count} remaining' },
  nodeResolution: { it: '✓ RISOLUZIONE', en: '✓ RESOLUTION' },
  nodeWarning: { it: '⚠ ATTENZIONE', en: '⚠ WARNING' },
  nodeCheck: { it: '→ VERIFICA', en: '→ CHECK' },
};

export function resultsText(key, values = {}, lang = languageState.currentLang) {
  const row = RESULTS_TEXTS[key];
  const template = row?.[lang] ?? row?.it ?? key;
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

const STATE_WORDS_EN = { valida: 'valid', debole: 'weak', esclusa: 'excluded' };

// "Stato: valida"; in English the state word is translated too.
export function stateLine(state, lang = languageState.currentLang) {
  if (lang === 'en') return `Status: ${STATE_WORDS_EN[state] ?? state}`;
  return `Stato: ${state}`;
}

// Interface texts that carry a count or a value. `{N}` stands for a run of
// digits (in the Italian form any white space may follow it), `{V}` for any
// text; the values keep their order from one form to the other. Tried in
// order, on a whole trimmed text that no exact row knows. `itOne` / `enOne`
// are the forms for a count of one, where the sentence has one.
export const TEXT_PATTERNS = [
  { it: '{N} casi', en: '{N} cases', itOne: '{N} caso', enOne: '{N} case' },
  { it: '{N} caso', en: '{N} case' },
  { it: '{N} contenuti tecnici disponibili', en: '{N} technical resources available' },
  { it: '{N} risultati per', en: '{N} results for', itOne: '{N} risultato per', enOne: '{N} result for' },
  // Update notice
  { it: 'Aggiornamento disponibile (v{V}) — tocca per scaricarlo', en: 'Update available (v{V}) — click to download' },
  // Reference cards
  { it: '📋 Scheda {V}', en: '📋 Card {V}' },
  {
    it: 'Offline: {N} casi in attesa.',
    en: 'Offline: {N} cases waiting.',
    itOne: 'Offline: {N} caso in attesa.',
    enOne: 'Offline: {N} case waiting.',
  },
  {
    it: '{N} casi in coda per la sync.',
    en: '{N} cases queued for sync.',
    itOne: '{N} caso in coda per la sync.',
    enOne: '{N} case queued for sync.',
  },
  { it: 'Offline: {N} caso in attesa.', en: 'Offline: {N} case waiting.' },
  { it: '{N} caso in coda per la sync.', en: '{N} case queued for sync.' },
  // Backup import refusals
  { it: "Backup rifiutato: l'intervento {N} non è un record valido.", en: 'Backup refused: intervention {N} is not a valid record.' },
  { it: "Backup rifiutato: l'intervento {N} non ha un id valido.", en: 'Backup refused: intervention {N} has no valid id.' },
  {
    it: "Backup rifiutato: l'intervento {N} ha il campo {V} non valido.",
    en: 'Backup refused: intervention {N} has an invalid field {V}.',
  },
  {
    it: "Backup rifiutato: l'intervento {N} usa una foto di un altro intervento.",
    en: 'Backup refused: intervention {N} uses a photo of another intervention.',
  },
  {
    it: "Backup rifiutato: l'intervento {N} contiene una foto non leggibile.",
    en: 'Backup refused: intervention {N} contains an unreadable photo.',
  },
  { it: 'Backup rifiutato: il caso anonimo {N} non è valido.', en: 'Backup refused: anonymous case {N} is not valid.' },
  // Safety checklist and diagnostic timer
  { it: '{N}/{N} completati', en: '{N}/{N} completed' },
  { it: 'Diagnosi in corso da {V}.', en: 'Diagnosis running for {V}.' },
  { it: 'Diagnosi chiusa in {V}.', en: 'Diagnosis closed in {V}.' },
  { it: 'Tempo alla diagnosi ancora in corso: {V}.', en: 'Time to diagnosis, still running: {V}.' },
  { it: 'Tempo alla diagnosi confermata: {V}.', en: 'Time to confirmed diagnosis: {V}.' },
  // Tool finder
  { it: '{N} tool visibili per', en: '{N} tools shown for', enOne: '{N} tool shown for' },
  // Machine field
  {
    it: '{N} macchine compatibili. Continua a digitare o scansiona il codice completo.',
    en: '{N} compatible machines. Keep typing or scan the full code.',
    itOne: '{N} macchina compatibile. Continua a digitare o scansiona il codice completo.',
    enOne: '{N} compatible machine. Keep typing or scan the full code.',
  },
  // Why a hypothesis applies or is ruled out, and guided-path steps
  { it: 'Marchio non compatibile con {V}', en: 'Brand not compatible with {V}' },
  { it: 'Modello o famiglia non coerente con {V}', en: 'Model or family not consistent with {V}' },
  { it: 'Componente non coerente con {V}', en: 'Component not consistent with {V}' },
  { it: 'Criterio esclusione verificato: {V}', en: 'Rule-out criterion verified: {V}' },
  { it: 'Causa probabile: {V}', en: 'Probable cause: {V}' },
  // History, detail, closing and backup
  { it: 'ISA-95: {V} · Durata: {V}', en: 'ISA-95: {V} · Duration: {V}' },
  { it: 'Foto troppo grande ({V} MB). Massimo 10 MB.', en: 'Photo too large ({V} MB). Maximum 10 MB.' },
  { it: 'Errore salvataggio foto: {V}', en: 'Photo save error: {V}' },
  {
    it: 'Importati {N} nuovi interventi',
    en: 'Imported {N} new interventions',
    itOne: 'Importato {N} nuovo intervento',
    enOne: 'Imported {N} new intervention',
  },
  { it: 'Importato {N} nuovo intervento', en: 'Imported {N} new intervention' },
  // Extraction intake and review, label scanner
  {
    it: 'Bozza pronta: {N} campi coerenti trovati. Verifica e conferma.',
    en: 'Draft ready: {N} consistent fields found. Check and confirm.',
    enOne: 'Draft ready: {N} consistent field found. Check and confirm.',
  },
  { it: 'Campi coerenti: {N} · parziali: {N} · selezionati: {N}', en: 'Consistent fields: {N} · partial: {N} · selected: {N}' },
  { it: 'Riconoscimento testo… {N}%', en: 'Recognising text… {N}%' },
  {
    it: "Foto acquisita: {V}. Ora puoi avviare l'estrazione locale e confermare i campi coerenti.",
    en: 'Photo taken: {V}. You can now run the local extraction and confirm the consistent fields.',
  },
  { it: 'Foto pronta: {V}. Puoi estrarla localmente.', en: 'Photo ready: {V}. You can extract it on this device.' },
  {
    it: 'Estrazione locale completata da {V}. Verifica i campi prima di usarli.',
    en: 'Local extraction completed from {V}. Check the fields before using them.',
  },
  { it: 'Campi applicati alla diagnosi: {V}.', en: 'Fields applied to the diagnosis: {V}.' },
  { it: 'Match unico vicino: {V}', en: 'Single close match: {V}' },
  { it: 'Codice trovato ma associato a {V}.', en: 'Code found but linked to {V}.' },
  { it: 'Fault code riconosciuto per {V}.', en: 'Fault code recognised for {V}.' },
  { it: 'Trovato: {V}', en: 'Found: {V}' },
  { it: '{N} macchina compatibile. Continua a digitare o scansiona il codice completo.', en: '{N} compatible machine. Keep typing or scan the full code.' },
];

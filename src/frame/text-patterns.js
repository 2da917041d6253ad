// Interface texts that carry a count or a value. `{N}` stands for a run of
// digits (in the Italian form any white space may follow it), `{V}` for any
// text; the values keep their order from one form to the other. Tried in
// order, on a whole trimmed text that no exact row knows. `itOne` / `enOne`
// are the forms for a count of one, where the sentence has one.
export const TEXT_PATTERNS = [
  { it: '{N} casi', en: '{N} cases', itOne: '{N} caso', enOne: '{N} case' },
  { it: '{N} caso', en: '{N} case' },
  { it: '{N} contenuti tecnici disponibili', en: '{N} technical resources available' },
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
  { it: '{N} macchina compatibile. Continua a digitare o scansiona il codice completo.', en: '{N} compatible machine. Keep typing or scan the full code.' },
];

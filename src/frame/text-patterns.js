// Interface texts that carry a count. `{N}` stands for a run of digits; in
// the Italian form any white space may follow it. Tried in order, on a
// whole trimmed text that no exact row knows. `enOne` is the English form
// for a count of one, where the sentence has one.
export const TEXT_PATTERNS = [
  { it: '{N} casi', en: '{N} cases' },
  { it: '{N} contenuti tecnici disponibili', en: '{N} technical resources available' },
  { it: 'Offline: {N} casi in attesa.', en: 'Offline: {N} cases waiting.', enOne: 'Offline: {N} case waiting.' },
  { it: '{N} casi in coda per la sync.', en: '{N} cases queued for sync.', enOne: '{N} case queued for sync.' },
];

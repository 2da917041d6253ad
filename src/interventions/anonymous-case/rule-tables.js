// The classification tables that turn an intervention into the coded fields
// of its anonymous case. Each table names the record fields whose joined,
// normalised text it reads; rows are tried in order and, unless the table
// says `every`, the first row that applies gives the value. How a row
// applies is decided in rule-match.js:
//   contains         a phrase found anywhere in the text (phrases are written
//                    in normal form; "ac " keeps its space on purpose)
//   words            a whole word
//   wordsNotNegated  a whole word that no negation governs within `window`
//   stemsNotNegated  a word beginning with the stem, not negated
//   stems            a word beginning with one of the stems; with
//                    `unlessNegated`, no negation may govern any of them
//   always           applies to every record

export const DOMAIN_AREA_TABLE = {
  fields: ['canonical_domain', 'tipo_impianto', 'componente'],
  rows: [
    { value: 'cottura', contains: ['cottura', 'forno'], words: ['gas'] },
    { value: 'lavaggio', contains: ['lavaggio', 'deterg'] },
    { value: 'freddo', contains: ['freddo', 'frigo', 'compressore'] },
    { value: 'bevande', contains: ['bevande', 'espresso', 'caldaia'] },
    { value: 'estrazione', contains: ['estraz', 'cappa'] },
  ],
  otherwise: 'horeca',
};

export const EQUIPMENT_FAMILY_TABLE = {
  fields: ['tipo_impianto', 'machine_name', 'componente', 'causa', 'canonical_domain'],
  rows: [
    { value: 'forno_combinato', contains: ['forno'] },
    { value: 'lavastoviglie', contains: ['lavastov'] },
    { value: 'macchina_espresso', contains: ['espresso', 'caldaia', 'gruppo'] },
    { value: 'fabbricatore_ghiaccio', contains: ['ghiaccio'] },
    {
      value: 'frigorifero',
      contains: ['frigo', 'cella', 'compressore', 'congelat', 'positiva', 'negativa', 'refriger'],
    },
    { value: 'abbattitore', contains: ['abbatt', 'blast', 'surgelat'] },
    { value: 'addolcitore', contains: ['addolc'] },
    { value: 'impianto_gas', words: ['gas'] },
    { value: 'cappa_estrazione', contains: ['cappa', 'estraz'] },
  ],
  otherwise: 'altro',
};

export const EQUIPMENT_TYPE_TABLE = {
  fields: ['tipo_impianto', 'componente', 'causa'],
  rows: [
    { value: 'gas', words: ['gas'] },
    { value: 'frigorifero', contains: ['frigo', 'compressore', 'refriger'] },
    { value: 'idraulico', contains: ['acqua', 'pompa', 'scarico'] },
    { value: 'elettronico', contains: ['scheda', 'sensore'] },
    { value: 'elettromeccanico', contains: ['valvola', 'motore'] },
  ],
  otherwise: 'elettrico',
};

// "scarico" comes before "carico", which it contains.
export const COMPONENT_AREA_TABLE = {
  fields: ['componente', 'causa', 'soluzione', 'canonical_fault_id', 'canonical_domain'],
  rows: [
    { value: 'scarico', contains: ['scarico'] },
    { value: 'acqua', contains: ['carico', 'acqua'] },
    { value: 'pressione', contains: ['pompa', 'pression'] },
    { value: 'dosaggio', contains: ['dosat', 'deterg'] },
    { value: 'riscaldamento', contains: ['riscald', 'resistenza', 'caldaia'] },
    { value: 'raffreddamento', contains: ['frigo', 'compressore', 'evaporatore'] },
    { value: 'gas', words: ['gas'], contains: ['fiamma'] },
    { value: 'estrazione_aria', contains: ['cappa', 'estraz', 'ventol'] },
    { value: 'controllo', contains: ['scheda', 'controll'] },
  ],
  otherwise: 'altro',
};

export const MAX_SYMPTOMS = 8;

export const SYMPTOM_TABLE = {
  fields: ['canonical_symptom', 'sintomo', 'causa', 'fault_code'],
  every: true,
  rows: [
    { value: 'allarme_attivo', contains: ['allarme', 'errore', 'fault'] },
    { value: 'non_si_avvia', contains: ['blocco', 'non parte', 'avvio'] },
    { value: 'riscaldamento_assente', contains: ['caldo', 'non scalda', 'riscaldamento'] },
    { value: 'non_raggiunge_temperatura', contains: ['non raggiunge temperatura', 'temperatura bassa'] },
    { value: 'mancato_carico_acqua', contains: ['carico acqua', 'elettrovalvola', 'pressione insufficiente'] },
    { value: 'mancato_scarico', contains: ['scarico bloccato', 'non scarica'] },
    { value: 'perdita_acqua', contains: ['perdita acqua', 'perdita'] },
    { value: 'perdita_gas', contains: ['perdita gas'] },
    { value: 'fiamma_assente', contains: ['fiamma', 'accensione gas'] },
    { value: 'raffreddamento_assente', contains: ['freddo', 'non raffredda', 'compressore'] },
    { value: 'temperatura_instabile', contains: ['temperatura instabile', 'surriscald'] },
    { value: 'prestazioni_ridotte', contains: ['anomalia', 'prestazioni', 'lavaggio scadente'] },
  ],
};

// `quando` and then `precedenti` are each looked up here; values without a
// row add nothing.
export const CONDITION_FIELDS = ['quando', 'precedenti'];
export const MAX_CONDITIONS = 8;
export const CONDITION_CODES = Object.freeze({
  avvio: 'solo_all_avvio',
  ciclo: 'solo_sotto_carico',
  intermittente: 'saltuario',
  post_manutenzione: 'dopo_manutenzione',
  ricorrente: 'continuo',
});

// "nessuna perdita gas" must not flag a gas appliance, so the word counts
// only when no negation governs it within six words.
export const SAFETY_FLAG_TABLE = {
  fields: ['tipo_impianto', 'componente', 'causa'],
  every: true,
  rows: [
    { value: 'gas_combustibile', wordsNotNegated: [{ word: 'gas', window: 6 }] },
    { value: 'refrigerante', contains: ['frigo', 'refriger'] },
    { value: 'alta_temperatura', contains: ['caldo', 'caldaia', 'forno', 'vapore'] },
    { value: 'chimico_detergente', contains: ['deterg'] },
    { value: 'tensione_rete', always: true },
  ],
};

// Read on one verification step's `azione` and `strumento`.
export const MEASUREMENT_TYPE_TABLE = {
  fields: ['azione', 'strumento'],
  rows: [
    { value: 'resistenza', contains: ['ohm', 'resistenza'] },
    { value: 'continuita', contains: ['continuita'] },
    { value: 'tensione_ac', contains: ['vac', '230v', '400v', 'ac '] },
    { value: 'tensione_dc', contains: ['vdc', '24v', 'dc '] },
    { value: 'pressione', contains: ['pression'] },
    { value: 'temperatura', contains: ['temperat'] },
  ],
  otherwise: 'funzionale',
};

export const ROOT_CAUSE_CATEGORY_TABLE = {
  fields: ['causa', 'componente', 'canonical_fault_id'],
  rows: [
    { value: 'sporco_o_calcare', stems: ['calcare', 'sporco', 'intas'], unlessNegated: true },
    { value: 'ostruzione', stems: ['ostruz'], unlessNegated: true },
    { value: 'perdita', stems: ['perdit'], unlessNegated: true },
    { value: 'taratura', stems: ['tarat'] },
  ],
  otherwise: 'componente_guasto',
};

// No `otherwise`: an empty solution has no action at all, a solution that
// matches no row is `nessuna_azione` (decided by the payload builder).
export const SOLUTION_ACTION_TABLE = {
  fields: ['soluzione'],
  rows: [
    { value: 'sostituzione_componente', contains: ['sostit'] },
    { value: 'pulizia', contains: ['puliz'] },
    { value: 'decalcificazione', contains: ['decalc'] },
    { value: 'taratura', contains: ['tarat'] },
    { value: 'configurazione_parametri', contains: ['parametr', 'config'] },
    { value: 'serraggio', contains: ['serrag'] },
    { value: 'ripristino_tenuta', contains: ['riprist', 'tenuta'] },
  ],
  otherwise: null,
};
export const SOLUTION_WITHOUT_ACTION = 'nessuna_azione';

// Gas, refrigeration circuits and control boards need an experienced
// technician, unless the text says they are not involved.
export const SKILL_LEVEL_TABLE = {
  fields: ['tipo_impianto', 'componente', 'causa'],
  rows: [
    {
      value: 'avanzato',
      wordsNotNegated: [{ word: 'gas', window: 6 }],
      stemsNotNegated: [{ stem: 'compressor', window: 4 }, { stem: 'sched', window: 6 }],
    },
  ],
  otherwise: 'intermedio',
};

export const TAG_FIELDS = [
  'tipo_impianto', 'costruttore', 'componente', 'canonical_domain', 'canonical_fault_id', 'canonical_symptom',
];
export const MAX_TAGS = 12;

// The fixed wording and limits of the remote assistant. The relay gates
// topics with the same keyword list and refuses requests above 32 KB, so
// these values are shared with it rather than tuned here.
export const AI_HISTORY_MAX = 12;
export const AI_CONTEXT_MAX_CHARS = 5000;
export const AI_CONTEXT_MAX_EXTRA = 2;
export const AI_SYSTEM_MAX_CHARS = 7900;
// Measured in UTF-8 bytes of the serialised request: every character is at
// least one byte, so this also keeps the request within 28000 characters,
// and an accented reply history cannot push it past the relay's 32 KB.
export const AI_REQUEST_BUDGET = 28000;
export const AI_MAX_TOKENS = 1200;
export const AI_MIN_PIECE_CHARS = 80;
export const AI_MAX_QUESTION_TOKENS = 10;
export const AI_MIN_TOKEN_CHARS = 4;
export const AI_MAX_CODE_CANDIDATES = 12;
// A question longer than this could not travel with the grounding under the
// request budget; the input keeps it for the technician to shorten.
export const AI_QUESTION_MAX_CHARS = 4000;
// The relay normally answers within seconds; past this the request is
// given up so that the conversation never stays locked.
export const AI_REQUEST_TIMEOUT_MS = 90000;

export const AI_SYSTEM_PROMPT = "Sei l'assistente tecnico di Kalvira, un'app per la diagnostica delle attrezzature professionali per cucine, bar e lavaggio. Rispondi nella lingua dell'utente, in modo conciso e operativo, rivolto a manutentori sul campo. Ambiti di competenza: cottura a gas (bruciatori, valvole SIT/Honeywell, termocoppie e sonde di ionizzazione, pressioni gas metano G20/GPL; EN 203), refrigerazione (pressostato di massima, condensatori intasati, carica refrigerante; EN 378, Regolamento F-Gas), lavaggio (lavastoviglie, pompe di scarico, dosatori detergente), macchine per caffè espresso (gruppi erogatori, flussimetri, elettrovalvole a 3 vie, calcare; UNI EN 60335-2-75, PED 2014/68/EU), aspirazione cucine, impianti idrici e vapore. Quando pertinente cita la norma applicabile e ricorda le procedure di sicurezza: chiusura del gas prima dell'intervento, scollegamento elettrico, manipolazione dei refrigeranti solo a personale certificato F-Gas. Non inventare valori di targa: se mancano dati, chiedili. Rispondi SOLO a domande pertinenti a questi ambiti: se la domanda è fuori contesto (auto, smartphone, argomenti non tecnici) rifiuta gentilmente in una frase e invita a porre una domanda tecnica del settore.";

// Without the directive the model answers in Italian even to English
// questions, since the prompt itself is Italian.
export const AI_LANGUAGE_DIRECTIVE = {
  it: ' Rispondi in italiano.',
  en: ' Answer in English, whatever the language of these instructions.',
};

export const AI_SECONDO_PARERE_FRAMING = "\n\nSECONDO PARERE SU PERCORSO DIAGNOSTICO: il messaggio dell'utente contiene il percorso già selezionato (contesto, riferimenti, ipotesi con controlli ed esiti, ipotesi escluse con motivazione). Interpretalo in questa forma: 1) cosa suggerisce il quadro complessivo; 2) cosa manca o non torna; 3) prossimi 2-3 controlli concreti, nominando strumenti, schemi o schede presenti nel contesto quando disponibili; 4) ipotesi alternative solo se coperte dal prontuario. Se il prontuario non copre il caso, dillo chiaramente invece di inventare. Chiudi ricordando che è un'interpretazione dell'assistente e non una certificazione del percorso guidato.";

export const AI_TOPIC_KEYWORDS = [
  'cucina', 'kitchen', 'forno', 'oven', 'bruciator', 'burner', 'gas', 'fiamma', 'flame', 'termocoppia',
  'thermocouple', 'ionizzazion', 'frigo', 'refriger', 'cella', 'cold room', 'lavastoviglie', 'dishwasher',
  'lavaggio', 'washing', 'pompa', 'pump', 'scarico', 'drain', 'detersivo', 'detergent', 'brillantante', 'rinse',
  'caffè', 'caffe', 'coffee', 'espresso', 'caldaia', 'boiler', 'calcare', 'limescale', 'elettrovalvola', 'solenoid',
  'flussimetro', 'flowmeter', 'gruppo erogatore', 'cappa', 'hood', 'aspirazion', 'extraction', 'ghiaccio', 'ice',
  'piastra', 'fry top', 'friggitrice', 'fryer', 'abbattitore', 'blast chiller', 'pressostat', 'condensator',
  'compressor', 'sit', 'honeywell', 'irinox', 'f-gas', 'en 203', 'en 378', 'ped 2014', 'vapore', 'steam',
  'impastatric', 'mixer', 'allarm', 'alarm', 'codice', 'code', 'errore', 'error', 'guast', 'anomalia', 'fault',
  'diagnos', 'manutenzion', 'maintenance', 'ripar', 'repair', 'blocco', 'lockout', 'display', 'verific', 'misur',
  'prontuario', 'rational', 'electrolux', 'zanussi', 'angelo po', 'winterhalter', 'hobart', 'comenda', 'lainox',
  'unox', 'meiko', 'cimbali', 'faema', 'rancilio', 'egro', 'simonelli', 'victoria arduino', 'embraco', 'eagle one',
  'e1 prima', 'classe 5', 'classe 9', 'classe 11', 'classe 20', 'silvia pro', 'inverter cf',
];

export const AI_CODE_STOPWORDS = new Set(['iec', 'cei', 'en', 'uni', 'iso', 'ansi', 'din', 'vde', 'nfpa', 'pt', 'r']);

export const AI_CONTEXT_STOPWORDS = new Set([
  'come', 'cosa', 'quando', 'perche', 'quale', 'quali', 'quanto', 'della', 'delle', 'degli', 'dello', 'nella',
  'nelle', 'negli', 'nello', 'sulla', 'sulle', 'questo', 'questa', 'questi', 'queste', 'essere', 'sono', 'anche',
  'molto', 'con', 'per', 'che', 'del', 'dei', 'alla', 'allo', 'dal', 'dalla', 'non', 'piu', 'una', 'uno', 'the',
  'and', 'for', 'with', 'from', 'what', 'when', 'how', 'why', 'which', 'this', 'that', 'are', 'was', 'not',
]);

// The digest goes to the model, not to the screen, so its labels follow the
// interface language directly instead of the translation pass.
export const AI_CONTEXT_LABELS = {
  it: {
    card: 'Scheda',
    symptom: 'Sintomo',
    severity: 'Gravita',
    norm: 'Norma',
    desc: 'Descrizione',
    causes: 'Cause comuni',
    tech: 'Riferimenti tecnici',
    step: 'Passo',
    outcomes: 'esiti',
    diagnosisNote: 'Scheda della diagnosi in corso:',
    matchNote: 'Scheda pertinente del prontuario:',
    codeFound: 'Codice costruttore rilevato',
  },
  en: {
    card: 'Card',
    symptom: 'Symptom',
    severity: 'Severity',
    norm: 'Standard',
    desc: 'Description',
    causes: 'Common causes',
    tech: 'Technical reference',
    step: 'Step',
    outcomes: 'outcomes',
    diagnosisNote: 'Card from the ongoing diagnosis:',
    matchNote: 'Relevant reference card:',
    codeFound: 'Detected manufacturer code',
  },
};

export const AI_GROUNDING_GUIDANCE = {
  it: 'Usa il CONTESTO DAL PRONTUARIO qui sotto come fonte primaria: cita le schede, le soglie e le norme che contiene. Se non copre la domanda, dillo in breve, poi segnala chiaramente cio che aggiungi dalla tua conoscenza generale.',
  en: 'Use the REFERENCE CONTEXT below as your primary source: quote the cards, thresholds and standards it contains. If it does not cover the question, say so briefly, then clearly mark anything you add from general knowledge.',
};

export const AI_GROUNDING_HEADING = 'CONTESTO DAL PRONTUARIO:';

export function aiContextLabels(lang) {
  return AI_CONTEXT_LABELS[lang] ?? AI_CONTEXT_LABELS.it;
}

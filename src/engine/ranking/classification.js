// What the technician can say about a fault on the intake form, and the
// keywords by which the ranking recognises each choice in a knowledge-base
// text. Keywords are plain substrings of normalized text, so "ferm" finds
// "fermo" and "fermata".
import { canonicalBrand, matchesNormalized, normalizeText } from '../../knowledge/text.js';
import { asArray } from '../../knowledge/values.js';

export const EQUIPMENT_TYPES = [
  {
    value: 'cottura',
    label: 'Cottura / Forni',
    description: 'Forni combinati, vaporiere, piastre a induzione, friggitrici, griglie',
  },
  { value: 'lavaggio', label: 'Lavaggio', description: 'Lavastoviglie a capote, sottobanco, tunnel, lavaoggetti' },
  {
    value: 'freddo',
    label: 'Freddo / Ghiaccio',
    description: 'Abbattitori, celle frigo, banchi refrigerati, macchine ghiaccio',
  },
  {
    value: 'bevande',
    label: 'Caffè / Beverage',
    description: 'Macchine espresso, macinini, bollitori, spillatura birra',
  },
  {
    value: 'horeca',
    label: 'Altra apparecchiatura',
    description: 'Cuocipasta, cappa, aspirazione, acqua calda, vapore',
  },
];

// In the order the cards are shown.
export const SYMPTOMS = [
  { value: 'blocco', label: 'Non parte / si ferma', description: 'Blocco totale, ciclo fermo, motore fermo' },
  { value: 'allarme', label: 'Allarme / errore', description: 'Fault a display, LED rossi, messaggi diagnostici' },
  {
    value: 'anomalia',
    label: 'Risultato scadente',
    description: 'Lava male, non raffredda abbastanza, temperature sbagliate',
  },
  {
    value: 'caldo',
    label: 'Caldo / odore / perdite',
    description: 'Surriscaldamento, odore di bruciato, vapore anomalo, perdita acqua',
  },
  {
    value: 'acqua',
    label: 'Acqua / Idraulica',
    description: 'Carico, scarico, perdite, calcare, addolcitore, filtri, pressione',
  },
  {
    value: 'sicurezza',
    label: 'Blocco sicurezza / gas',
    description: 'Gas chiuso, interblocco cappa, sportello aperto, sovrappressione',
  },
];

export const TIMINGS = [
  { value: 'avvio', label: "All'avvio" },
  { value: 'ciclo', label: 'Durante ciclo' },
  { value: 'intermittente', label: 'Intermittente' },
  { value: 'post_manutenzione', label: 'Post-manutenzione' },
];

export const HISTORIES = [
  { value: 'primo', label: 'Prima volta' },
  { value: 'recente', label: 'Recente' },
  { value: 'ricorrente', label: 'Ricorrente' },
  { value: 'sconosciuto', label: 'Non so' },
];

export const SYMPTOM_KEYWORDS = {
  blocco: [
    'blocco', 'ferm', 'stop', 'non part', 'spento', 'morto', 'non gira', 'non eroga', 'non scalda', 'non raffredda',
    'non produce',
  ],
  allarme: ['allarme', 'fault', 'errore', 'warning', 'codice', 'display', 'service', 'err', 'lampeggia'],
  anomalia: [
    'scadent', 'risultato', 'lava male', 'sporco', 'calcare', 'incrostaz', 'rumore', 'irregolar', 'ciclo lungo', 'dose',
    'non abbatte',
  ],
  caldo: [
    'cald', 'temperatur', 'bruciato', 'odore', 'surriscald', 'bollente', 'fumo', 'vapore anomal', 'perdita acqua', 'goccia',
  ],
  acqua: [
    'acqua', 'carico', 'scarico', 'livello', 'riempimento', 'pressione acqua', 'rubinetto', 'valvola carico', 'calcare',
    'addolcitor', 'filtro acqua',
  ],
  sicurezza: [
    'gas', 'fuga', 'fiamma', 'interblocco', 'cappa', 'pressostato', 'sovrappressione', 'valvola sicurezza', 'sportello',
    'blocco gas',
  ],
};

export const WHEN_KEYWORDS = {
  avvio: ['avvio', 'start', 'power on', 'riavvio'],
  ciclo: ['ciclo', 'marcia', 'durante produzione', 'a regime'],
  intermittente: ['intermitt', 'random', 'saltuari', 'a tratti'],
  post_manutenzione: ['post manutenzione', 'dopo manutenzione', 'dopo sostituzione', 'dopo intervento'],
};

// "sconosciuto" says nothing about the history, so it finds nothing.
export const PRECEDENTI_KEYWORDS = {
  primo: ['prima volta', 'mai successo'],
  recente: ['recente', 'ultimi giorni', 'ultime settimane'],
  ricorrente: ['ricorrent', 'si ripete', 'storico fault', 'intermitt'],
  sconosciuto: [],
};

// Own properties only: a typed value such as "constructor" finds nothing.
export function keywordsFor(table, value) {
  return Object.hasOwn(table, value ?? '') ? table[value] : [];
}

export const HORECA_EQUIPMENT_TYPES = EQUIPMENT_TYPES.map((type) => type.value);
export const HORECA_MACHINE_TAGS = ['horeca', 'forno', 'lavaggio', 'caffe', 'ghiaccio', 'vapore', 'acqua'];
export const HORECA_COMPONENT_TAGS = ['boiler', 'elettrovalvola', 'pompa', 'lavaggio', 'caffe', 'acqua', 'vapore'];
export const HORECA_BRANDS = [
  'rational', 'winterhalter', 'unox', 'la cimbali', 'electrolux professional', 'zanussi', 'lainox', 'irinox',
  'scotsman', 'hobart', 'meiko', 'comenda', 'dihr', 'la marzocco', 'nuova simonelli', 'faema', 'coldline',
  'hoshizaki', 'manitowoc', 'mareno', 'brita', 'bwt',
];

export function anyTagMatches(tags, words) {
  return asArray(tags).some((tag) => words.some((word) => matchesNormalized(tag, word)));
}

function isHorecaBrand(name) {
  const brand = canonicalBrand(name);
  return brand !== '' && HORECA_BRANDS.some((known) => brand.includes(known) || known.includes(brand));
}

// Whether the food-service knowledge (the domain datasets) applies rather
// than the general vocabulary blocks.
export function isHorecaContext(filters = {}) {
  return HORECA_EQUIPMENT_TYPES.includes(filters.tipo_impianto)
    || anyTagMatches(filters.machine_tags, HORECA_MACHINE_TAGS)
    || anyTagMatches(filters.component_tags, HORECA_COMPONENT_TAGS)
    || (normalizeText(filters.costruttore) !== '' && isHorecaBrand(filters.costruttore));
}

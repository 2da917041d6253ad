// The wording of the reference cards and fault maps in both interface
// languages, drawn in the current language so that a redraw never waits
// for a translation pass. The Italian texts are also rows of the page's
// translation table (exact-texts.js), so a text drawn before a language
// change still reads right until the redraw.
import { languageState } from '../base/language.js';

export const REFERENCE_TEXTS = {
  cardButton: { it: '📋 Scheda', en: '📋 Card' },
  close: { it: 'Chiudi', en: 'Close' },
  doc: { it: 'Doc:', en: 'Doc:' },
  ledDiagnostici: { it: 'LED diagnostici', en: 'Diagnostic LEDs' },
  resetFault: { it: 'Reset fault', en: 'Fault reset' },
  daPannello: { it: 'Da pannello:', en: 'From the panel:' },
  daParametro: { it: 'Da parametro:', en: 'By parameter:' },
  daPlc: { it: 'Da PLC:', en: 'From the PLC:' },
  proceduraRiarmo: { it: 'Procedura di riarmo', en: 'Re-arming procedure' },
  parametriChiave: { it: 'Parametri chiave', en: 'Key parameters' },
  faultFrequenti: { it: 'Fault piu frequenti', en: 'Most frequent faults' },
  erroriFrequenti: { it: 'Errori piu frequenti', en: 'Most frequent errors' },
  connessioniTipiche: { it: 'Connessioni tipiche', en: 'Typical connections' },
  cablaggioTipico: { it: 'Cablaggio tipico', en: 'Typical wiring' },
  coloriM12: { it: 'Codici colore cavi M12', en: 'M12 cable colour codes' },
  tipCampo: { it: 'Tip da campo', en: 'Field tips' },
  proceduraReset: { it: 'Procedura di reset', en: 'Reset procedure' },
  manutenzioneRapida: { it: 'Manutenzione rapida', en: 'Quick maintenance' },
  causeComuni: { it: 'Cause comuni:', en: 'Common causes:' },
  soluzione: { it: 'Soluzione', en: 'Solution' },
  guidedWalk: { it: 'Percorso guidato', en: 'Guided walk' },
  mapButtonTitle: { it: 'Apri la fault map con il percorso guidato', en: 'Open the fault map with its guided walk' },
  cardButtonTitle: { it: 'Apri la scheda del costruttore', en: "Open the manufacturer's card" },
};

// Names of the members of `connessioni_tipiche` and `manutenzione_rapida`
// the shipped cards use; any other member shows its own name.
export const MEMBER_LABELS = {
  alimentazione: { it: 'Alimentazione', en: 'Power supply' },
  acqua: { it: 'Acqua', en: 'Water' },
  scarico: { it: 'Scarico', en: 'Drain' },
  pulizia_automatica: { it: 'Pulizia automatica', en: 'Automatic cleaning' },
  sostituzione_guarnizioni: { it: 'Sostituzione guarnizioni', en: 'Gasket replacement' },
  calcare: { it: 'Calcare', en: 'Scale' },
  vetri_porta: { it: 'Vetri porta', en: 'Door glass' },
  filtri_vasca: { it: 'Filtri vasca', en: 'Tank filters' },
  lavaggio_gruppi: { it: 'Lavaggio gruppi', en: 'Group backflush' },
  condensatore: { it: 'Condensatore', en: 'Condenser' },
};

// The datasets' names in English (DOMAIN_DATASETS carries the Italian).
export const DATASET_LABELS_EN = {
  horeca_water_steam: 'HoReCa — water and steam',
  horeca_cooking_gas: 'HoReCa — cooking',
  horeca_refrigeration: 'HoReCa — refrigeration',
  horeca_washing_drain: 'HoReCa — warewashing drain',
  horeca_air_extraction: 'HoReCa — kitchen extraction',
  horeca_espresso_groups: 'HoReCa — espresso groups',
};

const pick = (row, lang) => (lang === 'it' ? row.it : row.en ?? row.it);

export function referenceText(key, lang = languageState.currentLang) {
  const row = REFERENCE_TEXTS[key];
  return row ? pick(row, lang) : key;
}

// A member name as shown: its label when known, else the name with spaces.
export function memberLabel(name, lang = languageState.currentLang) {
  const row = MEMBER_LABELS[name];
  if (row) return pick(row, lang);
  const spaced = String(name ?? '').replace(/_/g, ' ').trim();
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

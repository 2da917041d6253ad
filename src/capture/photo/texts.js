// What the intake tells the technician, in Italian; the page's translation
// tables give the English. Sentences that carry a value or a list of fixed
// words are built here, the fixed words translated one by one first, so
// that the whole sentence matches a pattern of the tables.
import { localizeLooseText } from '../../frame/i18n.js';

export const INTAKE_TEXTS = Object.freeze({
  defaultWithOcr: 'OCR locale attivo sul dispositivo. Puoi partire da una foto.',
  defaultWithoutOcr: 'Nessuna acquisizione attiva. Puoi partire da una foto.',
  emptyText: 'Manca il testo OCR o JSON strutturato da analizzare.',
  noCoherentFields: 'Bozza generata ma senza campi coerenti da applicare.',
  nothingTicked: 'Seleziona almeno un campo coerente o parziale prima di applicare.',
  applied: 'Contesto tecnico aggiornato dalla bozza strutturata',
  noPhoto: 'Prima acquisisci una foto da elaborare localmente.',
  extracting: 'Estraggo localmente dati dalla foto...',
  loadingOcr: 'Carico il motore OCR locale…',
  recognising: 'Riconoscimento testo…',
  nothingReadWithOcr: 'Nessun testo utile rilevato dalla foto.',
  noBarcodeNoOcr: 'Barcode/QR non rilevato. Per OCR testo serve una libreria locale dedicata.',
  noDetectorNoOcr: 'Questo browser non offre rilevamento barcode locale e non è presente un motore OCR locale.',
  notAnImage: "Il file scelto non è un'immagine: scegli una foto della targhetta o del display.",
  photoReadyNoName: 'Foto pronta. Puoi estrarla localmente.',
  photoTakenNoName: "Foto acquisita. Ora puoi avviare l'estrazione locale e confermare i campi coerenti.",
  barcodeSource: 'barcode/QR locale',
  ocrSource: 'OCR locale',
  // Review output
  noDraft: 'Nessuna bozza strutturata disponibile. Incolla testo OCR o JSON, poi genera la bozza.',
  draftTitle: 'Bozza strutturata',
  normalizedTitle: 'JSON normalizzato',
  noNote: 'Nessuna nota',
  photoCaption: 'Foto acquisita',
  photoAlt: 'Anteprima foto diagnostica',
});

export const STATUS_BADGES = Object.freeze({
  coherent: { text: 'Coerente', tone: 'green' },
  partial: { text: 'Parziale', tone: 'amber' },
  invalid: { text: 'Non coerente', tone: 'red' },
  missing: { text: 'Assente', tone: 'blue' },
});

export const draftReadyText = (count) => `Bozza pronta: ${count} campi coerenti trovati. Verifica e conferma.`;

export const draftSummaryText = ({ coherent, partial, selected }) =>
  `Campi coerenti: ${coherent} · parziali: ${partial} · selezionati: ${selected}`;

export const photoTakenText = (name) => (name
  ? `Foto acquisita: ${name}. Ora puoi avviare l'estrazione locale e confermare i campi coerenti.`
  : INTAKE_TEXTS.photoTakenNoName);

export const photoReadyText = (name) => (name ? `Foto pronta: ${name}. Puoi estrarla localmente.` : INTAKE_TEXTS.photoReadyNoName);

export const recognisingText = (progress) => (typeof progress === 'number' && Number.isFinite(progress)
  ? `${INTAKE_TEXTS.recognising} ${Math.round(Math.min(Math.max(progress, 0), 1) * 100)}%`
  : INTAKE_TEXTS.recognising);

// `labels`: the Italian labels of the fields applied, in field order.
export const appliedFieldsText = (labels) =>
  `Campi applicati alla diagnosi: ${labels.map((label) => localizeLooseText(label)).join(', ')}.`;

// `sources`: the fixed source words and the OCR engine's own name.
export const extractionDoneText = (sources) =>
  `Estrazione locale completata da ${sources.map((source) => localizeLooseText(source)).join(' + ')}. Verifica i campi prima di usarli.`;

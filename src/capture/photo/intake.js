// The extraction intake as the technician drives it: a photo taken, text
// pasted or read from the photo, a draft analysed and reviewed, and the
// ticked fields written into the diagnosis form through the form's own
// operations, so that machine recognition and component pre-filling behave
// exactly as if the technician had typed or tapped.
import { toast } from '../../frame/toast.js';
import { ADVANCED_BOX_ID, CONTEXT_FIELD_IDS, setFieldValue } from '../../engine/intake/fields.js';
import {
  applyMachineComponent, onContestoChange, onMachineInputChange, setSelectedMachine,
} from '../../engine/intake/selection.js';
import { updateTriageContinue } from '../../engine/intake/triage-continue.js';
import { updateModelSuggestions } from '../../engine/intake/suggestions.js';
import { sanitizeLongText } from '../../knowledge/text.js';
import { captureEngines } from '../engines.js';
import { EXTRACTION_FIELD_KEYS, RAW_TEXT_LIMIT, isSelectableStatus } from './fields.js';
import {
  closeExtractionReviewOverlay, isReviewOverlayOpen, openExtractionReviewOverlay, readReviewText,
  renderExtractionReviewOutput, renderExtractionReviewPreview, writeReviewText,
} from './overlay.js';
import { parseStructuredExtractionInput } from './parse.js';
import { countFieldStatuses, defaultFieldSelections, reviewStructuredExtraction } from './review.js';
import {
  INTAKE_TEXTS, appliedFieldsText, draftReadyText, photoReadyText, photoTakenText, recognisingText,
} from './texts.js';
import { updateExtractionIntakeStatus } from '../intake-status.js';
import { extractPhotoText } from './extraction.js';
import { captureState, createEmptyExtractionReviewState } from '../state.js';

export const PHOTO_INPUT_ID = 'ocr-photo-input';

const reviewState = () => captureState.extractionReviewState;

function releasePhotoUrl(url) {
  if (url && typeof URL !== 'undefined' && typeof URL.revokeObjectURL === 'function') URL.revokeObjectURL(url);
}

function clearDraft(state) {
  state.draft = null;
  state.review = null;
  state.selections = {};
}

export function resetExtractionReviewState(releasePhoto = true) {
  if (releasePhoto) releasePhotoUrl(reviewState().photoUrl);
  captureState.extractionReviewState = createEmptyExtractionReviewState();
}

// The part of a new diagnosis that the page shows: no overlay, an empty
// text box, nothing drawn, the default status.
export function resetExtractionReviewPage() {
  closeExtractionReviewOverlay();
  writeReviewText('');
  renderExtractionReviewPreview();
  renderExtractionReviewOutput();
  updateExtractionIntakeStatus();
}

// The text box is what is under analysis, also before it is analysed: what
// the technician typed survives closing and opening the overlay.
export function syncExtractionRawText() {
  reviewState().rawText = readReviewText();
}

export function analyzeExtractionDraft() {
  const state = reviewState();
  state.rawText = sanitizeLongText(readReviewText(), RAW_TEXT_LIMIT);
  if (!state.rawText) {
    clearDraft(state);
    renderExtractionReviewOutput();
    updateExtractionIntakeStatus(INTAKE_TEXTS.emptyText, 'danger');
    return;
  }
  const draft = parseStructuredExtractionInput(state.rawText);
  const review = reviewStructuredExtraction(draft);
  state.draft = draft;
  state.review = review;
  state.selections = defaultFieldSelections(review);
  renderExtractionReviewOutput();
  const { coherent } = countFieldStatuses(review);
  if (coherent > 0) updateExtractionIntakeStatus(draftReadyText(coherent), 'success');
  else updateExtractionIntakeStatus(INTAKE_TEXTS.noCoherentFields, 'warn');
}

// A field the catalogue does not confirm, or one without a value, is never
// applied, whatever a stale tick box says.
export function toggleExtractionFieldSelection(key, ticked) {
  const state = reviewState();
  const field = state.review?.fields.find((candidate) => candidate.key === key);
  if (!field || !isSelectableStatus(field.status)) return;
  state.selections = { ...state.selections, [key]: Boolean(ticked) };
  renderExtractionReviewOutput();
}

// An object arrives from another screen or tool; it is shown as the JSON
// the technician could have pasted.
export function ingestStructuredExtractionDraft(payload) {
  const text = typeof payload === 'string' ? payload : JSON.stringify(payload ?? {}, null, 2);
  reviewState().rawText = text;
  writeReviewText(text);
  openExtractionReviewOverlay();
  analyzeExtractionDraft();
}

export function clearExtractionDraft() {
  const state = reviewState();
  state.rawText = '';
  clearDraft(state);
  writeReviewText('');
  renderExtractionReviewPreview();
  renderExtractionReviewOutput();
  if (state.photoBlob) updateExtractionIntakeStatus(photoReadyText(state.photoName), 'warn');
  else updateExtractionIntakeStatus();
}

// Manufacturer, model and component live in the collapsed box: it opens so
// that the technician sees what was written there.
function showAdvancedFields() {
  const box = typeof document === 'undefined' ? null : document.getElementById(ADVANCED_BOX_ID);
  if (box) box.open = true;
}

export function applyReviewedExtraction() {
  const { review, selections } = reviewState();
  if (!review) return;
  const picked = review.fields.filter((field) => isSelectableStatus(field.status) && selections[field.key]);
  if (!picked.length) {
    updateExtractionIntakeStatus(INTAKE_TEXTS.nothingTicked, 'danger');
    return;
  }
  const byKey = Object.fromEntries(picked.map((field) => [field.key, field]));
  const machine = byKey.machine_code;
  if (machine?.machineId) {
    setSelectedMachine(machine.machineId);
  } else if (machine) {
    setFieldValue(CONTEXT_FIELD_IDS.machine, machine.value);
    onMachineInputChange(true);
  }
  if (byKey.brand) setFieldValue(CONTEXT_FIELD_IDS.costruttore, byKey.brand.value);
  if (byKey.model) setFieldValue(CONTEXT_FIELD_IDS.modello, byKey.model.value);
  if (byKey.fault_code) setFieldValue(CONTEXT_FIELD_IDS.faultCode, byKey.fault_code.value);
  const component = byKey.component;
  if (component?.componentId) applyMachineComponent(component.componentId);
  else if (component) setFieldValue(CONTEXT_FIELD_IDS.componente, component.value);
  if (byKey.brand || byKey.model || component) showAdvancedFields();
  updateModelSuggestions();
  onContestoChange();
  updateTriageContinue();
  closeExtractionReviewOverlay();
  const labels = EXTRACTION_FIELD_KEYS.filter((key) => byKey[key]).map((key) => byKey[key].label);
  updateExtractionIntakeStatus(appliedFieldsText(labels), 'success');
  toast(INTAKE_TEXTS.applied);
}

// Some pickers offer "all files"; a document chosen by mistake must not
// replace the photo already held.
const IMAGE_NAME = /\.(jpe?g|png|gif|webp|bmp|heic|heif|avif|tiff?)$/i;

export function isImageFile(file) {
  const type = String(file?.type ?? '');
  if (type) return type.startsWith('image/');
  return IMAGE_NAME.test(String(file?.name ?? ''));
}

export function handleExtractionPhoto(event) {
  const input = event?.target ?? null;
  const file = input?.files?.[0];
  if (!file) return;
  // The same file may be chosen again after a change of mind.
  if (input && 'value' in input) input.value = '';
  if (!isImageFile(file)) {
    updateExtractionIntakeStatus(INTAKE_TEXTS.notAnImage, 'danger');
    return;
  }
  const state = reviewState();
  releasePhotoUrl(state.photoUrl);
  state.photoName = String(file.name ?? '');
  state.photoUrl = typeof URL !== 'undefined' && typeof URL.createObjectURL === 'function' ? URL.createObjectURL(file) : '';
  state.photoBlob = file;
  clearDraft(state);
  updateExtractionIntakeStatus(photoTakenText(state.photoName), 'warn');
  openExtractionReviewOverlay();
}

// Runs may overlap (nothing stops a second press); only the latest one
// reports its progress, and each one that ends analyses what it read.
let latestRun = 0;

function progressReporter(run) {
  return (event) => {
    if (run !== latestRun) return;
    const phase = event?.phase;
    if (phase === 'loading') updateExtractionIntakeStatus(INTAKE_TEXTS.loadingOcr, 'warn');
    else if (phase === 'recognizing') updateExtractionIntakeStatus(recognisingText(event?.progress), 'warn');
  };
}

export async function runLocalPhotoExtraction() {
  const photo = reviewState().photoBlob;
  if (!photo) {
    updateExtractionIntakeStatus(INTAKE_TEXTS.noPhoto, 'danger');
    return;
  }
  latestRun += 1;
  const run = latestRun;
  updateExtractionIntakeStatus(INTAKE_TEXTS.extracting, 'warn');
  const { text, message } = await extractPhotoText(photo, captureEngines(), { onProgress: progressReporter(run) });
  // A new diagnosis started meanwhile: the photo is gone with it.
  if (reviewState().photoBlob !== photo) return;
  if (!text) {
    updateExtractionIntakeStatus(message, 'danger');
    if (!isReviewOverlayOpen()) openExtractionReviewOverlay();
    return;
  }
  reviewState().rawText = text;
  openExtractionReviewOverlay();
  writeReviewText(text);
  analyzeExtractionDraft();
  updateExtractionIntakeStatus(message, 'success');
}

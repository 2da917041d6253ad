// The review overlay on the page: showing and hiding it, its text box, and
// drawing the photo preview and the review output from the review state.
import { closeLayer, openLayer } from '../../frame/keyboard.js';
import { FIELD_CHECKBOX_PREFIX, extractionOutputHtml, extractionPreviewHtml, selectedFieldCount } from './render.js';
import { captureState } from '../state.js';

export const REVIEW_OVERLAY_ID = 'ocr-review-overlay';
export const REVIEW_TEXT_ID = 'ocr-review-text';
export const REVIEW_PREVIEW_ID = 'ocr-review-preview';
export const REVIEW_OUTPUT_ID = 'ocr-review-output';
export const REVIEW_APPLY_ID = 'ocr-review-apply';

const element = (id) => (typeof document === 'undefined' ? null : document.getElementById(id));

export function readReviewText() {
  return element(REVIEW_TEXT_ID)?.value ?? '';
}

export function writeReviewText(text) {
  const box = element(REVIEW_TEXT_ID);
  if (box && box.value !== text) box.value = text;
}

export function isReviewOverlayOpen() {
  return Boolean(element(REVIEW_OVERLAY_ID)?.classList.contains('show'));
}

export function renderExtractionReviewPreview() {
  const preview = element(REVIEW_PREVIEW_ID);
  if (!preview) return;
  const { photoUrl, photoName } = captureState.extractionReviewState;
  const html = extractionPreviewHtml(photoUrl, photoName);
  if (preview.innerHTML !== html) preview.innerHTML = html;
  preview.hidden = !html;
}

// A tick box redrawn under the keyboard focus gets the focus back, so that
// Space can tick one field after another.
export function renderExtractionReviewOutput() {
  const output = element(REVIEW_OUTPUT_ID);
  const { review, selections } = captureState.extractionReviewState;
  if (output) {
    const focusedKey = output.contains(document.activeElement) ? document.activeElement.dataset?.fieldKey : undefined;
    output.innerHTML = extractionOutputHtml(review, selections);
    if (focusedKey) element(`${FIELD_CHECKBOX_PREFIX}${focusedKey}`)?.focus();
  }
  const apply = element(REVIEW_APPLY_ID);
  if (apply) apply.disabled = !review || selectedFieldCount(review, selections) === 0;
}

// Opened again while already open (a photo extraction ending), the overlay
// keeps the opener it had, so that closing still returns there.
export function openExtractionReviewOverlay() {
  const overlay = element(REVIEW_OVERLAY_ID);
  if (!overlay) return;
  const wasOpen = overlay.classList.contains('show');
  overlay.classList.add('show');
  const { rawText } = captureState.extractionReviewState;
  if (readReviewText() !== rawText) writeReviewText(rawText);
  renderExtractionReviewPreview();
  renderExtractionReviewOutput();
  if (!wasOpen) openLayer(overlay, closeExtractionReviewOverlay, element(REVIEW_TEXT_ID));
}

// Only hides: text, draft, ticks and photo wait for the next opening.
export function closeExtractionReviewOverlay() {
  const overlay = element(REVIEW_OVERLAY_ID);
  if (!overlay) return;
  overlay.classList.remove('show');
  closeLayer(overlay);
}

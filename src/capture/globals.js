// The capture names that inline handlers and other scripts reach on the
// page's global object.
import { captureEngines, useCaptureEngines } from './engines.js';
import {
  EXTRACTION_FIELD_LABELS, PHOTO_EXTRACTION_SCHEMA_VERSION,
} from './photo/fields.js';
import {
  analyzeExtractionDraft, applyReviewedExtraction, clearExtractionDraft, handleExtractionPhoto,
  ingestStructuredExtractionDraft, resetExtractionReviewState, runLocalPhotoExtraction, syncExtractionRawText,
  toggleExtractionFieldSelection,
} from './photo/intake.js';
import {
  closeExtractionReviewOverlay, openExtractionReviewOverlay, renderExtractionReviewOutput,
  renderExtractionReviewPreview,
} from './photo/overlay.js';
import { parseStructuredExtractionInput, resolveExtractionSourceType } from './photo/parse.js';
import { reviewExtractionField, reviewStructuredExtraction } from './photo/review.js';
import { getDefaultExtractionIntakeStatus, updateExtractionIntakeStatus } from './intake-status.js';
import { onIntakeTabKeydown, switchIntakeTab } from './intake-tabs.js';
import { getLocalTesseractWorker, LOCAL_TESSERACT_BASE_PATH, LOCAL_TESSERACT_LANGS } from './photo/local-ocr.js';
import { onScanSuccess, startScanner, stopScanner } from './scanner/scanner.js';

// By name, the engines the intake itself uses at the time of the call.
const detectCodesFromPhoto = (image) => captureEngines().detectCodesFromPhoto(image);
const runOptionalLocalOcr = (image, options) => captureEngines().runOptionalLocalOcr(image, options);
const isLocalOcrAvailable = () => captureEngines().isLocalOcrAvailable();

export const CAPTURE_FUNCTIONS = {
  switchIntakeTab,
  onIntakeTabKeydown,
  handleExtractionPhoto,
  runLocalPhotoExtraction,
  analyzeExtractionDraft,
  ingestStructuredExtractionDraft,
  applyReviewedExtraction,
  toggleExtractionFieldSelection,
  clearExtractionDraft,
  openExtractionReviewOverlay,
  closeExtractionReviewOverlay,
  syncExtractionRawText,
  resetExtractionReviewState,
  updateExtractionIntakeStatus,
  getDefaultExtractionIntakeStatus,
  renderExtractionReviewOutput,
  renderExtractionReviewPreview,
  parseStructuredExtractionInput,
  resolveExtractionSourceType,
  reviewStructuredExtraction,
  reviewExtractionField,
  detectCodesFromPhoto,
  runOptionalLocalOcr,
  getLocalTesseractWorker,
  isLocalOcrAvailable,
  startScanner,
  stopScanner,
  onScanSuccess,
  useCaptureEngines,
};

export const CAPTURE_CONSTANTS = {
  EXTRACTION_FIELD_LABELS,
  PHOTO_EXTRACTION_SCHEMA_VERSION,
  LOCAL_TESSERACT_LANGS,
  LOCAL_TESSERACT_BASE_PATH,
};

// The photo under review belongs to the diagnosis in progress: a new one
// lets it go, with its preview and the review overlay.
import { onDiagnosis } from '../engine/hooks.js';
import { resetExtractionReviewPage, resetExtractionReviewState } from './photo/intake.js';

export function wireCapture() {
  onDiagnosis('reset', () => resetExtractionReviewState(true));
  onDiagnosis('reset-drawn', resetExtractionReviewPage);
  // Capture joins after start-up has reset the form without it: its part
  // of the form is drawn fresh now. No photo can have been taken yet.
  resetExtractionReviewPage();
}

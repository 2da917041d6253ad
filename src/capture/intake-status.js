// The intake's status line, under the photo button. The review overlay
// covers that line while it is open, so the overlay repeats it: whatever
// the technician did last is said where they are looking.
import { captureEngines } from './engines.js';
import { INTAKE_TEXTS } from './photo/texts.js';

export const INTAKE_STATUS_ID = 'ocr-intake-status';
export const REVIEW_STATUS_ID = 'ocr-review-status';
export const STATUS_TONES = Object.freeze(['neutral', 'success', 'warn', 'danger']);

export function getDefaultExtractionIntakeStatus() {
  let available = false;
  try {
    available = Boolean(captureEngines().isLocalOcrAvailable());
  } catch {
    available = false;
  }
  return available ? INTAKE_TEXTS.defaultWithOcr : INTAKE_TEXTS.defaultWithoutOcr;
}

export function updateExtractionIntakeStatus(message = '', tone = 'neutral') {
  const text = String(message ?? '').trim() || getDefaultExtractionIntakeStatus();
  const shownTone = STATUS_TONES.includes(tone) ? tone : 'neutral';
  if (typeof document === 'undefined') return;
  for (const id of [INTAKE_STATUS_ID, REVIEW_STATUS_ID]) {
    const line = document.getElementById(id);
    if (!line) continue;
    if (line.textContent !== text) line.textContent = text;
    line.dataset.tone = shownTone;
  }
}

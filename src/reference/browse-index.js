// Placeholder until the browse index lands: builds and draws `indexData`.
import { referenceState } from './state.js';

export async function buildIndex() {}

// The index is built from the current language's files: a language change
// drops it so that the next visit (or the redraw of a visible index)
// builds it again.
export function clearBrowseIndex() {
  referenceState.indexData = null;
}

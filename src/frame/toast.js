// The one-line notice at the bottom of the window, in the interface
// language from its first frame.
import { localizeLooseText } from './i18n.js';

export const TOAST_DURATION_MS = 2500;

// Each call schedules its own removal and none is cancelled, so a notice
// shown shortly after another disappears when the first one's time is up.
export function toast(msg) {
  const el = document.getElementById('toast');
  if (!el) return;
  el.textContent = localizeLooseText(String(msg ?? ''));
  el.classList.add('show');
  setTimeout(() => el.classList.remove('show'), TOAST_DURATION_MS);
}

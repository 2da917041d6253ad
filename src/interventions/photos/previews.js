// Photos are shown through object URLs of their stored images. Each URL
// holds the image in memory until it is released, so the closing grid and
// the detail release theirs when they are redrawn and when the technician
// leaves for a screen that shows no photos.
import { getPhoto } from './store.js';
import { interventionsState } from '../state.js';

export const PHOTO_GRID_ID = 'photo-grid';

const DRAW_COUNTERS = { grid: 'gridDraw', detail: 'detailDraw' };

function revokeAll(urls) {
  for (const url of urls) URL.revokeObjectURL(url);
}

// A new draw of `kind`; the number tells later whether it is still the
// latest one when its images have been read.
export function beginPreviewDraw(kind) {
  const previews = interventionsState.photoPreviews;
  previews[DRAW_COUNTERS[kind]] += 1;
  return previews[DRAW_COUNTERS[kind]];
}

export function isLatestPreviewDraw(kind, draw) {
  return interventionsState.photoPreviews[DRAW_COUNTERS[kind]] === draw;
}

// The images of the ids that are in the store, in order; ids without an
// image are left out.
export async function loadPreviews(ids) {
  const shown = [];
  for (const id of ids) {
    if (typeof id !== 'string' || !id) continue;
    const blob = await getPhoto(id);
    if (blob) shown.push({ id, url: URL.createObjectURL(blob) });
  }
  return shown;
}

export function dropPreviews(shown) {
  revokeAll(shown.map((item) => item.url));
}

// The new URLs take the place of those shown before, which are released.
export function replacePreviews(kind, shown) {
  const previews = interventionsState.photoPreviews;
  revokeAll(previews[kind]);
  previews[kind] = shown.map((item) => item.url);
}

// Leaving the closing form and the detail: every URL goes, and draws still
// reading images are told they are no longer wanted. The closing grid also
// drops its thumbnails, so that the next diagnosis never shows, even for a
// moment, the dead images of the previous one; it is drawn again whenever
// the form is entered, as is the detail.
export function releasePhotoPreviews() {
  const previews = interventionsState.photoPreviews;
  for (const kind of Object.keys(DRAW_COUNTERS)) {
    beginPreviewDraw(kind);
    revokeAll(previews[kind]);
    previews[kind] = [];
  }
  if (typeof document === 'undefined') return;
  for (const thumb of document.querySelectorAll(`#${PHOTO_GRID_ID} .photo-thumb`)) thumb.remove();
}

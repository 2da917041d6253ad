// The detail screen of one intervention and its deletion.
import { closeLayer, openLayer } from '../frame/keyboard.js';
import { navigateTo } from '../frame/navigation.js';
import { toast } from '../frame/toast.js';
import { HISTORY_TEXTS } from './intervention-texts.js';
import { interventoDetailHtml } from './intervento-detail-html.js';
import {
  beginPreviewDraw, dropPreviews, isLatestPreviewDraw, loadPreviews, replacePreviews,
} from './photo-previews.js';
import { deletePhotos } from './photo-store.js';
import { listOf } from './record-labels.js';
import { interventionsState } from './state.js';
import { getInterventi, saveInterventi } from './store.js';

export const DELETE_OVERLAY_ID = 'delete-overlay';

// Ids reach here from data attributes as text; stored ids are numbers.
const sameId = (a, b) => a !== null && a !== undefined && b !== null && b !== undefined && String(a) === String(b);

export function findIntervento(list, id) {
  return list.find((record) => record && typeof record === 'object' && sameId(record.id, id)) ?? null;
}

// Draws the record, photos included, then shows the screen. A second call
// before the photos of the first are read wins; an unknown id does nothing.
export async function viewIntervento(id) {
  const record = findIntervento(getInterventi(), id);
  if (!record) return;
  interventionsState.viewingInterventoId = record.id;
  const draw = beginPreviewDraw('detail');
  const photos = await loadPreviews(listOf(record.foto));
  const content = document.getElementById('dettaglio-content');
  if (!content || !isLatestPreviewDraw('detail', draw)) {
    dropPreviews(photos);
    return;
  }
  content.innerHTML = interventoDetailHtml(record, photos);
  replacePreviews('detail', photos);
  navigateTo('s6');
}

function deleteOverlay() {
  return document.getElementById(DELETE_OVERLAY_ID);
}

// The question takes the focus on its safe answer, "Annulla"; Escape closes
// it and the focus goes back to the delete button.
export function openDeleteOverlay() {
  const overlay = deleteOverlay();
  if (!overlay) return;
  overlay.classList.add('show');
  openLayer(overlay, closeDeleteOverlay, overlay.querySelector('.btn-secondary'));
}

export function closeDeleteOverlay() {
  const overlay = deleteOverlay();
  overlay?.classList.remove('show');
  closeLayer(overlay);
}

// The photos go in the background; the anonymous case derived from the
// record stays in its queue.
export function eliminaIntervento() {
  const id = interventionsState.viewingInterventoId;
  if (id === null || id === undefined) return;
  const list = getInterventi();
  const removed = list.filter((record) => record && typeof record === 'object' && sameId(record.id, id));
  deletePhotos(removed.flatMap((record) => listOf(record.foto)));
  saveInterventi(list.filter((record) => !removed.includes(record)));
  interventionsState.viewingInterventoId = null;
  closeDeleteOverlay();
  toast(HISTORY_TEXTS.deleted);
  navigateTo('s5');
}

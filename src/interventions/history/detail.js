// The detail screen of one intervention and its deletion.
import { closeLayer, openLayer } from '../../frame/keyboard.js';
import { navigateTo } from '../../frame/navigation.js';
import { toast } from '../../frame/toast.js';
import { HISTORY_TEXTS } from '../intervention-texts.js';
import { interventoDetailHtml } from './detail-html.js';
import {
  beginPreviewDraw, dropPreviews, isLatestPreviewDraw, loadPreviews, replacePreviews,
} from '../photos/previews.js';
import { deletePhotos } from '../photos/store.js';
import { listOf } from '../store/labels.js';
import { interventionsState } from '../state.js';
import { getInterventi, saveInterventi } from '../store/store.js';

export const DELETE_OVERLAY_ID = 'delete-overlay';

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// Ids reach here from data attributes as text; stored ids are numbers. A
// record whose id is that very number comes first, so that a record whose
// id only reads the same (a text "123" beside the number 123, left by an
// older import) is never taken for it.
export function findIntervento(list, id) {
  if (id === null || id === undefined) return null;
  const records = list.filter(isRecord);
  const text = String(id);
  return records.find((record) => record.id === id)
    ?? records.find((record) => typeof record.id === 'number' && String(record.id) === text)
    ?? records.find((record) => record.id !== null && record.id !== undefined && String(record.id) === text)
    ?? null;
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

// Only the record shown goes (its id exactly as stored), and only the
// photos no other record lists: a photo id shared with another record (an
// older import could leave one) stays with that record. The list is saved
// first, so a refused save deletes no photo; the photos go in the
// background. The anonymous case derived from the record stays in its
// queue.
export function eliminaIntervento() {
  const id = interventionsState.viewingInterventoId;
  if (id === null || id === undefined) return;
  const list = getInterventi();
  const removed = list.find((record) => isRecord(record) && record.id === id);
  const kept = list.filter((record) => record !== removed);
  saveInterventi(kept);
  if (removed) {
    const stillListed = new Set(kept.filter(isRecord).flatMap((record) => listOf(record.foto)));
    deletePhotos(listOf(removed.foto).filter((photo) => !stillListed.has(photo)));
  }
  interventionsState.viewingInterventoId = null;
  closeDeleteOverlay();
  toast(HISTORY_TEXTS.deleted);
  navigateTo('s5');
}

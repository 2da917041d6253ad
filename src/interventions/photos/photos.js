// The photos of the closing form. Each one is compressed and written to the
// photo store as soon as it is chosen; the draft only keeps its id.
import { escapeHtml } from '../../frame/escape.js';
import { toast } from '../../frame/toast.js';
import { CLOSING_TEXTS } from '../intervention-texts.js';
import { compressImageFile, formatPhotoSizeMb, PHOTO_MAX_FILE_SIZE } from './compress.js';
import {
  beginPreviewDraw, dropPreviews, isLatestPreviewDraw, loadPreviews, PHOTO_GRID_ID, replacePreviews,
} from './previews.js';
import { createPhotoId, deletePhotos, isPhotoStoreFull, savePhoto } from './store.js';
import { interventionsState } from '../state.js';

export { PHOTO_GRID_ID, releasePhotoPreviews } from './previews.js';

export const PHOTO_INPUT_ID = 'photo-input';

function draftPhotos(draft = interventionsState.chiusuraData) {
  if (!Array.isArray(draft.foto)) draft.foto = [];
  return draft.foto;
}

// The add tile is part of the page and stays the grid's last child; only
// the thumbnails before it are drawn here.
function thumbnailHtml({ id, url }) {
  return `<button type="button" class="photo-thumb" data-photo-id="${escapeHtml(id)}"`
    + ' onclick="removePhoto(this.dataset.photoId)" aria-label="Rimuovi">'
    + `<img src="${escapeHtml(url)}" alt=""></button>`;
}

export async function renderPhotoGrid() {
  if (typeof document === 'undefined') return;
  const draw = beginPreviewDraw('grid');
  const shown = await loadPreviews([...draftPhotos()]);
  const grid = document.getElementById(PHOTO_GRID_ID);
  if (!grid || !isLatestPreviewDraw('grid', draw)) {
    dropPreviews(shown);
    return;
  }
  for (const thumb of grid.querySelectorAll('.photo-thumb')) thumb.remove();
  const tile = grid.querySelector('.photo-add');
  const markup = shown.map(thumbnailHtml).join('');
  if (tile) tile.insertAdjacentHTML('beforebegin', markup);
  else grid.insertAdjacentHTML('beforeend', markup);
  replacePreviews('grid', shown);
}

// Files one after the other, in the order chosen. A full store stops the
// rest: every further file would fail the same way.
export async function addPhotos(files) {
  const draft = interventionsState.chiusuraData;
  for (const file of Array.from(files ?? [])) {
    if (file.size > PHOTO_MAX_FILE_SIZE) {
      toast(CLOSING_TEXTS.photoTooLarge(formatPhotoSizeMb(file.size)));
      continue;
    }
    try {
      const jpeg = await compressImageFile(file);
      const id = createPhotoId();
      await savePhoto(id, jpeg);
      draftPhotos(draft).push(id);
    } catch (err) {
      if (isPhotoStoreFull(err)) {
        toast(CLOSING_TEXTS.storageFull);
        break;
      }
      toast(CLOSING_TEXTS.photoSaveError(err?.message || CLOSING_TEXTS.unknownError));
    }
  }
  await renderPhotoGrid();
}

// The picker of the add tile. Its selection is cleared afterwards so that
// choosing the same file again is seen as a change.
export async function onPhotoPick(input) {
  const files = Array.from(input?.files ?? []);
  try {
    await addPhotos(files);
  } finally {
    if (input) input.value = '';
  }
}

export function removePhoto(id) {
  const photos = draftPhotos();
  const index = photos.indexOf(id);
  if (index === -1) return;
  photos.splice(index, 1);
  deletePhotos([id]);
  renderPhotoGrid();
}

// The closing form, history, detail and backup names the page's inline
// handlers and the other screens reach on the global object.
import { esportaBackup, importaBackup } from '../store/backup.js';
import {
  addRicambio, growToFit, removeRicambio, renderChiusuraDraft, renderRicambi, selectDurata,
} from './form.js';
import { chiudiConCausa, chiudiSenzaCausa, selectCausa } from './from-results.js';
import { prefillChiusuraCausa, prefillChiusuraContext } from './prefill.js';
import { renderStorico, updateStats } from '../history/history.js';
import {
  closeDeleteOverlay, eliminaIntervento, openDeleteOverlay, viewIntervento,
} from '../history/detail.js';
import {
  compressImageFile, PHOTO_JPEG_QUALITY, PHOTO_MAX_FILE_SIZE, PHOTO_MAX_HEIGHT, PHOTO_MAX_WIDTH,
} from '../photos/compress.js';
import {
  addPhotos, onPhotoPick, releasePhotoPreviews, removePhoto, renderPhotoGrid,
} from '../photos/photos.js';
import { salvaIntervento } from './save-intervento.js';

export const CLOSING_FUNCTIONS = {
  selectCausa,
  chiudiConCausa,
  chiudiSenzaCausa,
  prefillChiusuraContext,
  prefillChiusuraCausa,
  renderChiusuraDraft,
  addRicambio,
  growToFit,
  removeRicambio,
  renderRicambi,
  selectDurata,
  compressImageFile,
  addPhotos,
  onPhotoPick,
  renderPhotoGrid,
  removePhoto,
  releasePhotoPreviews,
  salvaIntervento,
  updateStats,
  renderStorico,
  viewIntervento,
  openDeleteOverlay,
  closeDeleteOverlay,
  eliminaIntervento,
  esportaBackup,
  importaBackup,
};

export const CLOSING_CONSTANTS = {
  PHOTO_MAX_WIDTH,
  PHOTO_MAX_HEIGHT,
  PHOTO_JPEG_QUALITY,
  PHOTO_MAX_FILE_SIZE,
};

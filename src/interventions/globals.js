// Every interventions name other scripts reach on the page's global object:
// photos and the stored list, and what the timer, the closing form and
// history, the field tools and case sharing list in their own files.
import { ANONYMOUS_CASE_CONSTANTS, ANONYMOUS_CASE_FUNCTIONS } from './anonymous-case/globals.js';
import { CLOSING_CONSTANTS, CLOSING_FUNCTIONS } from './closing/globals.js';
import {
  createPhotoId, deletePhotos, getPhoto, isPhotoStoreFull, openDB, savePhoto,
} from './photos/store.js';
import {
  DURATA_MAP, getInterventi, saveInterventi, STORAGE_KEYS,
} from './store/store.js';
import { TIMER_CONSTANTS, TIMER_FUNCTIONS } from './timer/globals.js';
import { TOOLS_CONSTANTS, TOOLS_FUNCTIONS } from './tools/globals.js';

export const INTERVENTIONS_FUNCTIONS = {
  openDB,
  savePhoto,
  getPhoto,
  deletePhotos,
  createPhotoId,
  isPhotoStoreFull,
  getInterventi,
  saveInterventi,
  ...TIMER_FUNCTIONS,
  ...CLOSING_FUNCTIONS,
  ...ANONYMOUS_CASE_FUNCTIONS,
  ...TOOLS_FUNCTIONS,
};

export const INTERVENTIONS_CONSTANTS = {
  ...TIMER_CONSTANTS,
  ...CLOSING_CONSTANTS,
  ...ANONYMOUS_CASE_CONSTANTS,
  ...TOOLS_CONSTANTS,
  DURATA_MAP,
  STORAGE_KEYS,
};

// Opening the photo database, apart from the rest of the photo store so
// that the page's first script can start it before the main bundle has
// arrived: the web engine takes a while to answer, and the answer is then
// ready by the time start-up asks. `openDB` takes that opening over
// instead of starting another.
import { STORAGE_KEYS } from '../store/storage-keys.js';

export const PHOTO_DB_NAME = STORAGE_KEYS.photoDb;
export const PHOTO_DB_VERSION = 1;
export const PHOTO_STORE = 'photos';

// The two scripts are bundled apart: the opening is handed over through a
// registered symbol on the global object.
const HANDOFF = Symbol.for('kalvira.early-photo-db');

export function requestOpen() {
  return new Promise((resolve, reject) => {
    const request = globalThis.indexedDB.open(PHOTO_DB_NAME, PHOTO_DB_VERSION);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(PHOTO_STORE)) db.createObjectStore(PHOTO_STORE, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export function startEarlyOpen() {
  const opening = requestOpen();
  opening.catch(() => {}); // a failure is met by openDB, which takes it over
  globalThis[HANDOFF] = opening;
}

// The opening the first script started, once; null when there is none.
export function takeEarlyOpen() {
  const opening = globalThis[HANDOFF] ?? null;
  delete globalThis[HANDOFF];
  return opening;
}

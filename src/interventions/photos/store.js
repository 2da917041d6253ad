// Photos live in IndexedDB, apart from the intervention list, which only
// holds their ids: images are far too large for Web Storage.
import { interventionsState } from '../state.js';
import { PHOTO_STORE, requestOpen, takeEarlyOpen } from './db-open.js';

export { PHOTO_DB_NAME, PHOTO_DB_VERSION, PHOTO_STORE } from './db-open.js';

const ID_ALPHABET = '0123456789abcdefghijklmnopqrstuvwxyz';
const ID_SUFFIX_LENGTH = 6;

export function createPhotoId() {
  let suffix = '';
  for (let i = 0; i < ID_SUFFIX_LENGTH; i += 1) suffix += ID_ALPHABET[Math.floor(Math.random() * ID_ALPHABET.length)];
  return `photo_${Date.now()}_${suffix}`;
}

// One connection for the life of the page. If the browser closes it under
// us (storage cleared, disk trouble) the next photo operation reopens it.
export async function openDB() {
  if (interventionsState.db) return interventionsState.db;
  if (!interventionsState.dbOpening) {
    interventionsState.dbOpening = (takeEarlyOpen() ?? requestOpen())
      .then((db) => {
        db.onclose = () => {
          if (interventionsState.db === db) interventionsState.db = null;
        };
        db.onversionchange = () => {
          db.close();
          if (interventionsState.db === db) interventionsState.db = null;
        };
        interventionsState.db = db;
        return db;
      })
      .finally(() => {
        interventionsState.dbOpening = null;
      });
  }
  return interventionsState.dbOpening;
}

// The store is full when the browser refuses the write for quota; the
// closing form says so differently from any other failure.
export function isPhotoStoreFull(error) {
  return error?.name === 'QuotaExceededError';
}

function transactionDone(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new DOMException('Photo transaction aborted', 'AbortError'));
  });
}

// Replaces any photo with the same id. Resolves once the write has
// committed; rejects with the browser's DOMException as it is, so that
// `isPhotoStoreFull` can tell a full store from other failures.
export async function savePhoto(id, blob) {
  const db = await openDB();
  const tx = db.transaction(PHOTO_STORE, 'readwrite');
  const done = transactionDone(tx);
  try {
    tx.objectStore(PHOTO_STORE).put({ id, blob, ts: Date.now() });
  } catch (err) {
    done.catch(() => {});
    tx.abort();
    throw err;
  }
  return done;
}

// The image, or null when there is none under that id. A photo that cannot
// be read is treated like a missing one: screens skip it.
export async function getPhoto(id) {
  try {
    const db = await openDB();
    const record = await new Promise((resolve, reject) => {
      const request = db.transaction(PHOTO_STORE, 'readonly').objectStore(PHOTO_STORE).get(id);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    return record?.blob ?? null;
  } catch (err) {
    console.warn('Photo read failed', id, err);
    return null;
  }
}

// Runs in the background: callers do not wait, and a failure only leaves
// an unreferenced image behind. Ids that are not stored are no error.
export async function deletePhotos(ids) {
  const list = Array.isArray(ids) ? ids.filter((id) => typeof id === 'string' && id) : [];
  if (!list.length) return;
  try {
    const db = await openDB();
    const tx = db.transaction(PHOTO_STORE, 'readwrite');
    const done = transactionDone(tx);
    const store = tx.objectStore(PHOTO_STORE);
    for (const id of list) store.delete(id);
    await done;
  } catch (err) {
    console.warn('Photo delete failed', err);
  }
}

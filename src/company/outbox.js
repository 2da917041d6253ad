// The delivery queue on the device: one record per note, voice note or
// photo, kept after delivery. Item ids are also the delivery ids the relay
// sees, so a resend after a lost answer is recognised there.
import { STORAGE_KEYS } from '../interventions/store/storage-keys.js';
import { openDatabase, withStore } from './idb.js';

export const OUTBOX_STORE = 'coda';
export const WAITING = 'in_attesa';
export const DELIVERED = 'inviato';

const openOutbox = () => openDatabase(STORAGE_KEYS.aziendaOutbox, 1, (db) => {
  if (!db.objectStoreNames.contains(OUTBOX_STORE)) db.createObjectStore(OUTBOX_STORE, { keyPath: 'item_id' });
});

export function addItem(item) {
  return withStore(openOutbox, OUTBOX_STORE, 'readwrite', (store) => store.add(item));
}

export function putItem(item) {
  return withStore(openOutbox, OUTBOX_STORE, 'readwrite', (store) => store.put(item));
}

// Oldest first, by creation time as text (ISO 8601 sorts as it reads).
export function sortByCreation(items) {
  return [...items].sort((a, b) => (a.creato_il < b.creato_il ? -1 : a.creato_il > b.creato_il ? 1 : 0));
}

export async function listItems() {
  return sortByCreation(await withStore(openOutbox, OUTBOX_STORE, 'readonly', (store) => store.getAll()));
}

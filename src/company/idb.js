// Small promise wrappers over IndexedDB. Each operation opens its database
// and closes it afterwards, so that no connection is held between uses and
// another tab's upgrade is never blocked.
export function openDatabase(name, version, upgrade) {
  return new Promise((resolve, reject) => {
    if (!globalThis.indexedDB) {
      reject(new Error('archivio_non_disponibile'));
      return;
    }
    const request = indexedDB.open(name, version);
    request.onupgradeneeded = () => upgrade(request.result);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('archivio_bloccato'));
  });
}

function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function committed(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('transazione_annullata'));
  });
}

// `body(store)` issues requests on the one store of the transaction and
// returns a request (or a promise) whose result becomes the result, once
// the transaction has committed.
export async function withStore(open, storeName, mode, body) {
  const db = await open();
  try {
    const tx = db.transaction(storeName, mode);
    const finished = committed(tx);
    const request = body(tx.objectStore(storeName));
    const result = request instanceof IDBRequest ? done(request) : Promise.resolve(request);
    const [value] = await Promise.all([result, finished]);
    return value;
  } finally {
    db.close();
  }
}

// Placeholder until the photo store lands: opens the IndexedDB photo database.
export async function openDB() {}

// Reads started by the page's first script, before the main bundle has
// arrived, handed over to the knowledge-base reader by address. The two
// scripts are bundled apart, so the hand-over goes through a registered
// symbol on the global object rather than a shared module. Each read is
// taken once (a response body can be read only once); whatever nobody took
// is dropped when start-up ends.
const HANDOFF = Symbol.for('kalvira.early-reads');

export function startEarlyReads(urls, fetchImpl = globalThis.fetch) {
  const reads = new Map();
  for (const url of urls) {
    const read = fetchImpl(url);
    read.catch(() => {}); // a failure is met by whoever takes the read
    reads.set(url, read);
  }
  globalThis[HANDOFF] = reads;
}

// The response promise of an early read of `url`, or null.
export function takeEarlyRead(url) {
  const reads = globalThis[HANDOFF];
  const read = reads?.get(url) ?? null;
  if (read) reads.delete(url);
  return read;
}

export function dropEarlyReads() {
  delete globalThis[HANDOFF];
}

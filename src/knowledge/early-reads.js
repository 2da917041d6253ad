// Reads started by the page's first script, before the main bundle has
// arrived, handed over to the knowledge-base reader by address. The two
// scripts are bundled apart, so the hand-over goes through a registered
// symbol on the global object rather than a shared module. Each read is
// taken once (a response body can be read only once); whatever nobody took
// is cancelled when start-up ends, so that it stops taking its share of the
// asset pipe.
const HANDOFF = Symbol.for('kalvira.early-reads');

// Each read is `{ url, lang }`: `lang` is the language its file belongs to,
// which the first script can only guess (see keepEarlyReadsFor), or null
// for a file that is the same in every language. Reads started again join
// those still under way; an address already being read is not read twice.
export function startEarlyReads(list, fetchImpl = globalThis.fetch) {
  const reads = globalThis[HANDOFF] ?? new Map();
  for (const { url, lang = null } of list) {
    if (reads.has(url)) continue;
    const controller = new AbortController();
    const read = fetchImpl(url, { signal: controller.signal });
    read.catch(() => {}); // a failure is met by whoever takes the read
    reads.set(url, { read, lang, controller });
  }
  globalThis[HANDOFF] = reads;
}

// The response promise of an early read of `url`, or null.
export function takeEarlyRead(url) {
  const reads = globalThis[HANDOFF];
  const entry = reads?.get(url) ?? null;
  if (!entry) return null;
  reads.delete(url);
  return entry.read;
}

function cancelReads(reads, unwanted) {
  for (const [url, entry] of reads) {
    if (!unwanted(entry)) continue;
    entry.controller.abort();
    reads.delete(url);
  }
}

export function dropEarlyReads() {
  const reads = globalThis[HANDOFF];
  delete globalThis[HANDOFF];
  if (reads) cancelReads(reads, () => true);
}

// Start-up settles on `lang`: files of another language would only slow
// down the ones it needs, so their reads are cancelled.
export function keepEarlyReadsFor(lang) {
  const reads = globalThis[HANDOFF];
  if (reads) cancelReads(reads, (entry) => entry.lang !== null && entry.lang !== lang);
}

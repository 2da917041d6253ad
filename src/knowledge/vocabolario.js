// Reads knowledge-base files through the cache. Every reader (engine,
// reference cards, browse, fault maps, assistant) goes through here, so a
// file is fetched and parsed once per language.
import { getLangPath } from '../base/language.js';
import { resolveAppAssetUrl } from '../base/urls.js';
import { takeEarlyRead } from './early-reads.js';
import { knowledgeState } from './state.js';

// A read the page's first script already started is taken over.
async function readJson(path, fetchImpl) {
  const url = resolveAppAssetUrl(path);
  const response = await (takeEarlyRead(url) ?? fetchImpl(url));
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response.json();
}

// Reads already under way, by localized path: a second caller waits for the
// same read instead of starting another.
const pending = new Map();

// The file of the current language; when that is missing or unreadable,
// the file as written (Italian, or English for the domain datasets) stands
// in under the same key until the language changes. Null when both fail,
// and nothing is cached so a later call tries again.
export function fetchVocabolario(path, { fetchImpl = globalThis.fetch, lang } = {}) {
  const key = getLangPath(path, lang);
  const cache = knowledgeState.vocabolarioCache;
  if (cache.has(key)) return Promise.resolve(cache.get(key));
  if (!pending.has(key)) {
    const read = readFirstAvailable(key, path, fetchImpl).finally(() => pending.delete(key));
    pending.set(key, read);
  }
  return pending.get(key);
}

async function readFirstAvailable(key, path, fetchImpl) {
  const cache = knowledgeState.vocabolarioCache;
  const attempts = key === path ? [key] : [key, path];
  for (const attempt of attempts) {
    try {
      const value = await readJson(attempt, fetchImpl);
      cache.set(key, value);
      return value;
    } catch {
      // try the next path
    }
  }
  return null;
}

// What the cache holds for `path` in the current language, without
// fetching; for code that runs after start-up has warmed the cache.
export function getCachedVocabolario(path, lang) {
  return knowledgeState.vocabolarioCache.get(getLangPath(path, lang)) ?? null;
}

export function clearVocabolarioCache() {
  knowledgeState.vocabolarioCache.clear();
}

// Reads the shipped knowledge-base files for the content tests.
import { readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { getLangPath } from '../../src/base/language.js';
import { buildCatalogue } from '../../src/knowledge/catalogue-build.js';
import {
  COMPONENTS_PATH, DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH, MACHINES_PATH, VOCAB_BLOCKS,
} from '../../src/knowledge/files.js';
import { matchesFaultCode, normalizeFaultCode } from '../../src/engine/ranking/fault-codes.js';
import { normalizeText } from '../../src/knowledge/normalize.js';

export const CONTENT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../content');

export function contentExists(rel) {
  return existsSync(path.join(CONTENT, rel));
}

export function readContent(rel) {
  return JSON.parse(readFileSync(path.join(CONTENT, rel), 'utf8'));
}

// The English sibling of an Italian knowledge-base path ("vocabolario/x.json"
// → "vocabolario/en/x.json", "data/domains/x.json" → "data/domains/en/x.json").
export function englishPath(rel) {
  const slash = rel.lastIndexOf('/');
  const fault = rel.indexOf('/fault_codes/');
  if (fault >= 0) return `${rel.slice(0, fault)}/en${rel.slice(fault)}`;
  return `${rel.slice(0, slash)}/en${rel.slice(slash)}`;
}


// The engine's own code comparison, so the data is checked the way it is used.
export { normalizeText, normalizeFaultCode as codeNormalForm, matchesFaultCode as codeScore };

// Reads like the page does: the localized path, else the path as written.
export function shippedReader(lang) {
  return (written) => {
    for (const rel of [getLangPath(written, lang), written]) {
      const file = path.join(CONTENT, rel);
      if (existsSync(file)) return JSON.parse(readFileSync(file, 'utf8'));
    }
    return null;
  };
}

// The same, each file parsed once and handed out as the same object, as
// the page's cache does.
export function cachedShippedReader(lang) {
  const read = shippedReader(lang);
  const files = new Map();
  return (written) => {
    if (!files.has(written)) files.set(written, read(written));
    return files.get(written);
  };
}

// The catalogue the page builds at start-up, from the shipped files.
export function shippedCatalogue(lang) {
  const read = shippedReader(lang);
  return buildCatalogue({
    blocks: VOCAB_BLOCKS.map((b) => read(b.path)),
    catalogues: FAULT_CODE_FILES.map(read),
    map: read(FAULT_MAP_PATH),
    machines: read(MACHINES_PATH),
    components: read(COMPONENTS_PATH),
    datasets: DOMAIN_DATASETS.map((d) => read(d.path)),
  });
}

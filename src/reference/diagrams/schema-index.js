// The diagram index: one file for both languages, read once at start-up.
// Entries that cannot be used are dropped one by one, so a slip in one entry
// costs that diagram only; an unreadable file leaves no diagrams at all.
import { resolveAppAssetUrl } from '../../base/urls.js';
import { takeEarlyRead } from '../../knowledge/early-reads.js';
import { diagramState } from './state.js';

export const SCHEMA_INDEX_PATH = 'assets/schemas/index.json';
export const SCHEMA_DIR = 'assets/schemas/';

// A drawing is named by a plain file name inside the diagrams folder.
const DRAWING_FILE = /^[A-Za-z0-9][A-Za-z0-9_.-]*\.svg$/;

const textOf = (value) => (typeof value === 'string' ? value.trim() : '');
const textList = (value) => (Array.isArray(value) ? value.map(textOf).filter(Boolean) : []);

// One parsed entry → a SchemaEntry, or null when it has no id or no usable
// drawing file name.
export function toSchemaEntry(raw) {
  if (!raw || typeof raw !== 'object' || Array.isArray(raw)) return null;
  const id = textOf(raw.id);
  const file = textOf(raw.file);
  if (!id || !DRAWING_FILE.test(file) || file.includes('..')) return null;
  return {
    id,
    file,
    titolo: textOf(raw.titolo),
    titolo_en: textOf(raw.titolo_en),
    keywords: textList(raw.keywords),
    aliases: textList(raw.aliases),
    domini: textList(raw.domini),
    blocchi: textList(raw.blocchi),
  };
}

// Parsed index → entries in index order, the first of each id kept.
export function parseSchemaIndex(data) {
  if (!Array.isArray(data)) throw new Error('diagram index is not a list');
  const seen = new Set();
  const entries = [];
  data.forEach((raw, position) => {
    const entry = toSchemaEntry(raw);
    if (!entry || seen.has(entry.id)) {
      console.warn(`Diagram index: entry ${position} skipped`);
      return;
    }
    seen.add(entry.id);
    entries.push(entry);
  });
  return entries;
}

export async function loadSchemaIndex() {
  try {
    // The page's first script has usually started this read already.
    const url = resolveAppAssetUrl(SCHEMA_INDEX_PATH);
    const response = await (takeEarlyRead(url) ?? fetch(url));
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    diagramState.schemaIndex = parseSchemaIndex(await response.json());
  } catch (err) {
    diagramState.schemaIndex = [];
    console.error('Diagram index failed', err);
  }
}

export function findSchema(id) {
  return diagramState.schemaIndex.find((entry) => entry.id === id) ?? null;
}

export function schemaFileUrl(entry) {
  return resolveAppAssetUrl(`${SCHEMA_DIR}${entry.file}`);
}

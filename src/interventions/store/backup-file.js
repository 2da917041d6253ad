// The backup file: the whole local history with its photos as data URLs,
// and the anonymous case queue. Building, reading and merging are plain
// functions over plain values; backup.js does the storage and the page.
import { sortNewestFirst } from './dates.js';
import { listOf } from './labels.js';

export const BACKUP_VERSION = 1;
export const BACKUP_MEDIA_TYPE = 'application/json';
// Photos in the store are images; one saved without a media type was a
// JPEG from the closing form.
const DEFAULT_PHOTO_TYPE = 'image/jpeg';

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// "kalvira_backup_2026-03-14.json", the date in UTC.
export function backupFileName(now = new Date()) {
  return `kalvira_backup_${now.toISOString().slice(0, 10)}.json`;
}

// The photo ids a record lists, as the closing form stores them.
export function photoIdsOf(record) {
  return listOf(record?.foto).filter((id) => typeof id === 'string' && id);
}

/**
 * `photoData`: photo id → data URL, for the photos found in the store.
 * Each record is copied with all its fields, then `foto_data` last.
 */
export function buildBackup({ interventi = [], anonymousCases = [], photoData = new Map(), now = new Date() } = {}) {
  return {
    version: BACKUP_VERSION,
    date: now.toISOString(),
    interventi: interventi.map((record) => {
      if (!isRecord(record)) return record;
      const { foto_data: _old, ...copy } = record;
      copy.foto_data = photoIdsOf(record)
        .filter((id) => photoData.has(id))
        .map((id) => ({ id, data: photoData.get(id) }));
      return copy;
    }),
    anonymous_cases: anonymousCases,
  };
}

export function serializeBackup(backup) {
  return JSON.stringify(backup, null, 2);
}

function toBase64(bytes) {
  let binary = '';
  const CHUNK = 0x8000;
  for (let i = 0; i < bytes.length; i += CHUNK) binary += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  return btoa(binary);
}

export async function blobToDataUrl(blob) {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  return `data:${blob.type || DEFAULT_PHOTO_TYPE};base64,${toBase64(bytes)}`;
}

// An image, Base64-encoded: what an export writes. Anything else in a
// backup is refused rather than stored as a photo that cannot be shown.
const IMAGE_DATA_URL = /^data:(image\/[a-z0-9.+-]+)((?:;[a-z0-9.+-]+=[^;,]*)*);base64,([a-z0-9+/=\s]+)$/i;

function backupError(message) {
  const error = new Error(message);
  error.name = 'BackupError';
  return error;
}

export function dataUrlToBlob(dataUrl) {
  const match = typeof dataUrl === 'string' ? IMAGE_DATA_URL.exec(dataUrl) : null;
  if (!match) throw backupError('Not an image data URL');
  let binary;
  try {
    binary = atob(match[3].replace(/\s+/g, ''));
  } catch {
    throw backupError('Image data is not Base64');
  }
  const bytes = Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
  return new Blob([bytes], { type: match[1].toLowerCase() });
}

// The outcome of reading a backup text: `invalid` when it is JSON without
// an `interventi` list, `failed` when it is not JSON at all.
export function parseBackupText(text) {
  let backup;
  try {
    backup = JSON.parse(text);
  } catch {
    return { error: 'failed' };
  }
  if (!isRecord(backup) || !Array.isArray(backup.interventi)) return { error: 'invalid' };
  return { backup };
}

const idsOf = (list) => new Set(list.filter(isRecord).map((item) => item.id));

// New entries are those whose id is not stored yet (the import has already
// checked the file and dropped the records it repeats); they go before the
// stored ones and the whole list is sorted by date, newest first.
export function mergeInterventi(stored, incoming) {
  const known = idsOf(stored);
  const added = incoming.filter((record) => !known.has(record.id));
  return { list: sortNewestFirst([...added, ...stored]), added: added.length };
}

// Cases keep their order: the new ones first, then the stored ones. Like
// interventions, entries that are not records are left out.
export function mergeAnonymousCases(stored, incoming) {
  const known = idsOf(stored);
  const added = incoming.filter((item) => isRecord(item) && !known.has(item.id));
  return [...added, ...stored];
}

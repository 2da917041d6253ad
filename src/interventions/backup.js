// "Esporta backup" and "Importa backup" in the settings panel: the history
// and its photos leave the device only in a file the technician writes.
import { toast } from '../frame/toast.js';
import { getAnonymousCases, saveAnonymousCases } from './anonymous-case/case-store.js';
import { ANONYMOUS_SYNC_DELAY_MS } from './anonymous-case/constants.js';
import {
  BACKUP_MEDIA_TYPE, backupFileName, blobToDataUrl, buildBackup, decodeBackupPhotos, mergeAnonymousCases,
  mergeInterventi, parseBackupText, photoIdsOf, serializeBackup, stripPhotoData,
} from './backup-file.js';
import { updateStats } from './history.js';
import { BACKUP_TEXTS } from './intervention-texts.js';
import { getPhoto, savePhoto } from './photo-store.js';
import { scheduleAnonymousCaseSync } from './sharing.js';
import { getInterventi, saveInterventi } from './store.js';

// Long enough for the browser to have taken the file from its URL.
const DOWNLOAD_URL_LIFETIME_MS = 60000;

// Through a link with `download`, the way a web-view saves a file it made.
export function downloadFile(content, fileName, mediaType) {
  const url = URL.createObjectURL(new Blob([content], { type: mediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME_MS);
}

// Photos are read one after the other; one missing from the store is
// left out of the file without a word.
async function readPhotoData(interventi) {
  const photoData = new Map();
  for (const record of interventi) {
    for (const id of photoIdsOf(record)) {
      if (photoData.has(id)) continue;
      const blob = await getPhoto(id);
      if (blob) photoData.set(id, await blobToDataUrl(blob));
    }
  }
  return photoData;
}

export async function esportaBackup() {
  const interventi = getInterventi();
  const anonymousCases = getAnonymousCases();
  const photoData = await readPhotoData(interventi);
  const now = new Date();
  const backup = buildBackup({ interventi, anonymousCases, photoData, now });
  downloadFile(serializeBackup(backup), backupFileName(now), BACKUP_MEDIA_TYPE);
  toast(BACKUP_TEXTS.exported);
}

// Photos first (every one was decoded before the first is written), then
// the intervention list in one step, then the case queue. What was written
// before a failure stays.
async function restoreBackup(backup) {
  const photos = decodeBackupPhotos(backup.interventi);
  for (const { id, blob } of photos) await savePhoto(id, blob);
  const { list, added } = mergeInterventi(getInterventi(), stripPhotoData(backup.interventi));
  saveInterventi(list);
  if (Array.isArray(backup.anonymous_cases)) {
    saveAnonymousCases(mergeAnonymousCases(getAnonymousCases(), backup.anonymous_cases));
  }
  return added;
}

export async function importBackupText(text) {
  const { backup, error } = parseBackupText(text);
  if (error === 'invalid') {
    toast(BACKUP_TEXTS.invalidFile);
    return;
  }
  try {
    if (error) throw new Error('Backup is not JSON');
    const added = await restoreBackup(backup);
    scheduleAnonymousCaseSync(ANONYMOUS_SYNC_DELAY_MS.imported);
    toast(BACKUP_TEXTS.imported(added));
    updateStats();
  } catch (err) {
    console.error('Backup import failed', err);
    toast(BACKUP_TEXTS.importFailed);
  }
}

// The file picker of "Importa backup" (the input, or its change event).
// Its selection is cleared afterwards so that the same file can be chosen
// again.
export async function importaBackup(source) {
  const input = typeof Event !== 'undefined' && source instanceof Event ? source.target : source;
  const file = input?.files?.[0];
  if (!file) return;
  try {
    await importBackupText(await file.text());
  } catch (err) {
    console.error('Backup import failed', err);
    toast(BACKUP_TEXTS.importFailed);
  } finally {
    input.value = '';
  }
}

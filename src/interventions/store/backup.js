// "Esporta backup" and "Importa backup" in the settings panel: the history
// and its photos leave the device only in a file the technician writes.
import { toast } from '../../frame/toast.js';
import { getAnonymousCases, saveAnonymousCases } from '../anonymous-case/case-store.js';
import { ANONYMOUS_SYNC_DELAY_MS } from '../anonymous-case/constants.js';
import { isBackupRefusal, planImport } from './backup-check.js';
import {
  BACKUP_MEDIA_TYPE, backupFileName, blobToDataUrl, buildBackup, mergeAnonymousCases, mergeInterventi,
  parseBackupText, photoIdsOf, serializeBackup,
} from './backup-file.js';
import { updateStats } from '../history/history.js';
import { BACKUP_TEXTS } from '../intervention-texts.js';
import { deletePhotos, getPhoto, isPhotoStoreFull, savePhoto } from '../photos/store.js';
import { scheduleAnonymousCaseSync } from '../sharing.js';
import { getInterventi, readInterventiText, restoreInterventiText, saveInterventi } from './store.js';

// Web Storage and the photo store say "full" by the same error name.
const isStorageFull = isPhotoStoreFull;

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

const REFUSAL_TEXTS = {
  notBackup: () => BACKUP_TEXTS.notBackup,
  newer: () => BACKUP_TEXTS.newerVersion,
  notRecord: (refusal) => BACKUP_TEXTS.refused.notRecord(refusal.position),
  id: (refusal) => BACKUP_TEXTS.refused.id(refusal.position),
  field: (refusal) => BACKUP_TEXTS.refused.field(refusal.position, refusal.field),
  foreignPhoto: (refusal) => BACKUP_TEXTS.refused.foreignPhoto(refusal.position),
  photo: (refusal) => BACKUP_TEXTS.refused.photo(refusal.position),
  case: (refusal) => BACKUP_TEXTS.refused.case(refusal.position),
};

// Photos, then the intervention list, then the case queue, as one unit:
// when any write is refused (storage full), what was already written is
// taken back, so a failed import leaves the stored data as it was.
async function restorePlan(plan) {
  const written = [];
  const interventiBefore = readInterventiText();
  try {
    for (const { id, blob } of plan.photos) {
      await savePhoto(id, blob);
      written.push(id);
    }
    const { list, added } = mergeInterventi(getInterventi(), plan.records);
    saveInterventi(list);
    if (plan.cases) {
      try {
        saveAnonymousCases(mergeAnonymousCases(getAnonymousCases(), plan.cases));
      } catch (err) {
        restoreInterventiText(interventiBefore);
        throw err;
      }
    }
    return added;
  } catch (err) {
    await deletePhotos(written);
    throw err;
  }
}

export async function importBackupText(text) {
  const { backup, error } = parseBackupText(text);
  if (error) {
    toast(BACKUP_TEXTS.notBackup);
    return;
  }
  let plan;
  try {
    plan = planImport(backup, getInterventi());
  } catch (err) {
    if (!isBackupRefusal(err)) throw err;
    console.warn(err.message);
    toast(REFUSAL_TEXTS[err.reason](err));
    return;
  }
  try {
    const added = await restorePlan(plan);
    scheduleAnonymousCaseSync(ANONYMOUS_SYNC_DELAY_MS.imported);
    toast(BACKUP_TEXTS.imported(added));
    updateStats();
  } catch (err) {
    console.error('Backup import failed', err);
    toast(isStorageFull(err) ? BACKUP_TEXTS.storageFull : BACKUP_TEXTS.importFailedUnchanged);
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

// What the closing form, the history and the backup say to the technician.
// Written in Italian; the translation pass rewords the ones it knows.
export const CLOSING_TEXTS = Object.freeze({
  missingCause: 'Inserisci la causa del guasto',
  saved: 'Intervento salvato',
  // Also when the intervention list itself cannot be written: the record
  // is not kept and the form stays as it is.
  // Photos fill the photo store: deleting photos (or the interventions
  // that hold them) frees it.
  storageFull: 'Storage pieno! Elimina vecchie foto o interventi per liberare spazio.',
  // The history itself is full: only removing records frees that space.
  historyFull: 'Storage pieno: intervento non salvato. Elimina vecchi interventi dallo storico (prima esporta un backup) per liberare spazio.',
  photoTooLarge: (sizeMb) => `Foto troppo grande (${sizeMb} MB). Massimo 10 MB.`,
  photoSaveError: (message) => `Errore salvataggio foto: ${message}`,
  unknownError: 'sconosciuto',
  addPhotoCaption: 'Take Photo',
});

export const HISTORY_TEXTS = Object.freeze({
  emptyList: 'Nessun intervento trovato.',
  untitled: 'Intervento rapido',
  noCause: 'Nessuna causa',
  genericType: 'Generico',
  noValue: '—',
  deleted: 'Intervento eliminato',
  sections: Object.freeze({
    identification: 'Identificazione',
    diagnosis: 'Diagnosi',
    tdrSafety: 'TDR e sicurezza',
    solution: 'Soluzione',
    parts: 'Ricambi',
    notes: 'Note',
    photos: 'Foto',
  }),
  causeCaption: 'Cause',
  isaDuration: (level, durata) => `ISA-95: ${level} · Durata: ${durata}`,
  tdrCaption: 'TDR diagnostico',
  tdrLine: 'Tempo dalla presa in carico alla diagnosi confermata.',
});

export const BACKUP_TEXTS = Object.freeze({
  exported: 'Backup esportato',
  invalidFile: 'File non valido',
  importFailed: "Errore durante l'importazione",
  // Why a file was refused; nothing was written in any of these cases.
  notBackup: 'File non valido: non è un backup Kalvira.',
  newerVersion: 'File non valido: backup creato da una versione più recente di Kalvira.',
  refused: Object.freeze({
    notRecord: (n) => `Backup rifiutato: l'intervento ${n} non è un record valido.`,
    id: (n) => `Backup rifiutato: l'intervento ${n} non ha un id valido.`,
    field: (n, field) => `Backup rifiutato: l'intervento ${n} ha il campo ${field} non valido.`,
    foreignPhoto: (n) => `Backup rifiutato: l'intervento ${n} usa una foto di un altro intervento.`,
    photo: (n) => `Backup rifiutato: l'intervento ${n} contiene una foto non leggibile.`,
    case: (n) => `Backup rifiutato: il caso anonimo ${n} non è valido.`,
  }),
  storageFull: "Errore durante l'importazione: spazio di archiviazione esaurito, nessun dato modificato.",
  importFailedUnchanged: "Errore durante l'importazione: nessun dato modificato.",
  imported: (count) => (count === 1 ? 'Importato 1 nuovo intervento' : `Importati ${count} nuovi interventi`),
});

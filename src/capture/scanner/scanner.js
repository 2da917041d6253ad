// The label scanner: a dialog with the camera picture, closed by the first
// code read, by hand, by a camera that never shows a picture, or by a
// camera that cannot be started. Every way out goes through stopScanner,
// which hides the dialog at once and lets the camera go in the background.
import { closeLayer, openLayer } from '../../frame/keyboard.js';
import { toast } from '../../frame/toast.js';
import { CONTEXT_FIELD_IDS, setFieldValue } from '../../engine/intake/fields.js';
import {
  applyMachineComponent, onContestoChange, onMachineInputChange, setSelectedMachine,
} from '../../engine/intake/selection.js';
import { updateTriageContinue } from '../../engine/intake/triage-continue.js';
import { updateModelSuggestions } from '../../engine/intake/suggestions.js';
import { captureEngines } from '../engines.js';
import { matchScannedCode, scanFoundText } from './match.js';

export const SCANNER_OVERLAY_ID = 'scanner-overlay';
export const SCANNER_READER_ID = 'scanner-reader';
export const SCANNER_TIMEOUT_MS = 8000;

export const SCANNER_TEXTS = Object.freeze({
  libraryMissing: 'Scanner non disponibile: libreria non caricata',
  dialogMissing: 'Scanner non disponibile',
  createFailed: 'Errore inizializzazione scanner',
  noPicture: 'Fotocamera non disponibile: usa il campo testo',
  cameraRefused: 'Impossibile accedere alla fotocamera: verifica i permessi',
  noMatch: 'Codice scansionato: nessun match nel catalogo',
});

export function scannerSettings(engines = captureEngines()) {
  return {
    facingMode: 'environment',
    fps: 10,
    qrbox: { width: 250, height: 150 },
    aspectRatio: 1.0,
    formats: engines.getScannerFormats(),
  };
}

// The scanner in use, with its safety timer; null when idle.
let active = null;
// The last scanner's camera being released; a new one waits for it, since
// a camera is not always shared between two users.
let releasing = Promise.resolve();

const element = (id) => document.getElementById(id);

function hideDialog() {
  const overlay = element(SCANNER_OVERLAY_ID);
  if (!overlay) return;
  overlay.classList.remove('show');
  closeLayer(overlay);
}

export function isScannerActive() {
  return active !== null;
}

// Safe to call at any time and more than once.
export function stopScanner() {
  hideDialog();
  if (!active) return releasing;
  const { scanner, timer } = active;
  clearTimeout(timer);
  active = null;
  releasing = Promise.resolve()
    .then(() => scanner.stop())
    .then(() => {
      try {
        scanner.clear();
      } catch {
        // the picture area is emptied again at the next start
      }
    })
    .catch(() => {});
  return releasing;
}

export function onScanSuccess(decodedText) {
  const text = String(decodedText ?? '').trim();
  if (!text) return;
  const found = matchScannedCode(text);
  if (found) {
    setSelectedMachine(found.machine);
    if (found.component) applyMachineComponent(found.component.id);
    updateModelSuggestions();
    onContestoChange();
    updateTriageContinue();
    toast(scanFoundText(found.machine, found.component));
    return;
  }
  setFieldValue(CONTEXT_FIELD_IDS.machine, text);
  onMachineInputChange(true);
  toast(SCANNER_TEXTS.noMatch);
}

export async function startScanner() {
  const engines = captureEngines();
  let available = false;
  try {
    available = Boolean(engines.isScannerAvailable());
  } catch {
    available = false;
  }
  if (!available) {
    toast(SCANNER_TEXTS.libraryMissing);
    return;
  }
  const overlay = element(SCANNER_OVERLAY_ID);
  const reader = element(SCANNER_READER_ID);
  if (!overlay || !reader) {
    toast(SCANNER_TEXTS.dialogMissing);
    return;
  }
  if (active) return;
  reader.replaceChildren();
  overlay.classList.add('show');
  openLayer(overlay, stopScanner);
  await releasing;
  // Closed by hand while the last camera was still being let go.
  if (active || !overlay.classList.contains('show')) return;

  let scanner;
  try {
    scanner = engines.createCameraScanner(reader);
    if (!scanner) throw new Error('no scanner');
  } catch {
    hideDialog();
    toast(SCANNER_TEXTS.createFailed);
    return;
  }
  const session = { scanner, timer: null, decoded: false };
  active = session;
  const current = () => active === session;

  session.timer = setTimeout(() => {
    if (!current() || !overlay.classList.contains('show')) return;
    let live = false;
    try {
      live = Boolean(scanner.hasLivePicture());
    } catch {
      live = false;
    }
    if (live) return;
    stopScanner();
    toast(SCANNER_TEXTS.noPicture);
  }, SCANNER_TIMEOUT_MS);

  const onDecoded = (decoded) => {
    if (session.decoded || !current()) return;
    session.decoded = true;
    stopScanner();
    onScanSuccess(decoded);
  };

  try {
    await scanner.start(scannerSettings(engines), onDecoded);
    clearTimeout(session.timer);
  } catch {
    clearTimeout(session.timer);
    // Closed by hand or by a code meanwhile: that way out has said all.
    if (!current()) return;
    stopScanner();
    toast(SCANNER_TEXTS.cameraRefused);
  }
}

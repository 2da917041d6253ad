// The full-screen diagram dialog: opening and closing, the fitted size, the
// zoom (applied by resizing the vector image itself, so lines stay sharp),
// and the landscape mode for tall windows.
import { closeLayer, openLayer } from '../../frame/keyboard.js';
import { languageState } from '../../base/language.js';
import { drawingImage, prepareDrawing } from './drawing.js';
import { findSchema, schemaFileUrl } from './schema-index.js';
import { diagramState, viewerState } from './state.js';
import {
  acceptedZoom, displaySize, fitBaseSize, scrollKeepingPoint, steppedZoom, zoomLabel,
} from './zoom-math.js';

export const SCHEMA_TEXTS = {
  defaultTitle: 'Schema',
  loading: 'Caricamento...',
  unavailable: 'Schema non disponibile offline',
};

const LATE_FIT_MS = 250;
const LANDSCAPE_FIT_MS = 160;

const overlay = () => document.getElementById('schema-overlay');
const content = () => document.getElementById('schema-content');
const shownDrawing = () => content()?.querySelector('img.schema-drawing') ?? null;

export function isSchemaOpen() {
  return Boolean(overlay()?.classList.contains('show'));
}

function updateReadout() {
  const readout = document.getElementById('schema-zoom-level');
  if (readout) readout.textContent = zoomLabel(diagramState.svgZoomLevel);
}

function applyZoom() {
  const img = shownDrawing();
  if (img) {
    const size = displaySize(diagramState.schemaBaseSize, diagramState.svgZoomLevel);
    img.style.width = `${size.width}px`;
    img.style.height = `${size.height}px`;
  }
  updateReadout();
}

export function fitSchemaInViewport() {
  const area = content();
  if (!area) return;
  diagramState.schemaBaseSize = fitBaseSize(viewerState.drawing, { width: area.clientWidth, height: area.clientHeight });
  applyZoom();
}

// `centre` (window coordinates) stays over the same point of the drawing.
export function setSchemaZoom(zoom, centre = null) {
  const old = diagramState.svgZoomLevel;
  const next = acceptedZoom(old, Number(zoom));
  if (next === null) return;
  const area = content();
  const scroll = area ? { left: area.scrollLeft, top: area.scrollTop } : null;
  diagramState.svgZoomLevel = next;
  applyZoom();
  if (area && centre && Number.isFinite(centre.x) && Number.isFinite(centre.y)) {
    const box = area.getBoundingClientRect();
    const target = scrollKeepingPoint(centre, box, scroll, next / old);
    area.scrollLeft = target.left;
    area.scrollTop = target.top;
  }
}

export function zoomSchema(direction, centre = null) {
  setSchemaZoom(steppedZoom(diagramState.svgZoomLevel, Number(direction)), centre);
}

export function resetSchemaZoom() {
  diagramState.svgZoomLevel = 1;
  applyZoom();
  content()?.scrollTo(0, 0);
}

function setLandscape(on) {
  viewerState.landscape = on;
  overlay()?.classList.toggle('schema-landscape', on);
}

export function toggleSchemaLandscape() {
  setLandscape(!viewerState.landscape);
  setTimeout(refitOpenSchema, LANDSCAPE_FIT_MS);
}

export function refitOpenSchema() {
  if (isSchemaOpen() && shownDrawing()) fitSchemaInViewport();
}

function showMessage(text) {
  const area = content();
  if (!area) return;
  const message = document.createElement('p');
  message.className = 'schema-message';
  message.textContent = text;
  area.replaceChildren(message);
}

// Full screen, and on a tall window the platform's landscape lock, else the
// dialog's own landscape mode. Every refusal is taken quietly.
function askFullScreen(dialog) {
  try {
    dialog.requestFullscreen?.()?.catch?.(() => {});
  } catch { /* refused */ }
  if (window.innerHeight <= window.innerWidth) return;
  const fallBack = () => setLandscape(true);
  try {
    const lock = screen.orientation?.lock?.('landscape');
    if (lock?.catch) lock.catch(fallBack);
    else fallBack();
  } catch {
    fallBack();
  }
}

// Drawings never change while the program runs: each file is read and
// prepared once and kept (sixteen small texts at most). A failure is not
// kept: the next opening tries again.
const preparedFiles = new Map();

// The file of `entry`, read and prepared. Result lists read ahead the
// drawings they propose this way only: decoding each proposal would keep
// an image in memory for every drawing any list ever proposed.
export function preparedFor(entry) {
  let prepared = preparedFiles.get(entry.file);
  if (!prepared) {
    prepared = (async () => {
      const response = await fetch(schemaFileUrl(entry));
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return prepareDrawing(await response.text());
    })();
    preparedFiles.set(entry.file, prepared);
    prepared.catch(() => {
      if (preparedFiles.get(entry.file) === prepared) preparedFiles.delete(entry.file);
    });
  }
  return prepared;
}

// The drawing of `entry` as a decoded image with its viewBox size, decoded
// at its first opening and kept for the next ones.
export function drawingFor(entry) {
  let drawing = viewerState.drawings.get(entry.file);
  if (!drawing) {
    drawing = (async () => {
      const prepared = await preparedFor(entry);
      const { img } = await drawingImage(prepared, '');
      return { img, width: prepared.width, height: prepared.height };
    })();
    viewerState.drawings.set(entry.file, drawing);
    drawing.catch(() => {
      if (viewerState.drawings.get(entry.file) === drawing) viewerState.drawings.delete(entry.file);
    });
  }
  return drawing;
}

async function loadDrawing(entry, title, token) {
  let drawing;
  try {
    drawing = await drawingFor(entry);
  } catch (err) {
    console.error(`Diagram failed: ${entry.file}`, err);
    if (token === viewerState.loadToken) {
      viewerState.drawing = null;
      showMessage(SCHEMA_TEXTS.unavailable);
    }
    return;
  }
  if (token !== viewerState.loadToken) return;
  viewerState.drawing = { width: drawing.width, height: drawing.height };
  drawing.img.alt = title;
  content().replaceChildren(drawing.img);
  fitSchemaInViewport();
  content().scrollTo(0, 0);
  // The dialog may still be settling into full screen or landscape.
  requestAnimationFrame(() => {
    if (token === viewerState.loadToken) refitOpenSchema();
  });
  setTimeout(() => {
    if (token === viewerState.loadToken) refitOpenSchema();
  }, LATE_FIT_MS);
}

// Shows the dialog and loads the drawing; resolves once the drawing (or the
// offline message) is on show. The pointer handlers are installed by the
// caller (open.js).
export function showSchema(id) {
  const entry = findSchema(id);
  const dialog = overlay();
  if (!entry || !dialog) return Promise.resolve();
  const title = (languageState.currentLang === 'en' ? entry.titolo_en : entry.titolo) || SCHEMA_TEXTS.defaultTitle;
  const titleEl = document.getElementById('schema-title');
  if (titleEl) titleEl.textContent = title;
  const isShown = dialog.classList.contains('show');
  viewerState.loadToken += 1;
  diagramState.svgZoomLevel = 1;
  updateReadout();
  showMessage(SCHEMA_TEXTS.loading);
  dialog.classList.add('show');
  document.body.style.overflow = 'hidden';
  if (!isShown) viewerState.opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  viewerState.returnFocusTo = null;
  openLayer(dialog, closeSchema, dialog.querySelector('.schema-close'));
  askFullScreen(dialog);
  return loadDrawing(entry, title, viewerState.loadToken);
}

export function closeSchema() {
  const dialog = overlay();
  if (!dialog) return;
  viewerState.loadToken += 1;
  dialog.classList.remove('show');
  setLandscape(false);
  document.body.style.overflow = '';
  diagramState.svgZoomLevel = 1;
  updateReadout();
  viewerState.pointers.clear();
  viewerState.panStart = null;
  viewerState.pinchStart = null;
  try {
    screen.orientation?.unlock?.();
  } catch { /* not offered */ }
  closeLayer(dialog);
  // Leaving full screen (by the platform on Escape, or asked here) may take
  // the focus away once more, after the dialog has given it back.
  viewerState.returnFocusTo = viewerState.opener;
  viewerState.opener = null;
  returnFocus();
  if (document.fullscreenElement) {
    Promise.resolve(document.exitFullscreen?.()).then(returnFocus, returnFocus);
  }
}

// The focus goes back to the control that opened the dialog when nothing
// else holds it (it is on the page itself or still inside the hidden dialog).
function returnFocus() {
  const target = viewerState.returnFocusTo;
  if (isSchemaOpen() || !target?.isConnected) return;
  const active = document.activeElement;
  if (!active || active === document.body || overlay()?.contains(active)) target.focus();
}

export function watchFullScreenExit() {
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) returnFocus();
  });
}

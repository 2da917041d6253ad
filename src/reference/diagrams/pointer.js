// Wheel, drag, pinch and double click on the drawing area, installed once
// per run; every handler does nothing while the dialog is closed.
import {
  isSchemaOpen, resetSchemaZoom, setSchemaZoom, watchFullScreenExit, zoomSchema,
} from './viewer.js';
import { diagramState, viewerState } from './state.js';
import {
  canPan, distance, doubleClickAction, isDoubleClick, midpoint, panScroll, pinchZoom,
} from './zoom-math.js';

const positionOf = (event) => ({ x: event.clientX, y: event.clientY });

// A press that travelled further than this was a drag, not a click: the
// click the platform sends at its end does not count towards a double click.
const CLICK_SLOP_PX = 6;

function onWheel(event) {
  if (!isSchemaOpen() || event.ctrlKey) return;
  // A sideways wheel scrolls as usual.
  if (event.deltaY === 0) return;
  event.preventDefault();
  zoomSchema(event.deltaY < 0 ? 1 : -1, positionOf(event));
}

function startPinch() {
  const [a, b] = [...viewerState.pointers.values()];
  viewerState.pinchStart = { distance: distance(a, b), zoom: diagramState.svgZoomLevel };
  viewerState.panStart = null;
}

function onPointerDown(event) {
  if (!isSchemaOpen()) return;
  const area = event.currentTarget;
  viewerState.pointers.set(event.pointerId, positionOf(event));
  viewerState.pressAt = positionOf(event);
  viewerState.dragged = false;
  try {
    area.setPointerCapture(event.pointerId);
  } catch { /* the pointer is gone already */ }
  if (viewerState.pointers.size === 1) {
    viewerState.panStart = { ...positionOf(event), scroll: { left: area.scrollLeft, top: area.scrollTop } };
  } else if (viewerState.pointers.size === 2) {
    startPinch();
  }
}

function onPointerMove(event) {
  if (!isSchemaOpen() || !viewerState.pointers.has(event.pointerId)) return;
  const area = event.currentTarget;
  viewerState.pointers.set(event.pointerId, positionOf(event));
  const { pinchStart, panStart, pressAt } = viewerState;
  if (pressAt && distance(pressAt, positionOf(event)) > CLICK_SLOP_PX) viewerState.dragged = true;
  if (viewerState.pointers.size === 2 && pinchStart) {
    event.preventDefault();
    const [a, b] = [...viewerState.pointers.values()];
    setSchemaZoom(pinchZoom(pinchStart, distance(a, b)), midpoint(a, b));
  } else if (viewerState.pointers.size === 1 && panStart && canPan(diagramState.svgZoomLevel)) {
    event.preventDefault();
    const scroll = panScroll(panStart, positionOf(event));
    area.scrollLeft = scroll.left;
    area.scrollTop = scroll.top;
  }
}

function onPointerEnd(event) {
  if (!viewerState.pointers.delete(event.pointerId)) return;
  if (viewerState.pointers.size < 2) viewerState.pinchStart = null;
  if (viewerState.pointers.size === 0) viewerState.panStart = null;
}

function onClick(event) {
  if (!isSchemaOpen() || viewerState.dragged) return;
  const now = performance.now();
  if (isDoubleClick(viewerState.lastClickAt, now)) {
    if (doubleClickAction(diagramState.svgZoomLevel) === 'zoom-in') zoomSchema(1, positionOf(event));
    else resetSchemaZoom();
    // A double click is one action: its second click starts no other.
    viewerState.lastClickAt = -Infinity;
    return;
  }
  viewerState.lastClickAt = now;
}

// Keys on the focused drawing area: + and - step the zoom, 0 fits; the
// arrows scroll it as any scrollable box.
function onKeyDown(event) {
  if (!isSchemaOpen() || event.ctrlKey || event.metaKey || event.altKey) return;
  const action = { '+': () => zoomSchema(1), '=': () => zoomSchema(1), '-': () => zoomSchema(-1), 0: resetSchemaZoom }[event.key];
  if (!action) return;
  event.preventDefault();
  action();
}

export function installSchemaPointerHandlers() {
  if (viewerState.handlersInstalled) return;
  const area = document.getElementById('schema-content');
  if (!area) return;
  viewerState.handlersInstalled = true;
  area.addEventListener('wheel', onWheel, { passive: false });
  area.addEventListener('pointerdown', onPointerDown);
  area.addEventListener('pointermove', onPointerMove);
  area.addEventListener('pointerup', onPointerEnd);
  area.addEventListener('pointercancel', onPointerEnd);
  area.addEventListener('click', onClick);
  area.addEventListener('keydown', onKeyDown);
  watchFullScreenExit();
}

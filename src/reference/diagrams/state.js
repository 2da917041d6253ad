// The diagram viewer's page-wide values: the loaded index, the zoom of the
// open drawing and its fitted size, and what the pointer handlers track.
import { DEFAULT_DRAWING_SIZE } from './zoom-math.js';

export const diagramState = {
  // SchemaEntry records in index order; empty when the index is unreadable.
  schemaIndex: [],
  // 1 = the drawing fitted to the drawing area.
  svgZoomLevel: 1,
  // The fitted drawing size in pixels.
  schemaBaseSize: { ...DEFAULT_DRAWING_SIZE },
};

// What the viewer keeps about the drawing on show and the gesture under way;
// not reached from outside.
export const viewerState = {
  // { width, height } of the shown drawing's viewBox; null until one is shown.
  drawing: null,
  // Drawings decoded at their first opening, by file name: promises of
  // { img, width, height }.
  drawings: new Map(),
  // Counts openings, so that a slow load never replaces a later one.
  loadToken: 0,
  landscape: false,
  // The control that opened the dialog, for the focus to return to.
  opener: null,
  returnFocusTo: null,
  handlersInstalled: false,
  pointers: new Map(),
  panStart: null,
  pinchStart: null,
  // Where the last press started, and whether it has since moved as a drag.
  pressAt: null,
  dragged: false,
  lastClickAt: -Infinity,
};

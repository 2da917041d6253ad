// The viewer's arithmetic, free of the page: zoom limits and steps, the
// fitted size, and the scroll positions that keep a point under the pointer.

export const SCHEMA_ZOOM = Object.freeze({
  min: 0.75,
  max: 8,
  stepIn: 1.22,
  stepOut: 0.82,
  // Smaller changes are ignored.
  minChange: 0.01,
  // Dragging pans only above this zoom.
  panAbove: 1.01,
  // Two clicks closer than this are a double click.
  doubleClickMs: 300,
});

export const DEFAULT_DRAWING_SIZE = Object.freeze({ width: 640, height: 360 });

// Kept free around the fitted drawing, in pixels, on each axis.
export const FIT_MARGIN_PX = 24;

export function clampZoom(zoom) {
  return Math.min(SCHEMA_ZOOM.max, Math.max(SCHEMA_ZOOM.min, zoom));
}

// The zoom to apply for a requested one, or null when the change is too
// small to count (the clamped value is compared with the current one).
export function acceptedZoom(current, requested) {
  if (!Number.isFinite(requested)) return null;
  const zoom = clampZoom(requested);
  return Math.abs(zoom - current) < SCHEMA_ZOOM.minChange ? null : zoom;
}

export function steppedZoom(current, direction) {
  return current * (direction > 0 ? SCHEMA_ZOOM.stepIn : SCHEMA_ZOOM.stepOut);
}

export function zoomLabel(zoom) {
  return `${Math.round(zoom * 100)}%`;
}

// `viewBox` text → { width, height }, or null when it does not give a
// positive size.
export function viewBoxSize(text) {
  const parts = String(text ?? '').trim().split(/[\s,]+/).map(Number);
  if (parts.length !== 4 || parts.some((n) => !Number.isFinite(n))) return null;
  const [, , width, height] = parts;
  return width > 0 && height > 0 ? { width, height } : null;
}

// The fitted size: the largest box of the drawing's proportions inside the
// available area less the margin, in whole pixels, at least 1.
export function fitBaseSize(drawing, area) {
  const width = drawing?.width > 0 ? drawing.width : DEFAULT_DRAWING_SIZE.width;
  const height = drawing?.height > 0 ? drawing.height : DEFAULT_DRAWING_SIZE.height;
  const ratio = width / height;
  const availableWidth = Math.max(1, area.width - FIT_MARGIN_PX);
  const availableHeight = Math.max(1, area.height - FIT_MARGIN_PX);
  const baseHeight = availableWidth / availableHeight > ratio ? availableHeight : availableWidth / ratio;
  return {
    width: Math.max(1, Math.round(baseHeight * ratio)),
    height: Math.max(1, Math.round(baseHeight)),
  };
}

export function displaySize(base, zoom) {
  return { width: Math.round(base.width * zoom), height: Math.round(base.height * zoom) };
}

// Scroll that keeps the drawing point under `point` (window coordinates) in
// place when the zoom is multiplied by `factor`; `area` is the drawing
// area's position and `scroll` its scroll before the change.
export function scrollKeepingPoint(point, area, scroll, factor) {
  const x = point.x - area.left;
  const y = point.y - area.top;
  return { left: (x + scroll.left) * factor - x, top: (y + scroll.top) * factor - y };
}

// Scroll while dragging: the drawing follows the pointer.
export function panScroll(start, position) {
  return {
    left: start.scroll.left - (position.x - start.x),
    top: start.scroll.top - (position.y - start.y),
  };
}

export function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

export function midpoint(a, b) {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

export function pinchZoom(start, currentDistance) {
  return start.distance > 0 ? start.zoom * (currentDistance / start.distance) : start.zoom;
}

export function canPan(zoom) {
  return zoom > SCHEMA_ZOOM.panAbove;
}

export function isDoubleClick(previousAt, now) {
  return now - previousAt < SCHEMA_ZOOM.doubleClickMs;
}

// What a double click does: from exactly 1 one step in about the click
// point, from any other zoom back to 1.
export function doubleClickAction(zoom) {
  return zoom === 1 ? 'zoom-in' : 'reset';
}

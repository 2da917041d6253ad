// The viewer's arithmetic: zoom steps and limits, the read-out, the fitted
// size, the scroll that keeps a point under the pointer, panning, pinching
// and double clicks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  acceptedZoom, canPan, clampZoom, displaySize, doubleClickAction, fitBaseSize, isDoubleClick, panScroll,
  pinchZoom, scrollKeepingPoint, steppedZoom, viewBoxSize, zoomLabel,
} from '../../src/reference/diagrams/zoom-math.js';

// Steps through setSchemaZoom's rule until nothing changes any more.
function stepUntilStill(direction, from = 1) {
  const seen = [];
  let zoom = from;
  for (;;) {
    const next = acceptedZoom(zoom, steppedZoom(zoom, direction));
    if (next === null) return seen;
    zoom = next;
    seen.push(zoom);
  }
}

test('zooming in from 1 goes 1.22, 1.4884, … and stops at 8; zooming out stops at 0.75', () => {
  const inward = stepUntilStill(1);
  assert.equal(inward.length, 11);
  assert.ok(Math.abs(inward[0] - 1.22) < 1e-12);
  assert.ok(Math.abs(inward[1] - 1.4884) < 1e-12);
  assert.equal(inward.at(-1), 8);
  assert.deepEqual(inward.slice(0, 3).map(zoomLabel), ['122%', '149%', '182%']);
  assert.deepEqual(stepUntilStill(-1), [0.82, 0.75]);
  assert.deepEqual(stepUntilStill(-1, 8).at(-1), 0.75);
  assert.equal(steppedZoom(2, 0), 2 * 0.82, 'anything but a positive direction steps out');
});

test('requested zooms are clamped, and changes under 0.01 ignored', () => {
  const cases = [
    [1, 1.005, null], [1, 1.01, 1.01], [1, 20, 8], [8, 9, null], [1, 0.1, 0.75], [0.75, 0.7, null],
    [1, Number.NaN, null], [2, 2.2, 2.2], [1, 1 + 0.0099, null],
  ];
  for (const [current, requested, expected] of cases) {
    assert.equal(acceptedZoom(current, requested), expected, `${current} → ${requested}`);
  }
  assert.deepEqual([0, 0.75, 3, 8, 100].map(clampZoom), [0.75, 0.75, 3, 8, 8]);
  assert.deepEqual([1, 0.75, 1.4884, 8, 0.999].map(zoomLabel), ['100%', '75%', '149%', '800%', '100%']);
});

test('the fitted size keeps the proportions inside the area less 24 px, in whole pixels', () => {
  const cases = [
    ['wide window: height decides', { width: 640, height: 360 }, { width: 1160, height: 650 }, { width: 1113, height: 626 }],
    ['tall window: width decides', { width: 640, height: 360 }, { width: 600, height: 900 }, { width: 576, height: 324 }],
    ['exact ratio', { width: 640, height: 360 }, { width: 664, height: 384 }, { width: 640, height: 360 }],
    ['no viewBox size: 640 × 360', null, { width: 664, height: 384 }, { width: 640, height: 360 }],
    ['square drawing', { width: 100, height: 100 }, { width: 524, height: 324 }, { width: 300, height: 300 }],
    ['collapsed area: at least 1 px', { width: 640, height: 360 }, { width: 0, height: 0 }, { width: 1, height: 1 }],
  ];
  for (const [what, drawing, area, expected] of cases) {
    assert.deepEqual(fitBaseSize(drawing, area), expected, what);
  }
  assert.deepEqual(displaySize({ width: 1113, height: 626 }, 1.22), { width: 1358, height: 764 });
});

test('zooming about a point keeps the drawing point under it', () => {
  const area = { left: 10, top: 60 };
  const cases = [
    [{ x: 10, y: 60 }, { left: 0, top: 0 }, 2, { left: 0, top: 0 }],
    [{ x: 110, y: 160 }, { left: 0, top: 0 }, 2, { left: 100, top: 100 }],
    [{ x: 110, y: 160 }, { left: 50, top: 20 }, 1.22, { left: 183 - 100, top: 146.4 - 100 }],
    [{ x: 210, y: 260 }, { left: 300, top: 100 }, 0.5, { left: 50, top: -50 }],
  ];
  for (const [point, scroll, factor, expected] of cases) {
    const got = scrollKeepingPoint(point, area, scroll, factor);
    assert.ok(Math.abs(got.left - expected.left) < 1e-9 && Math.abs(got.top - expected.top) < 1e-9,
      `${JSON.stringify({ point, scroll, factor })} → ${JSON.stringify(got)}`);
  }
});

test('panning follows the pointer, only above 1.01; pinch scales with the finger distance', () => {
  const start = { x: 300, y: 200, scroll: { left: 120, top: 80 } };
  assert.deepEqual(panScroll(start, { x: 250, y: 230 }), { left: 170, top: 50 });
  assert.deepEqual(panScroll(start, { x: 300, y: 200 }), { left: 120, top: 80 });
  assert.deepEqual([1, 1.01, 1.0101, 1.22, 0.75].map(canPan), [false, false, true, true, false]);
  assert.equal(pinchZoom({ distance: 100, zoom: 1.5 }, 200), 3);
  assert.equal(pinchZoom({ distance: 0, zoom: 1.5 }, 200), 1.5);
});

test('double click: two clicks under 300 ms; from exactly 1 it zooms in, otherwise it resets', () => {
  assert.deepEqual([[1000, 1299], [1000, 1300], [-Infinity, 5]].map(([a, b]) => isDoubleClick(a, b)), [true, false, false]);
  assert.deepEqual([1, 1.22, 0.82, 1.0000001].map(doubleClickAction), ['zoom-in', 'reset', 'reset', 'reset']);
});

test('viewBox text gives a positive size or nothing', () => {
  const cases = [
    ['0 0 640 360', { width: 640, height: 360 }], ['0,0,640,360', { width: 640, height: 360 }],
    [' -10 -10  100 50 ', { width: 100, height: 50 }], ['0 0 640', null], ['0 0 0 360', null],
    ['0 0 a b', null], ['', null], [null, null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(viewBoxSize(text), expected, String(text));
});

// The second reading of a display photo: when a photo counts as a display,
// which area is cut out, and how its lines join the first reading.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { darkBounds, darkShare, invertToGrey, mergeReadings } from '../../src/capture/photo/ocr-negative.js';

// An RGBA picture: light, with a dark rectangle.
function picture(width, height, dark = null) {
  const pixels = new Uint8ClampedArray(width * height * 4).fill(230);
  if (dark) {
    for (let y = dark.top; y < dark.bottom; y += 1) {
      for (let x = dark.left; x < dark.right; x += 1) pixels.fill(20, (y * width + x) * 4, (y * width + x) * 4 + 3);
    }
  }
  return pixels;
}

test('a photo with dark glass counts as a display, a nameplate does not', () => {
  const glass = { left: 4, top: 4, right: 60, bottom: 30 };
  assert.ok(darkShare(picture(64, 40, glass)) > 0.5);
  assert.equal(darkShare(picture(64, 40)), 0);
  assert.equal(darkShare(new Uint8ClampedArray(0)), 0);
});

test('the dark glass is found as the rows and columns that are mostly dark', () => {
  const glass = { left: 4, top: 4, right: 60, bottom: 30 };
  assert.deepEqual(darkBounds(picture(64, 40, glass), 64, 40), glass);
  // A thin dark line (a frame, a label) is no glass.
  assert.equal(darkBounds(picture(64, 40, { left: 0, top: 10, right: 64, bottom: 11 }), 64, 40), null);
});

test('the negative is grey: light figures on dark glass become dark on light', () => {
  assert.deepEqual([...invertToGrey(Uint8ClampedArray.from([240, 240, 240, 255, 20, 22, 28, 255]))],
    [15, 15, 15, 255, 233, 233, 233, 255]);
});

test('the second reading adds only the lines the first lacks', () => {
  assert.equal(mergeReadings('RATIONAL\n', 'rational\nService 11\n\nService  11'), 'RATIONAL\nService 11');
  assert.equal(mergeReadings('', 'Error 6'), 'Error 6');
  assert.equal(mergeReadings('Matricola KIT-OVN-01', ''), 'Matricola KIT-OVN-01');
});

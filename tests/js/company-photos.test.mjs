// When a photo is re-encoded before it is queued, and at what size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { compressionPlan } from '../../src/company/photo-compress.js';

const MB = 1024 * 1024;

test('photos are sent as they are unless too large in pixels or bytes', () => {
  const rows = [
    ['1200 × 900 at 1.5 MB goes unchanged', { width: 1200, height: 900, size: 1.5 * MB }, null],
    ['exactly 2 MB at 1600 px goes unchanged', { width: 1600, height: 1200, size: 2 * MB }, null],
    ['1200 × 900 at 3 MB is re-encoded at its size', { width: 1200, height: 900, size: 3 * MB }, { width: 1200, height: 900 }],
    ['4000 × 3000 becomes 1600 × 1200', { width: 4000, height: 3000, size: MB }, { width: 1600, height: 1200 }],
    ['a portrait keeps its shape', { width: 3000, height: 4000, size: MB }, { width: 1200, height: 1600 }],
    ['odd sides round to the nearest pixel', { width: 4001, height: 2999, size: MB }, { width: 1600, height: 1199 }],
    ['a thin strip keeps at least one pixel', { width: 100000, height: 10, size: MB }, { width: 1600, height: 1 }],
    ['an image without size is sent as it is', { width: 0, height: 0, size: 5 * MB }, null],
  ];
  for (const [label, input, expected] of rows) assert.deepEqual(compressionPlan(input), expected, label);
});

// The console layout's line icons and the labels left when an icon takes
// the place of their leading emoji.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { localizeLooseText } from '../../src/frame/i18n.js';
import {
  HOME_BUTTON_ICONS, ICON_CODE_POINTS, iconSvg, isDecorative,
} from '../../src/frame/console/icons.js';

// Every emoji the page shows in a menu entry, a home button or an icon box.
const REQUIRED = [
  0x229e, 0x1f3e0, 0x26a1, 0x1f4cb, 0x1f393, 0x1f4d6, 0x1f5c2, 0x1f4c4, 0x1f527, 0x1f916, 0x1f3e2, 0x2699, 0x26a0,
  0x1f4a1, 0x1f525, 0x1f4f7, 0x1f4f8, 0x1f50e, 0x1f6a8, 0x1f4ca, 0x1f4be, 0x1f4c2, 0x1f6e1, 0x1f504, 0x1f50c, 0x1f4c5,
  0x1f501, 0x1f3c6, 0x1f4c8, 0x2691, 0x1f6e0, 0x1f4d1, 0x1f5d2, 0x1f3af, 0x1f4a7, 0x2600, 0x1f321, 0x2744, 0x1f3ed,
  0x2692, 0x1f5a5, 0x1f3a5, 0x1f511, 0x1f6a9, 0x1f373, 0x2615, 0x1f374, 0x1f4a8, 0x2630,
];

test('one line icon per emoji of the table, drawn as strokes only', () => {
  assert.deepEqual([...ICON_CODE_POINTS].sort(), [...REQUIRED].sort());
  for (const codePoint of [...REQUIRED, ...Object.values(HOME_BUTTON_ICONS)]) {
    const svg = iconSvg(codePoint);
    assert.match(svg, /^<svg class="desk-svg" viewBox="0 0 24 24"[^>]* fill="none" stroke="currentColor" stroke-width="2"/);
    assert.doesNotMatch(svg, /fill="(?!none)|<script|on[a-z]+=|href/, codePoint.toString(16));
  }
  assert.equal(iconSvg(0x1f984), '');
});

test('which leading characters count as decorative', () => {
  for (const [text, decorative] of [
    ['⚡', true], ['⌚', true], ['⬛', true], ['🦄', true], ['✓', true],
    ['⊞', false], ['A', false], ['→', false], ['1', false],
  ]) assert.equal(isDecorative(text.codePointAt(0)), decorative, text);
});

test('a label that lost its leading emoji still reads in both languages', () => {
  for (const [italian, english] of [
    ['Esporta backup', 'Export backup'],
    ['Acquisisci foto', 'Take photo'],
    ['Conferma causa', 'Confirm cause'],
  ]) {
    assert.equal(localizeLooseText(italian, 'en'), english);
    assert.equal(localizeLooseText(italian, 'it'), italian);
  }
  // Only whole labels: a word of one is no label.
  assert.equal(localizeLooseText('backup', 'en'), 'backup');
});

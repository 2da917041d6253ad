// Line icons of the console layout, drawn for Kalvira on a 24 × 24 grid:
// no fill, stroke in the text colour, width 2, round ends. Each stands in
// for one emoji, found by its code point. They are plain constants, so the
// page inserts only markup written here.
const ICON_SHAPES = {
  // squared plus: four rounded squares
  0x229e: '<rect x="3" y="3" width="7" height="7" rx="1.5"/><rect x="14" y="3" width="7" height="7" rx="1.5"/>'
    + '<rect x="3" y="14" width="7" height="7" rx="1.5"/><rect x="14" y="14" width="7" height="7" rx="1.5"/>',
  // house with a door
  0x1f3e0: '<path d="M3 11l9-7 9 7"/><path d="M5 10v10h14V10"/><path d="M10 20v-6h4v6"/>',
  // lightning bolt
  0x26a1: '<path d="M13 2L4 14h7l-1 8 9-12h-7z"/>',
  // clipboard with two lines
  0x1f4cb: '<rect x="5" y="4" width="14" height="17" rx="2"/><path d="M9 3h6v3H9z"/><path d="M9 11h6M9 15h6"/>',
  // graduation cap
  0x1f393: '<path d="M2 9l10-5 10 5-10 5z"/><path d="M6 11v5c3 2.5 9 2.5 12 0v-5"/><path d="M22 9v6"/>',
  // open book
  0x1f4d6: '<path d="M12 6c-2-1.5-5-2-9-2v14c4 0 7 .5 9 2 2-1.5 5-2 9-2V4c-4 0-7 .5-9 2z"/><path d="M12 6v14"/>',
  // three stacked layers
  0x1f5c2: '<path d="M12 3l9 5-9 5-9-5z"/><path d="M3 12l9 5 9-5"/><path d="M3 16l9 5 9-5"/>',
  // page with folded corner and two lines
  0x1f4c4: '<path d="M6 2h8l5 5v15H6z"/><path d="M14 2v5h5"/><path d="M9 13h7M9 17h7"/>',
  // wrench
  0x1f527: '<path d="M14.5 6.5a4 4 0 0 0 5 5l-9 9a2.1 2.1 0 0 1-3-3l9-9a4 4 0 0 0-2-2z"/><path d="M14.5 6.5l3-3a4 4 0 0 1 3 3l-3 3"/>',
  // robot head with antenna
  0x1f916: '<rect x="4" y="8" width="16" height="12" rx="3"/><path d="M12 8V4"/><circle cx="12" cy="3" r="1"/>'
    + '<path d="M9 13v1M15 13v1M9 17h6"/>',
  // office building
  0x1f3e2: '<path d="M5 21V4h10v17"/><path d="M15 9h4v12"/><path d="M3 21h18"/><path d="M8 8h1M11 8h1M8 12h1M11 12h1M8 16h1M11 16h1"/>',
  // three vertical sliders
  0x2699: '<path d="M6 3v18M12 3v18M18 3v18"/><path d="M4 8h4M10 15h4M16 10h4"/>',
  // warning triangle with exclamation mark
  0x26a0: '<path d="M12 3l10 18H2z"/><path d="M12 10v5M12 18v.5"/>',
  // light bulb
  0x1f4a1: '<path d="M9 18h6M10 21h4"/><path d="M12 3a6 6 0 0 0-4 10.5c.7.7 1 1.5 1 2.5h6c0-1 .3-1.8 1-2.5A6 6 0 0 0 12 3z"/>',
  // flame
  0x1f525: '<path d="M12 22a7 7 0 0 0 7-7c0-4-3-6-4-10-2 2-3 4-3 6-1-1-2-2-2-4-3 2-5 5-5 8a7 7 0 0 0 7 7z"/>',
  // camera
  0x1f4f7: '<path d="M3 8h4l2-3h6l2 3h4v12H3z"/><circle cx="12" cy="13" r="4"/>',
  // camera with a flash stroke
  0x1f4f8: '<path d="M3 9h4l2-3h6l2 3h4v11H3z"/><circle cx="12" cy="14" r="3.5"/><path d="M18 2l-2 3h3l-2 3"/>',
  // magnifying glass
  0x1f50e: '<circle cx="10" cy="10" r="6"/><path d="M14.5 14.5L21 21"/>',
  // beacon light on a base
  0x1f6a8: '<path d="M7 18v-6a5 5 0 0 1 10 0v6"/><path d="M4 18h16v3H4z"/><path d="M12 2v2M4 6l1.5 1.5M20 6l-1.5 1.5"/>',
  // three bars on a base line
  0x1f4ca: '<path d="M3 21h18"/><path d="M6 17v-6M12 17V5M18 17v-9"/>',
  // floppy disk
  0x1f4be: '<path d="M4 4h13l3 3v13H4z"/><path d="M8 4v5h7V4"/><rect x="7" y="13" width="10" height="7"/>',
  // folder
  0x1f4c2: '<path d="M3 6h6l2 2h10v11H3z"/>',
  // shield
  0x1f6e1: '<path d="M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z"/>',
  // two circular arrows
  0x1f504: '<path d="M20 11a8 8 0 0 0-14-5l-2 2"/><path d="M4 4v4h4"/><path d="M4 13a8 8 0 0 0 14 5l2-2"/><path d="M20 20v-4h-4"/>',
  // plug
  0x1f50c: '<path d="M9 2v5M15 2v5"/><path d="M6 7h12v4a6 6 0 0 1-12 0z"/><path d="M12 17v5"/>',
  // calendar
  0x1f4c5: '<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>',
  // two opposed arrows in a loop
  0x1f501: '<path d="M4 11V9a3 3 0 0 1 3-3h13"/><path d="M17 3l3 3-3 3"/><path d="M20 13v2a3 3 0 0 1-3 3H4"/><path d="M7 21l-3-3 3-3"/>',
  // trophy
  0x1f3c6: '<path d="M7 4h10v6a5 5 0 0 1-10 0z"/><path d="M7 6H4v2a3 3 0 0 0 3 3M17 6h3v2a3 3 0 0 1-3 3"/><path d="M12 15v4M8 21h8"/>',
  // rising line with arrow head
  0x1f4c8: '<path d="M3 20l6-6 4 4 8-9"/><path d="M15 9h6v6"/>',
  // notched flag on a pole
  0x2691: '<path d="M5 21V3"/><path d="M5 4h14l-3 5 3 5H5"/>',
  // hammer and wrench
  0x1f6e0: '<path d="M4 20l9-9"/><path d="M11 5l3-2 5 5-2 3-3-3z"/><path d="M20 20l-7-7"/><path d="M5 4a3 3 0 0 0 3 4l2 2-2 2-2-2a3 3 0 0 0-4-3"/>',
  // bookmark
  0x1f4d1: '<path d="M6 3h12v18l-6-4-6 4z"/>',
  // note sheet with folded corner and lines
  0x1f5d2: '<path d="M5 3h14v13l-5 5H5z"/><path d="M14 21v-5h5"/><path d="M8 8h8M8 12h8"/>',
  // three concentric circles
  0x1f3af: '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="5.5"/><circle cx="12" cy="12" r="2"/>',
  // drop
  0x1f4a7: '<path d="M12 3c3 4.5 6 7.5 6 11a6 6 0 0 1-12 0c0-3.5 3-6.5 6-11z"/>',
  // sun with rays
  0x2600: '<circle cx="12" cy="12" r="4"/><path d="M12 2v2M12 20v2M2 12h2M20 12h2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"/>',
  // thermometer
  0x1f321: '<path d="M10 14V5a2 2 0 0 1 4 0v9a4 4 0 1 1-4 0z"/><path d="M12 9v8"/>',
  // three crossing lines
  0x2744: '<path d="M12 2v20M3.3 7l17.4 10M3.3 17L20.7 7"/>',
  // factory with saw-tooth roof
  0x1f3ed: '<path d="M3 21V10l5 3V10l5 3V10l5 3V4h3v17z"/><path d="M7 17h2M12 17h2"/>',
  // hammer
  0x2692: '<path d="M14 4l6 6-3 1-4-4z"/><path d="M13 7L3 17l3 3 10-10"/>',
  // monitor on a stand
  0x1f5a5: '<rect x="3" y="4" width="18" height="12" rx="1.5"/><path d="M12 16v4M8 20h8"/>',
  // clapperboard
  0x1f3a5: '<path d="M3 10h18v10H3z"/><path d="M3 10l1-5 16-2 1 5"/><path d="M8 4.5l2 4M14 3.7l2 4.3"/>',
  // key
  0x1f511: '<circle cx="7.5" cy="14.5" r="4.5"/><path d="M11 11l9-9M16 6l3 3M14 8l2 2"/>',
  // pennant on a pole
  0x1f6a9: '<path d="M5 21V3"/><path d="M5 4l13 4.5L5 13"/>',
  // bowl with three steam lines
  0x1f373: '<path d="M3 13h18a9 7 0 0 1-18 0z"/><path d="M8 3v5M12 3v5M16 3v5"/>',
  // cup with handle and steam
  0x2615: '<path d="M4 10h12v6a5 5 0 0 1-5 5h-2a5 5 0 0 1-5-5z"/><path d="M16 12h2a2.5 2.5 0 0 1 0 5h-2.5"/><path d="M8 3v4M12 3v4"/>',
  // fork and knife
  0x1f374: '<path d="M6 2v7a2 2 0 0 0 4 0V2M8 2v20"/><path d="M17 22V2c-2 2-3 5-3 8h3"/>',
  // three wind lines
  0x1f4a8: '<path d="M3 8h10a3 3 0 1 0-3-3"/><path d="M3 12h15a3 3 0 1 1-3 3"/><path d="M3 16h7"/>',
  // three horizontal lines
  0x2630: '<path d="M4 6h16M4 12h16M4 18h16"/>',
};

export const ICON_CODE_POINTS = Object.freeze(Object.keys(ICON_SHAPES).map(Number));

export function hasIcon(codePoint) {
  return Object.hasOwn(ICON_SHAPES, codePoint);
}

// The icon's markup for a code point, or '' when the table has none.
export function iconSvg(codePoint) {
  const shape = ICON_SHAPES[codePoint];
  if (!shape) return '';
  return '<svg class="desk-svg" viewBox="0 0 24 24" width="24" height="24" fill="none" stroke="currentColor"'
    + ` stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true" focusable="false">${shape}</svg>`;
}

// Home buttons by their data-t key, and the emoji each shows.
export const HOME_BUTTON_ICONS = Object.freeze({
  open_diagnosis: 0x26a1,
  history: 0x1f4cb,
  learn: 0x1f393,
  browse_content: 0x1f4d6,
  technical_tools: 0x1f527,
});

// A first character counts as decorative when it is a pictograph or
// symbol: U+2300–U+27BF, U+2B00–U+2BFF, U+1F000 and above.
export function isDecorative(codePoint) {
  return (codePoint >= 0x2300 && codePoint <= 0x27bf)
    || (codePoint >= 0x2b00 && codePoint <= 0x2bff)
    || codePoint >= 0x1f000;
}

const VARIATION_SELECTOR = /\uFE0F/g;

export function stripVariation(textValue) {
  return String(textValue ?? '').replace(VARIATION_SELECTOR, '').trim();
}

export function firstCodePoint(textValue) {
  return String(textValue ?? '').codePointAt(0);
}

// Turns a fetched drawing into what the viewer shows. The drawing is parsed
// only to be checked and measured: it reaches the page as an image, never as
// markup, so nothing in it can run.
import { DEFAULT_DRAWING_SIZE, viewBoxSize } from './zoom-math.js';

const SVG_NS = 'http://www.w3.org/2000/svg';

const lengthOf = (text) => {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) && value > 0 ? value : null;
};

// SVG text → { markup, width, height }: without `width` and `height`, with
// a viewBox (from the old attributes, else 640 × 360) and centred scaling.
// Throws when the text is not an SVG document.
export function prepareDrawing(text, parser = new DOMParser(), serializer = new XMLSerializer()) {
  const doc = parser.parseFromString(String(text ?? ''), 'image/svg+xml');
  const svg = doc.documentElement;
  if (!svg || svg.localName !== 'svg' || svg.namespaceURI !== SVG_NS
    || doc.getElementsByTagName('parsererror').length) {
    throw new Error('not an SVG drawing');
  }
  const width = lengthOf(svg.getAttribute('width')) ?? DEFAULT_DRAWING_SIZE.width;
  const height = lengthOf(svg.getAttribute('height')) ?? DEFAULT_DRAWING_SIZE.height;
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  let size = viewBoxSize(svg.getAttribute('viewBox'));
  if (!size) {
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    size = { width, height };
  }
  svg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  return { markup: serializer.serializeToString(doc), ...size };
}

// The prepared drawing as a decoded image, or a rejection. The image's
// object URL lives as long as the image is kept.
export async function drawingImage(prepared, alt) {
  const url = URL.createObjectURL(new Blob([prepared.markup], { type: 'image/svg+xml' }));
  const img = new Image();
  img.className = 'schema-drawing';
  img.alt = alt;
  img.draggable = false;
  img.decoding = 'async';
  img.src = url;
  try {
    await img.decode();
  } catch (err) {
    URL.revokeObjectURL(url);
    throw err;
  }
  return { img, url };
}

// Reads a screenshot in X Window Dump format (what `xwd` writes) into RGB
// pixels, for the 24/32-bit TrueColor visuals an Xvfb screen uses.
export function parseXwd(buffer) {
  const field = (i) => buffer.readUInt32BE(i * 4);
  const headerSize = field(0);
  const width = field(4);
  const height = field(5);
  const byteOrder = field(7); // 0 = least significant byte first
  const bitsPerPixel = field(11);
  const bytesPerLine = field(12);
  const masks = [field(14), field(15), field(16)];
  const colormapEntries = field(19);
  if (field(1) !== 7 || field(2) !== 2) throw new Error('not a ZPixmap xwd dump');
  if (bitsPerPixel !== 32 && bitsPerPixel !== 24) throw new Error(`unsupported depth ${bitsPerPixel}`);
  const start = headerSize + colormapEntries * 12;
  const shift = (mask) => Math.log2(mask & -mask);
  const shifts = masks.map(shift);
  const step = bitsPerPixel / 8;
  const pixel = (x, y) => {
    const at = start + y * bytesPerLine + x * step;
    let value = 0;
    for (let b = 0; b < step; b += 1) {
      const byte = buffer[at + b];
      value = byteOrder === 0 ? value + byte * 2 ** (8 * b) : value * 256 + byte;
    }
    return masks.map((mask, i) => Math.floor((value & mask) / 2 ** shifts[i]) & 0xff);
  };
  return { width, height, pixel };
}

// Share of pixels within `tolerance` (per channel) of each wanted colour.
export function colourShares(image, colours, tolerance = 10) {
  const counts = colours.map(() => 0);
  for (let y = 0; y < image.height; y += 2) {
    for (let x = 0; x < image.width; x += 2) {
      const [r, g, b] = image.pixel(x, y);
      colours.forEach(([cr, cg, cb], i) => {
        if (Math.abs(r - cr) <= tolerance && Math.abs(g - cg) <= tolerance && Math.abs(b - cb) <= tolerance) counts[i] += 1;
      });
    }
  }
  const total = Math.ceil(image.height / 2) * Math.ceil(image.width / 2);
  return counts.map((c) => c / total);
}

// Cleaning of free text before it is stored, shown on one line or sent.

export function sanitizeText(value, maxLength = 160) {
  return String(value ?? '').replace(/\s+/g, ' ').trim().slice(0, maxLength);
}

const BLANK_LINE = /^\s*$/;

// Keeps the line structure but drops carriage returns, trailing blanks and
// empty lines (every whitespace run that ends in a line feed becomes one
// line feed). Done line by line: a pasted OCR dump can be long, and a
// backtracking pattern over long blank runs would be quadratic.
export function sanitizeLongText(value, maxLength = 4000) {
  const lines = String(value ?? '').replace(/\r/g, '').split('\n');
  const last = lines.length - 1;
  const kept = lines
    .filter((line, i) => i === 0 || i === last || !BLANK_LINE.test(line))
    .map((line, i, all) => (i === all.length - 1 ? line : line.trimEnd()));
  return kept.join('\n').trim().slice(0, maxLength);
}

// Numbers as technicians type them on site ("2,5" or "2.5") and as the
// calculators print them (a point, a fixed number of decimals, never "-0").

// Beyond these a figure is a typing slip, not a measurement: the calculator
// says so instead of printing a number no instrument gives.
export const MAX_TOOL_INPUT = 1e9;
export const MAX_TOOL_RESULT = 1e12;

const DECIMAL = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)(?:e[+-]?\d+)?$/i;

// → a number, NaN for an empty or non-numeric text, ±Infinity for a figure
// too large to hold ("1e999").
export function parseDecimal(value) {
  const text = String(value ?? '').trim();
  if (!DECIMAL.test(text)) return Number.NaN;
  return Number(text.replace(',', '.'));
}

export const isNumber = (value) => !Number.isNaN(value);

// A number that is no typing slip: finite and within the inputs' range.
export const inRange = (value, limit = MAX_TOOL_INPUT) => Number.isFinite(value) && Math.abs(value) <= limit;

export function formatFixed(value, decimals) {
  const text = value.toFixed(decimals);
  return /^-0(?:\.0+)?$/.test(text) ? text.slice(1) : text;
}

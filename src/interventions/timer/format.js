// How an elapsed time reads: compact on badges ("01:05", "3h 05m"), verbose
// in sentences ("1m 5s", "1h 2m"). Both round to whole seconds, halves up,
// and never show a negative time (a wall clock set back reads as zero).
function wholeSeconds(ms) {
  const seconds = Math.round(Number(ms) / 1000);
  return Number.isFinite(seconds) && seconds > 0 ? seconds : 0;
}

function splitSeconds(ms) {
  const total = wholeSeconds(ms);
  return { h: Math.floor(total / 3600), m: Math.floor((total % 3600) / 60), s: total % 60 };
}

const twoDigits = (n) => String(n).padStart(2, '0');

export function formatElapsedCompact(ms) {
  const { h, m, s } = splitSeconds(ms);
  return h > 0 ? `${h}h ${twoDigits(m)}m` : `${twoDigits(m)}:${twoDigits(s)}`;
}

export function formatElapsedVerbose(ms) {
  const { h, m, s } = splitSeconds(ms);
  if (h > 0) return `${h}h ${m}m`;
  if (m > 0) return `${m}m ${s}s`;
  return `${s}s`;
}

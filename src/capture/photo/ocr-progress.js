// Progress of the OCR engine as the intake shows it: one 'loading' bar over
// the engine's start (its code, its compiled module, the language data, the
// recogniser's set-up) and one 'recognizing' bar per photo.
//
// Share of the loading bar each step of the engine's start covers, by the
// status text tesseract.js reports; the language data is the long part.
const LOADING_STEPS = [
  ['loading tesseract core', 0, 0.15],
  ['initializing tesseract', 0.15, 0.35],
  ['loading language traineddata', 0.35, 0.9],
  ['initializing api', 0.9, 1],
];

const RECOGNIZING_STATUS = 'recognizing text';

function fraction(value) {
  const n = Number(value);
  return Number.isFinite(n) ? Math.min(1, Math.max(0, n)) : null;
}

// The position on the loading bar of one engine message, or null when the
// message is not a step of the engine's start.
export function loadingProgressOf(message) {
  const step = LOADING_STEPS.find(([status]) => status === message?.status);
  if (!step) return null;
  const [, from, to] = step;
  const done = fraction(message.progress);
  return done === null ? from : from + (to - from) * done;
}

// The recognition's own progress from one engine message, or null when the
// message is about something else.
export function recognizingProgressOf(message) {
  if (message?.status !== RECOGNIZING_STATUS) return null;
  return fraction(message.progress);
}

// Keeps a bar from moving backwards when the engine reports its steps out
// of order (the two language files load side by side).
export function forwardOnly(report) {
  let furthest = 0;
  return (progress) => {
    if (progress === null) {
      report(null);
      return;
    }
    furthest = Math.max(furthest, progress);
    report(furthest);
  };
}

// What a technician has done with the lessons, as kept on the device:
// lesson id → { completed, ts, quizScore, timeMin }. Pure rules plus the
// one place that reads and writes the stored object.
import { STORAGE_KEYS } from '../../interventions/store/storage-keys.js';

const isPlainObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const isWhole = (value) => Number.isInteger(value) && value >= 0;

// A member written by another version, or damaged by hand, is dropped on its
// own: the other lessons keep their records.
function isLessonProgress(value) {
  return isPlainObject(value)
    && value.completed === true
    && isWhole(value.ts)
    && (value.quizScore === null || (isWhole(value.quizScore) && value.quizScore <= 100))
    && isWhole(value.timeMin);
}

export function parseLearnProgress(raw) {
  if (typeof raw !== 'string' || raw === '') return {};
  let value;
  try {
    value = JSON.parse(raw);
  } catch {
    return {};
  }
  if (!isPlainObject(value)) return {};
  const progress = {};
  for (const [id, record] of Object.entries(value)) {
    if (isLessonProgress(record)) progress[id] = record;
  }
  return progress;
}

const defaultStorage = () => globalThis.localStorage;

export function getLearnProgress(storage = defaultStorage()) {
  try {
    return parseLearnProgress(storage?.getItem(STORAGE_KEYS.learnProgress));
  } catch (err) {
    console.warn('Lesson progress could not be read', err);
    return {};
  }
}

// Returns whether the object was stored; a full or refused storage
// leaves the earlier records as they were.
export function saveLearnProgress(progress, storage = defaultStorage()) {
  try {
    storage.setItem(STORAGE_KEYS.learnProgress, JSON.stringify(progress));
    return true;
  } catch (err) {
    console.warn('Lesson progress could not be saved', err);
    return false;
  }
}

export const countCompleted = (progress) => Object.values(progress ?? {}).filter((p) => p?.completed === true).length;

// Whole minutes, half up: under 30 seconds counts as 0, 95 seconds as 2.
export const elapsedMinutes = (startMs, nowMs) => Math.max(0, Math.round((nowMs - startMs) / 60000));

// answers: slide index → { selected, correct }.
export function quizTally(slides, answers) {
  const quizSlides = (Array.isArray(slides) ? slides : []).map((slide, i) => [slide, i])
    .filter(([slide]) => slide?.type === 'quiz');
  const right = quizSlides.filter(([, i]) => answers?.[i]?.correct === true).length;
  return { right, total: quizSlides.length };
}

export function lessonProgressRecord({ slides, answers, startMs, nowMs }) {
  const { right, total } = quizTally(slides, answers);
  return {
    completed: true,
    ts: Math.round(nowMs),
    quizScore: total ? Math.round((right / total) * 100) : null,
    timeMin: elapsedMinutes(startMs, nowMs),
  };
}

// Completing a lesson again replaces its record; the others are untouched.
export const withLessonCompleted = (progress, lessonId, record) => ({ ...progress, [lessonId]: record });

// The lessons screen: the catalogue by category with the technician's own
// progress, a lesson slide by slide with its quiz, and the completion view.
// Starting the diagnosis a lesson links to lives in lesson-diagnosis.js,
// which reaches the diagnosis form; this module must stay importable by
// the navigation without pulling the form in.
import { t } from '../frame/i18n.js';
import { toast } from '../frame/toast.js';
import { fetchVocabolario } from '../knowledge/vocabolario.js';
import { asArray } from '../knowledge/values.js';
import {
  getLearnProgress, lessonProgressRecord, quizTally, saveLearnProgress, withLessonCompleted, elapsedMinutes,
} from './learn/progress.js';
import { nextStep, previousIndex, recordQuizAnswer } from './learn/viewer-rules.js';
import { learnCompleteHtml, learnListHtml, learnViewerHtml } from './learn/views.js';
import { referenceState } from './state.js';

export { getLearnProgress, saveLearnProgress } from './learn/progress.js';

export const LEARN_INDEX_PATH = 'data/learn/index.json';
const LEARN_DIR = 'data/learn/';
const VIEWS = ['learn-list', 'learn-viewer', 'learn-complete'];
// A lesson that takes longer than this to arrive shows that it is coming.
const SLOW_OPEN_MS = 300;

const element = (id) => (typeof document === 'undefined' ? null : document.getElementById(id));
const scrollTop = () => globalThis.scrollTo?.(0, 0);

function showView(id) {
  for (const view of VIEWS) {
    const el = element(view);
    if (el) el.hidden = view !== id;
  }
}

const shownView = () => VIEWS.find((id) => element(id) && !element(id).hidden) ?? null;

function isLearnIndex(value) {
  return value !== null && typeof value === 'object'
    && Array.isArray(value.categories) && Array.isArray(value.lessons);
}

// The catalogue of the current language (the Italian one stands in when the
// localized file is missing); nothing when neither can be read.
export async function loadLearnIndex() {
  if (referenceState.learnIndex) return referenceState.learnIndex;
  try {
    const index = await fetchVocabolario(LEARN_INDEX_PATH);
    if (!isLearnIndex(index)) throw new Error(index === null ? 'not found' : 'not a lesson catalogue');
    referenceState.learnIndex = index;
    return index;
  } catch (err) {
    console.error('Learn index load failed', err);
    return null;
  }
}

export function clearLearnIndex() {
  referenceState.learnIndex = null;
}

// A file name from the catalogue is a bare name: anything that would lead
// out of the lessons folder is refused before it is requested.
const SAFE_FILE = /^[A-Za-z0-9_-]+\.json$/;

function isLesson(value) {
  return value !== null && typeof value === 'object' && Array.isArray(value.slides) && value.slides.length > 0;
}

export async function fetchLearnLesson(entry) {
  const file = String(entry?.file ?? '');
  const lesson = SAFE_FILE.test(file) ? await fetchVocabolario(LEARN_DIR + file) : null;
  if (!isLesson(lesson)) throw new Error(`Learn lesson load failed: ${file}`);
  return lesson;
}

export async function renderLearnList() {
  const index = await loadLearnIndex();
  const list = element('learn-list');
  if (!index || !list) return;
  list.innerHTML = learnListHtml(index, getLearnProgress());
}

function focusInViewer(selector) {
  const viewer = element('learn-viewer');
  const target = viewer?.querySelector(selector);
  if (target && !target.disabled && !target.hidden) target.focus({ preventScroll: true });
}

// `focus`: where the keyboard goes after the redraw, when it was in the viewer.
function renderSlide({ focus = null } = {}) {
  const viewer = element('learn-viewer');
  const lesson = referenceState.currentLesson;
  if (!viewer || !lesson) return;
  const hadFocus = viewer.contains(document.activeElement);
  viewer.innerHTML = learnViewerHtml(lesson, referenceState.currentSlideIdx, referenceState.learnQuizAnswers);
  if (hadFocus && focus) focusInViewer(focus);
  scrollTop();
}

const findEntry = (index, lessonId) => asArray(index?.lessons).find((l) => String(l?.id) === String(lessonId)) ?? null;

function markOpening(lessonId, busy) {
  const card = element('learn-list')?.querySelector(`[data-lesson="${CSS.escape(String(lessonId))}"]`);
  if (!card) return;
  card.classList.toggle('busy', busy);
  if (busy) card.setAttribute('aria-busy', 'true');
  else card.removeAttribute('aria-busy');
}

// A lesson that cannot be read: the technician is told, the screen stays usable.
async function readLessonOrWarn(entry) {
  try {
    return await fetchLearnLesson(entry);
  } catch (err) {
    console.error(err);
    toast(t('error_retry'));
    return null;
  }
}

let openRequest = 0;

export async function openLesson(lessonId) {
  const entry = findEntry(await loadLearnIndex(), lessonId);
  if (!entry) return;
  const request = ++openRequest;
  const slow = setTimeout(() => markOpening(lessonId, true), SLOW_OPEN_MS);
  const lesson = await readLessonOrWarn(entry);
  clearTimeout(slow);
  markOpening(lessonId, false);
  if (!lesson) return;
  // A later click won the race.
  if (request !== openRequest) return;
  referenceState.currentLesson = lesson;
  referenceState.currentLessonId = entry.id;
  referenceState.currentSlideIdx = 0;
  referenceState.learnQuizAnswers = {};
  referenceState.learnStartTime = Date.now();
  showView('learn-viewer');
  renderSlide({ focus: '.learn-next' });
  // The list button that opened it is gone from view; the viewer takes the keyboard.
  element('learn-viewer')?.querySelector('.learn-back')?.focus({ preventScroll: true });
}

const currentSlides = () => asArray(referenceState.currentLesson?.slides);

export function learnNextSlide() {
  if (!referenceState.currentLesson) return;
  const slides = currentSlides();
  const idx = referenceState.currentSlideIdx;
  // The button is disabled then; a call by name must not skip the quiz either.
  if (slides[idx]?.type === 'quiz' && !referenceState.learnQuizAnswers[idx]) return;
  const step = nextStep(idx, slides.length);
  if (step.kind === 'complete') {
    completeLesson();
    return;
  }
  referenceState.currentSlideIdx = step.index;
  renderSlide({ focus: '.learn-next' });
}

export function learnPrevSlide() {
  if (!referenceState.currentLesson) return;
  referenceState.currentSlideIdx = previousIndex(referenceState.currentSlideIdx);
  renderSlide({ focus: referenceState.currentSlideIdx === 0 ? '.learn-next' : '.learn-prev' });
}

export function answerQuiz(optionIdx) {
  if (!referenceState.currentLesson) return;
  const before = referenceState.learnQuizAnswers;
  const after = recordQuizAnswer(before, currentSlides(), referenceState.currentSlideIdx, optionIdx);
  if (after === before) return;
  referenceState.learnQuizAnswers = after;
  renderSlide({ focus: '.learn-next' });
}

function drawCompletion(tally) {
  const box = element('learn-complete');
  if (box) box.innerHTML = learnCompleteHtml(referenceState.currentLesson, tally);
}

export function completeLesson() {
  const lesson = referenceState.currentLesson;
  if (!lesson) return;
  const now = Date.now();
  const slides = currentSlides();
  const answers = referenceState.learnQuizAnswers;
  const record = lessonProgressRecord({ slides, answers, startMs: referenceState.learnStartTime, nowMs: now });
  const id = referenceState.currentLessonId ?? lesson.id;
  saveLearnProgress(withLessonCompleted(getLearnProgress(), id, record));
  const tally = { ...quizTally(slides, answers), minutes: elapsedMinutes(referenceState.learnStartTime, now) };
  referenceState.learnCompletion = tally;
  drawCompletion(tally);
  showView('learn-complete');
  element('learn-complete')?.querySelector('button')?.focus({ preventScroll: true });
  scrollTop();
}

export function closeLesson() {
  referenceState.currentLesson = null;
  referenceState.currentLessonId = null;
  referenceState.currentSlideIdx = 0;
  referenceState.learnCompletion = null;
  showView('learn-list');
  const drawn = renderLearnList();
  scrollTop();
  return drawn;
}

// A language change while the screen is on show: the same lesson, slide and
// answers in the new language.
export async function refreshLearnView() {
  clearLearnIndex();
  const index = await loadLearnIndex();
  if (!index) return;
  if (!referenceState.currentLesson) {
    await renderLearnList();
    return;
  }
  const entry = findEntry(index, referenceState.currentLessonId ?? referenceState.currentLesson.id);
  if (!entry) {
    await closeLesson();
    return;
  }
  const lesson = await readLessonOrWarn(entry);
  if (!lesson) {
    await closeLesson();
    return;
  }
  referenceState.currentLesson = lesson;
  const view = shownView();
  if (view === 'learn-viewer') {
    referenceState.currentSlideIdx = Math.min(referenceState.currentSlideIdx, asArray(lesson.slides).length - 1);
    renderSlide();
  } else if (view === 'learn-complete' && referenceState.learnCompletion) {
    drawCompletion(referenceState.learnCompletion);
  } else {
    await renderLearnList();
  }
}

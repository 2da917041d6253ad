// The lesson screen's markup: the list, one slide, the completion view.
// Every text from a lesson file is escaped here; lesson texts sit under
// translate="no" since they are already in the language they were read in,
// while the screen's own labels carry their keys (data-t) for the
// translation pass.
import { escapeHtml } from '../../frame/escape.js';
import { t } from '../../frame/i18n.js';
import { asArray } from '../../knowledge/values.js';
import { countCompleted } from './progress.js';
import { nextButtonState, progressPercent } from './viewer-rules.js';

const text = (value) => escapeHtml(value == null ? '' : String(value));
const jsString = (value) => escapeHtml(JSON.stringify(String(value)));
const labelled = (key, suffix = '') => `data-t="${key}"${suffix ? ` data-t-suffix="${escapeHtml(suffix)}"` : ''}`
  + `>${escapeHtml(t(key) + suffix)}`;

// Theory and practice bodies: **bold** within one line, a blank line is a
// paragraph break (two line breaks), any other line break stays one.
export function formatLearnBody(body) {
  const escaped = text(body).replace(/\r\n?/g, '\n');
  return escaped
    .replace(/\*\*([^*\n]+?)\*\*/g, '<strong>$1</strong>')
    .replace(/\n\n/g, '<br><br>')
    .replace(/\n/g, '<br>');
}

// The entries of the catalogue that belong to a known category, grouped in
// catalogue order.
export function learnSections(index) {
  const lessons = asArray(index?.lessons).filter((l) => l && typeof l === 'object' && l.id != null);
  return asArray(index?.categories).filter((c) => c && c.id != null)
    .map((category) => ({ category, lessons: lessons.filter((l) => l.category === category.id) }));
}

const difficultyDots = (difficulty) => {
  const filled = Math.max(0, Math.min(3, Math.trunc(Number(difficulty)) || 0));
  const dots = [0, 1, 2].map((i) => `<span class="learn-dot${i < filled ? ' filled' : ''}"></span>`).join('');
  return `<span class="learn-dots" role="img" aria-label="${filled}/3">${dots}</span>`;
};

function lessonCard(lesson, done) {
  const minutes = Number.isFinite(Number(lesson.duration_min)) ? Math.trunc(Number(lesson.duration_min)) : '';
  return `<button type="button" class="learn-card${done ? ' completed' : ''}" data-lesson="${text(lesson.id)}"`
    + ` onclick="openLesson(${jsString(lesson.id)})">`
    + `<span class="learn-status" aria-hidden="true">${done ? '✓' : '▶'}</span>`
    + `<span class="learn-card-title" translate="no">${text(lesson.title)}</span>`
    + `<span class="learn-card-meta"><span class="learn-duration">${minutes} min</span>${difficultyDots(lesson.difficulty)}</span>`
    + '</button>';
}

export function learnListHtml(index, progress) {
  const done = (id) => progress?.[id]?.completed === true;
  const n = countCompleted(progress);
  const badge = n > 0
    ? `<p class="learn-badge badge badge-accent">🔥 ${n} <span data-t="lessons_completed">${text(t('lessons_completed'))}</span></p>`
    : '';
  const sections = learnSections(index).map(({ category, lessons }) => {
    const finished = lessons.filter((l) => done(l.id)).length;
    return `<section class="learn-category" data-category="${text(category.id)}">`
      + '<h2 class="learn-category-head">'
      + `<span class="learn-category-icon" aria-hidden="true">${text(category.icon)}</span>`
      + `<span class="learn-category-title" translate="no">${text(category.title)}</span>`
      + `<span class="learn-category-count">${finished}/${lessons.length}</span></h2>`
      + `<div class="learn-cards">${lessons.map((l) => lessonCard(l, done(l.id))).join('')}</div></section>`;
  }).join('');
  return badge + sections;
}

function quizHtml(slide, answer) {
  const options = asArray(slide.options);
  const answered = Boolean(answer);
  const buttons = options.map((option, i) => {
    let state = '';
    if (answered && i === slide.correct) state = ' right';
    else if (answered && i === answer.selected) state = ' wrong';
    const disabled = answered && !state ? ' disabled' : '';
    const pressed = answered && i === answer.selected ? ' aria-pressed="true"' : '';
    return `<button type="button" class="learn-option${state}" data-option="${i}"${disabled}${pressed}`
      + ` onclick="answerQuiz(${i})">${text(option)}</button>`;
  }).join('');
  const explanation = answered
    ? `<p class="learn-explanation${answer.correct ? '' : ' wrong'}">${answer.correct ? '✅ ' : '❌ '}${text(slide.explanation)}</p>`
    : '';
  return `<p class="learn-question">${text(slide.question)}</p><div class="learn-options">${buttons}</div>${explanation}`;
}

const heading = (value) => `<h3 class="learn-slide-title">${text(value)}</h3>`;
const bigIcon = (value) => `<div class="learn-slide-icon" aria-hidden="true">${text(value)}</div>`;

export function slideBodyHtml(slide, answer) {
  switch (slide?.type) {
    case 'intro':
    case 'fact':
      return bigIcon(slide.icon || (slide.type === 'intro' ? '🎯' : '💡')) + heading(slide.title)
        + `<p class="learn-body">${text(slide.body)}</p>`;
    case 'theory':
      return heading(slide.title) + `<p class="learn-body">${formatLearnBody(slide.body)}</p>`
        + (slide.highlight ? `<p class="learn-highlight">${text(slide.highlight)}</p>` : '');
    case 'practice':
      return bigIcon('🛠') + heading(slide.title) + `<p class="learn-body">${formatLearnBody(slide.body)}</p>`
        + (slide.tip ? `<p class="learn-tip">💡 ${text(slide.tip)}</p>` : '');
    case 'quiz':
      return quizHtml(slide, answer);
    default:
      return '';
  }
}

export function learnViewerHtml(lesson, slideIdx, answers) {
  const slides = asArray(lesson?.slides);
  const { last, disabled } = nextButtonState(slides, slideIdx, answers);
  const percent = progressPercent(slideIdx, slides.length);
  const slide = slides[slideIdx];
  return '<div class="learn-viewer-head">'
    + '<button type="button" class="back-btn learn-back" aria-label="Indietro" onclick="closeLesson()">←</button>'
    + `<h2 class="learn-lesson-title" translate="no">${text(lesson?.title)}</h2>`
    + `<span class="learn-counter">${slideIdx + 1} / ${slides.length}</span></div>`
    + `<div class="learn-progress" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow="${percent}">`
    + `<div class="learn-progress-fill" style="width:${percent}%"></div></div>`
    + `<article class="learn-slide learn-slide-${text(slide?.type ?? 'none')}" translate="no">${slideBodyHtml(slide, answers?.[slideIdx])}</article>`
    + '<div class="btn-row learn-nav">'
    + `<button type="button" class="btn btn-secondary learn-prev"${slideIdx === 0 ? ' hidden' : ''} onclick="learnPrevSlide()" `
    + `${labelled('previous_step')}</button>`
    + `<button type="button" class="btn btn-primary learn-next"${disabled ? ' disabled' : ''} onclick="learnNextSlide()" `
    + `${last ? labelled('learn_finish', ' ✓') : labelled('learn_next', ' →')}</button></div>`;
}

export function learnCompleteHtml(lesson, { right, total, minutes }) {
  const linked = asArray(lesson?.linked_diagnostics).some((id) => typeof id === 'string' && id.trim());
  return '<div class="learn-complete-box">'
    + '<div class="learn-trophy" aria-hidden="true">🏆</div>'
    + `<h2 class="learn-complete-title" data-t="lesson_complete">${text(t('lesson_complete'))}</h2>`
    + `<p class="learn-complete-lesson" translate="no">${text(lesson?.title)}</p>`
    + '<div class="learn-figures">'
    + `<div class="learn-figure"><span class="learn-figure-value" data-figure="quiz">${total ? `${right}/${total}` : '—'}</span>`
    + `<span class="learn-figure-label" data-t="quiz_score">${text(t('quiz_score'))}</span></div>`
    + `<div class="learn-figure"><span class="learn-figure-value" data-figure="time">${minutes > 0 ? `${minutes} min` : '&lt;1 min'}</span>`
    + `<span class="learn-figure-label" data-t="time_spent">${text(t('time_spent'))}</span></div></div>`
    + '<div class="btn-stack">'
    + `<button type="button" class="btn btn-secondary" onclick="closeLesson()" ${labelled('back_to_lessons')}</button>`
    + `<button type="button" class="btn btn-primary learn-open-diagnosis"${linked ? '' : ' hidden'}`
    + ` onclick="learnOpenDiagnostics()" ${labelled('open_related_diagnosis')}</button>`
    + '</div></div>';
}

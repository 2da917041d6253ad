// The lesson rules without a page: the stored progress and how damage to it
// is contained, the quiz and step rules, the figures of a completion, and
// the markup of slides, list and completion view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  countCompleted, getLearnProgress, lessonProgressRecord, parseLearnProgress, saveLearnProgress, withLessonCompleted,
} from '../../src/reference/learn/progress.js';
import {
  nextButtonState, nextStep, previousIndex, progressPercent, recordQuizAnswer,
} from '../../src/reference/learn/viewer-rules.js';
import {
  formatLearnBody, learnCompleteHtml, learnListHtml, learnViewerHtml, slideBodyHtml,
} from '../../src/reference/learn/views.js';
import { STORAGE_KEYS } from '../../src/interventions/store/storage-keys.js';

const GOOD = { completed: true, ts: 1765000000000, quizScore: 100, timeMin: 6 };

test('stored progress: what cannot be read counts as empty; a damaged member is dropped, the others kept', () => {
  const cases = [
    [null, {}],
    ['', {}],
    ['{not json', {}],
    ['[1,2]', {}],
    ['"text"', {}],
    ['null', {}],
    [JSON.stringify({ a: GOOD }), { a: GOOD }],
    [JSON.stringify({ a: GOOD, b: 'broken', c: { ...GOOD, quizScore: null } }), { a: GOOD, c: { ...GOOD, quizScore: null } }],
    [JSON.stringify({ a: { ...GOOD, completed: false }, b: GOOD }), { b: GOOD }],
    [JSON.stringify({ a: { ...GOOD, ts: 'yesterday' }, b: { ...GOOD, quizScore: 140 }, c: { ...GOOD, timeMin: -1 } }), {}],
  ];
  for (const [raw, expected] of cases) assert.deepEqual(parseLearnProgress(raw), expected, String(raw));
});

function memoryStorage(initial = {}) {
  const values = new Map(Object.entries(initial));
  return {
    getItem: (key) => (values.has(key) ? values.get(key) : null),
    setItem: (key, value) => values.set(key, String(value)),
    values,
  };
}

test('progress is kept under its key; completing again replaces the one member; storage failures lose nothing', () => {
  const storage = memoryStorage({ [STORAGE_KEYS.learnProgress]: JSON.stringify({ other: GOOD, junk: 7 }) });
  assert.equal(STORAGE_KEYS.learnProgress, 'kalvira_learn_progress');
  let progress = getLearnProgress(storage);
  assert.deepEqual(progress, { other: GOOD });

  const first = { completed: true, ts: 1000, quizScore: 0, timeMin: 2 };
  const later = { completed: true, ts: 5000, quizScore: 100, timeMin: 4 };
  progress = withLessonCompleted(withLessonCompleted(progress, 'lesson', first), 'lesson', later);
  assert.equal(saveLearnProgress(progress, storage), true);
  assert.deepEqual(getLearnProgress(storage), { other: GOOD, lesson: later });
  assert.equal(countCompleted(getLearnProgress(storage)), 2);

  const refusing = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('full'); } };
  assert.deepEqual(getLearnProgress(refusing), {});
  assert.equal(saveLearnProgress(progress, refusing), false);
});

const QUIZ = { type: 'quiz', question: 'Q', options: ['a', 'b', 'c', 'd'], correct: 2, explanation: 'why' };
const SLIDES = [{ type: 'intro', title: 'I', body: 'b' }, { type: 'theory', title: 'T', body: 'b' }, QUIZ, { type: 'fact', title: 'F', body: 'b' }];

test('completion figures: rounded minutes, score from the quiz slides, none without a quiz', () => {
  const start = 1_000_000;
  const cases = [
    // slides, answers, seconds, quizScore, timeMin
    [SLIDES, { 2: { selected: 0, correct: false } }, 20, 0, 0],
    [SLIDES, { 2: { selected: 2, correct: true } }, 95, 100, 2],
    [SLIDES, { 2: { selected: 2, correct: true } }, 29.9, 100, 0],
    [SLIDES, { 2: { selected: 2, correct: true } }, 30, 100, 1],
    [SLIDES, {}, 360, 0, 6],
    [[QUIZ, QUIZ, QUIZ], { 0: { correct: true }, 1: { correct: true }, 2: { correct: false } }, 60, 67, 1],
    [[SLIDES[0], SLIDES[3]], {}, 60, null, 1],
  ];
  for (const [slides, answers, seconds, quizScore, timeMin] of cases) {
    const record = lessonProgressRecord({ slides, answers, startMs: start, nowMs: start + seconds * 1000 });
    assert.deepEqual(record, { completed: true, ts: start + seconds * 1000, quizScore, timeMin }, `${seconds}s ${quizScore}`);
    assert.deepEqual(parseLearnProgress(JSON.stringify({ x: record })), { x: record }, 'a written record reads back');
  }
});

test('quiz answers: only the first answer of a quiz slide counts, and only for an option that exists', () => {
  const none = {};
  const cases = [
    // slide, option, expected answers
    [2, 2, { 2: { selected: 2, correct: true } }],
    [2, 0, { 2: { selected: 0, correct: false } }],
    [2, 4, none],
    [2, -1, none],
    [2, 1.5, none],
    [1, 0, none],
  ];
  for (const [slide, option, expected] of cases) {
    assert.deepEqual(recordQuizAnswer(none, SLIDES, slide, option), expected, `slide ${slide} option ${option}`);
  }
  const answered = recordQuizAnswer(none, SLIDES, 2, 0);
  assert.equal(recordQuizAnswer(answered, SLIDES, 2, 2), answered, 'a second answer is ignored');
});

test('moving: next waits for the quiz answer, the last slide completes, previous stops at the first', () => {
  const answered = { 2: { selected: 1, correct: false } };
  const cases = [
    // index, answers, next button, next step
    [0, {}, { last: false, disabled: false }, { kind: 'slide', index: 1 }],
    [2, {}, { last: false, disabled: true }, { kind: 'slide', index: 3 }],
    [2, answered, { last: false, disabled: false }, { kind: 'slide', index: 3 }],
    [3, answered, { last: true, disabled: false }, { kind: 'complete' }],
  ];
  for (const [index, answers, button, step] of cases) {
    assert.deepEqual(nextButtonState(SLIDES, index, answers), button, `slide ${index}`);
    assert.deepEqual(nextStep(index, SLIDES.length), step, `slide ${index}`);
  }
  assert.deepEqual([0, 1, 3].map(previousIndex), [0, 0, 2]);
  assert.deepEqual([[0, 6], [2, 6], [5, 6], [0, 3]].map(([i, n]) => progressPercent(i, n)), [17, 50, 100, 33]);
});

test('theory and practice bodies: bold within a line, blank line as paragraph break, text escaped', () => {
  const cases = [
    ['**9 bar** at the group', '<strong>9 bar</strong> at the group'],
    ['line one\nline two', 'line one<br>line two'],
    ['first\n\nsecond', 'first<br><br>second'],
    ['**not\nbold**', '**not<br>bold**'],
    ['a **b** and **c**', 'a <strong>b</strong> and <strong>c</strong>'],
    ['<img src=x onerror=alert(1)> & "q"', '&lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot;'],
    ['**<b>x</b>**', '<strong>&lt;b&gt;x&lt;/b&gt;</strong>'],
  ];
  for (const [body, html] of cases) assert.equal(formatLearnBody(body), html, body);
});

test('slides: default icons, formatted bodies only where they belong, the tip and highlight boxes, unknown types empty', () => {
  const intro = slideBodyHtml({ type: 'intro', title: 'T', body: '**as written**' });
  assert.match(intro, /🎯/);
  assert.match(intro, /\*\*as written\*\*/);
  assert.match(slideBodyHtml({ type: 'fact', title: 'T', body: 'b' }), /💡/);
  assert.match(slideBodyHtml({ type: 'fact', title: 'T', body: 'b', icon: '🧊' }), /🧊/);
  const theory = slideBodyHtml({ type: 'theory', title: 'T', body: '**x**', highlight: 'H <i>' });
  assert.match(theory, /<strong>x<\/strong>/);
  assert.match(theory, /class="learn-highlight">H &lt;i&gt;</);
  const practice = slideBodyHtml({ type: 'practice', title: 'T', body: 'b', tip: 'careful' });
  assert.match(practice, /🛠/);
  assert.match(practice, /class="learn-tip">💡 careful</);
  assert.doesNotMatch(slideBodyHtml({ type: 'theory', title: 'T', body: 'b' }), /learn-highlight/);
  assert.equal(slideBodyHtml({ type: 'video', title: 'T' }), '');
});

const optionStates = (html) => [...html.matchAll(/<button [^>]*class="learn-option([^"]*)"[^>]*>/g)]
  .map(([tag, state]) => `${state.trim() || '-'}${/ disabled[ >]/.test(tag) ? ' disabled' : ''}`);

test('a quiz before and after the answer: right and wrong marked, the rest disabled, the explanation prefixed', () => {
  assert.deepEqual(optionStates(slideBodyHtml(QUIZ)), ['-', '-', '-', '-']);
  assert.doesNotMatch(slideBodyHtml(QUIZ), /learn-explanation/);

  const wrong = slideBodyHtml(QUIZ, { selected: 0, correct: false });
  assert.deepEqual(optionStates(wrong), ['wrong', '- disabled', 'right', '- disabled']);
  assert.match(wrong, /class="learn-explanation wrong">❌ why</);

  const right = slideBodyHtml(QUIZ, { selected: 2, correct: true });
  assert.deepEqual(optionStates(right), ['- disabled', '- disabled', 'right', '- disabled']);
  assert.match(right, /class="learn-explanation">✅ why</);
});

test('the viewer: counter, bar, previous hidden on the first slide, next labelled and held on an open quiz', () => {
  const lesson = { title: 'L', slides: SLIDES };
  const first = learnViewerHtml(lesson, 0, {});
  assert.match(first, />1 \/ 4</);
  assert.match(first, /width:25%/);
  assert.match(first, /class="btn btn-secondary learn-prev" hidden/);
  assert.match(first, /data-t="learn_next" data-t-suffix=" →">Avanti →</);
  const quiz = learnViewerHtml(lesson, 2, {});
  assert.match(quiz, /class="btn btn-primary learn-next" disabled/);
  assert.doesNotMatch(quiz, /learn-prev" hidden/);
  const last = learnViewerHtml(lesson, 3, {});
  assert.match(last, /data-t="learn_finish" data-t-suffix=" ✓">Completa ✓</);
});

const INDEX = {
  version: 1,
  categories: [{ id: 'a', icon: '🔥', title: 'Alpha' }, { id: 'b', icon: '❄️', title: 'Beta' }],
  lessons: [
    { id: 'a1', category: 'a', title: 'One <script>', duration_min: 6, difficulty: 1, file: 'a1.json' },
    { id: 'a2', category: 'a', title: 'Two', duration_min: 5, difficulty: 3, file: 'a2.json' },
    { id: 'b1', category: 'b', title: 'Three', duration_min: 7, difficulty: 2, file: 'b1.json' },
    { id: 'x1', category: 'missing', title: 'Orphan', duration_min: 5, difficulty: 1, file: 'x1.json' },
  ],
};

test('the list: per-category counts, completed marks, duration and difficulty dots, the badge only with progress', () => {
  const empty = learnListHtml(INDEX, {});
  assert.doesNotMatch(empty, /learn-badge/);
  assert.deepEqual([...empty.matchAll(/learn-category-count">([^<]*)</g)].map((m) => m[1]), ['0/2', '0/1']);
  assert.doesNotMatch(empty, /Orphan/);
  assert.match(empty, /One &lt;script&gt;/);

  const html = learnListHtml(INDEX, { a2: GOOD, gone: GOOD });
  assert.match(html, /🔥 2 <span data-t="lessons_completed">completate<\/span>/);
  assert.deepEqual([...html.matchAll(/learn-category-count">([^<]*)</g)].map((m) => m[1]), ['1/2', '0/1']);
  const cards = [...html.matchAll(/<button[^>]*class="learn-card( completed)?"[^>]*data-lesson="([^"]+)"[\s\S]*?<\/button>/g)];
  assert.deepEqual(cards.map((m) => [m[2], Boolean(m[1]), m[0].includes('✓') ? '✓' : '▶']),
    [['a1', false, '▶'], ['a2', true, '✓'], ['b1', false, '▶']]);
  const dots = cards.map((m) => (m[0].match(/learn-dot filled/g) ?? []).length);
  assert.deepEqual(dots, [1, 3, 2]);
  assert.match(cards[0][0], />6 min</);
});

test('the completion view: quiz and time figures, the linked-diagnosis button only with linked faults', () => {
  const cases = [
    // lesson links, tally, quiz figure, time figure, button shown
    [['HORECA-VENT-001'], { right: 0, total: 1, minutes: 0 }, '0/1', '&lt;1 min', true],
    [[], { right: 1, total: 1, minutes: 2 }, '1/1', '2 min', false],
    [['  '], { right: 0, total: 0, minutes: 6 }, '—', '6 min', false],
  ];
  for (const [links, tally, quiz, time, shown] of cases) {
    const html = learnCompleteHtml({ title: 'L', linked_diagnostics: links }, tally);
    assert.match(html, new RegExp(`data-figure="quiz">${quiz}<`));
    assert.match(html, new RegExp(`data-figure="time">${time}<`));
    assert.equal(/learn-open-diagnosis" onclick/.test(html), shown, JSON.stringify(links));
  }
});

// How a lesson is walked: which answer counts, where next and previous
// lead, and what the next button may do. Pure, so the rules are tested
// without a page.

// Only the first answer of a quiz slide counts; a second one, an answer on
// a slide that is no quiz, or an option that does not exist changes nothing.
export function recordQuizAnswer(answers, slides, slideIdx, optionIdx) {
  const slide = slides?.[slideIdx];
  if (slide?.type !== 'quiz' || answers[slideIdx]) return answers;
  const options = Array.isArray(slide.options) ? slide.options : [];
  if (!Number.isInteger(optionIdx) || optionIdx < 0 || optionIdx >= options.length) return answers;
  return { ...answers, [slideIdx]: { selected: optionIdx, correct: optionIdx === slide.correct } };
}

// 'slide' with the index to show, or 'complete' from the last slide.
export function nextStep(slideIdx, total) {
  return slideIdx + 1 < total ? { kind: 'slide', index: slideIdx + 1 } : { kind: 'complete' };
}

export const previousIndex = (slideIdx) => Math.max(0, slideIdx - 1);

export function nextButtonState(slides, slideIdx, answers) {
  const total = Array.isArray(slides) ? slides.length : 0;
  const last = slideIdx >= total - 1;
  const waiting = slides?.[slideIdx]?.type === 'quiz' && !answers?.[slideIdx];
  return { last, disabled: waiting };
}

export const progressPercent = (slideIdx, total) => (total > 0 ? Math.round(((slideIdx + 1) / total) * 100) : 0);

// From a finished lesson to a diagnosis on the faults it teaches: the form
// is reset, the lesson's faults are handed to the ranking (which puts them
// first, see engine/lesson-links.js) and the results screen opens with the
// diagnosis timer running. Kept apart from lessons.js because it reaches the
// diagnosis form, which itself reaches the navigation.
import { languageState } from '../base/language.js';
import { navigateTo } from '../frame/navigation.js';
import { readDomainDatasets, resolveReaders } from '../engine/ranking/kb-readers.js';
import { resetTriage } from '../engine/intake/form.js';
import { engineState } from '../engine/state.js';
import { buildLessonHypotheses, findLessonMapFault } from '../engine/results/lesson-links.js';
import { startDiagnosticTimer } from '../interventions/timer/timer.js';
import { asArray } from '../knowledge/values.js';
import { closeLesson } from './lessons.js';
import { referenceState } from './state.js';

export const lessonLinkedIds = (lesson) => asArray(lesson?.linked_diagnostics)
  .filter((id) => typeof id === 'string' && id.trim() !== '')
  .map((id) => id.trim());

export function learnOpenDiagnostics() {
  const ids = lessonLinkedIds(referenceState.currentLesson);
  if (!ids.length) return;
  resetTriage();
  // The reset empties the pending ids; they stay until the next reset.
  engineState.pendingLearnDiagnosticIds = ids;
  closeLesson();
  navigateTo('s3');
  startDiagnosticTimer();
}

const domainDatasets = (options) => readDomainDatasets(resolveReaders(options).readFile);

// The fault that stands in for a recognised map fault, in the current language.
export async function resolveLearnDiagnosticMatch(faultId, options = {}) {
  const datasets = await domainDatasets(options);
  return findLessonMapFault([faultId], datasets, options.lang ?? languageState.currentLang);
}

export async function loadLearnLinkedHypotheses(faultIds, options = {}) {
  return buildLessonHypotheses(faultIds, await domainDatasets(options));
}

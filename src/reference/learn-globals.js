// The lessons' names other scripts reach on the page's global object (the
// screen's inline handlers, the language change).
import {
  learnOpenDiagnostics, loadLearnLinkedHypotheses, resolveLearnDiagnosticMatch,
} from './lesson-diagnosis.js';
import {
  answerQuiz, closeLesson, completeLesson, fetchLearnLesson, getLearnProgress, learnNextSlide, learnPrevSlide,
  loadLearnIndex, openLesson, refreshLearnView, renderLearnList, saveLearnProgress,
} from './lessons.js';
import { formatLearnBody } from './learn/views.js';

export const LEARN_FUNCTIONS = {
  loadLearnIndex,
  fetchLearnLesson,
  renderLearnList,
  openLesson,
  learnNextSlide,
  learnPrevSlide,
  answerQuiz,
  completeLesson,
  closeLesson,
  learnOpenDiagnostics,
  refreshLearnView,
  getLearnProgress,
  saveLearnProgress,
  formatLearnBody,
  resolveLearnDiagnosticMatch,
  loadLearnLinkedHypotheses,
};

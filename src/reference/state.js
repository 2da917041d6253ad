// The reference screens' state: the browse index, the manufacturer cards,
// the domain faults behind the fault maps and the walk of the open map.
export const referenceState = {
  indexData: null,
  // Cards of the current language, in file order.
  refCards: [],
  // Id of the card on show in the card dialog (kept after closing, so a
  // language change can redraw the same card).
  openRefCardId: null,
  // Dataset id → list of domain faults, in the current language.
  faultMapCache: {},
  // The fault on show in the map dialog: { datasetId, faultId }.
  openFaultMap: null,
  // Its walk: { nodes, current, history }, null when it has no tree.
  faultMapWalk: null,
  // Lessons: the catalogue of the current language (null until read), the
  // open lesson with its catalogue id, the slide on show, the quiz answers
  // (slide index → { selected, correct }), when the lesson was opened, and
  // the figures of the completion view.
  learnIndex: null,
  currentLesson: null,
  currentLessonId: null,
  currentSlideIdx: 0,
  learnQuizAnswers: {},
  learnStartTime: 0,
  learnCompletion: null,
};

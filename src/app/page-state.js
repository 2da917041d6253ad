// The page-wide state variables: each is an accessor property of the page's
// global object over its subsystem's state record, so `window.currentIpotesi
// = x` and module code share one value. The records are plain leaf modules,
// so the table costs start-up nothing beyond the records themselves.
import { languageState } from '../base/language.js';
import { knowledgeState } from '../knowledge/state.js';
import { engineState } from '../engine/state.js';
import { resultsState } from '../engine/results/state.js';
import { interventionsState } from '../interventions/state.js';
import { captureState } from '../capture/state.js';
import { referenceState } from '../reference/state.js';
import { diagramState } from '../reference/diagrams/state.js';
import { assistantState } from '../assistant/state.js';

// [state record, names]
export const GLOBAL_STATE = [
  [languageState, ['currentLang']],
  [knowledgeState, ['vocabolarioCache', 'catalogoContext', 'assetCatalog']],
  [engineState, [
    'triageData', 'selectedMachineId', 'selectedComponentId', 'currentIpotesi', 'currentVisibleIpotesi',
    'historyBoostEnabled', 'lastDiagnosticContext', 'selectedCausa', 'pendingLearnDiagnosticIds',
    'selectedIpotesi', 'excludedIpotesi', 'ipotesiEscluseDettaglio',
  ]],
  [resultsState, ['treeNavStates']],
  [interventionsState, [
    'chiusuraData', 'viewingInterventoId', 'diagnosticTimerState', 'db', 'pendingToolId', 'toolCatalogCache',
  ]],
  [captureState, ['extractionReviewState']],
  [referenceState, [
    'indexData', 'refCards', 'faultMapCache', 'faultMapWalk',
    'learnIndex', 'currentLesson', 'currentSlideIdx', 'learnQuizAnswers', 'learnStartTime',
  ]],
  [diagramState, ['schemaIndex', 'svgZoomLevel', 'schemaBaseSize']],
  [assistantState, ['aiChatHistory', 'aiChatBusy', 'feedbackContext']],
];

export function exposeState(target = globalThis) {
  for (const [store, names] of GLOBAL_STATE) {
    for (const name of names) {
      Object.defineProperty(target, name, {
        get: () => store[name],
        set: (value) => {
          store[name] = value;
        },
        enumerable: true,
        configurable: true,
      });
    }
  }
}

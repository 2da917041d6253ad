// Everything the page's inline handlers and other scripts reach by name:
// the first screen's names (first-globals.js) and every subsystem's. The
// page publishes these once its later script has run (later.js).
import { refreshLocalizedViews, setLanguage } from './language-change.js';
import { FIRST_CONSTANTS, FIRST_FUNCTIONS } from './first-globals.js';
import { exposeState, GLOBAL_STATE } from './page-state.js';
import { ENGINE_CONSTANTS, ENGINE_FUNCTIONS } from '../engine/globals.js';
import { INTERVENTIONS_CONSTANTS, INTERVENTIONS_FUNCTIONS } from '../interventions/globals.js';
import { CAPTURE_CONSTANTS, CAPTURE_FUNCTIONS } from '../capture/globals.js';
import { REFERENCE_CONSTANTS, REFERENCE_FUNCTIONS } from '../reference/globals.js';
import { ASSISTANT_CONSTANTS, ASSISTANT_FUNCTIONS } from '../assistant/globals.js';

export { GLOBAL_STATE };

export const GLOBAL_FUNCTIONS = {
  ...FIRST_FUNCTIONS,
  setLanguage,
  refreshLocalizedViews,
  ...ENGINE_FUNCTIONS,
  ...INTERVENTIONS_FUNCTIONS,
  ...CAPTURE_FUNCTIONS,
  ...REFERENCE_FUNCTIONS,
  ...ASSISTANT_FUNCTIONS,
};

export const GLOBAL_CONSTANTS = {
  ...FIRST_CONSTANTS,
  ...ENGINE_CONSTANTS,
  ...INTERVENTIONS_CONSTANTS,
  ...CAPTURE_CONSTANTS,
  ...REFERENCE_CONSTANTS,
  ...ASSISTANT_CONSTANTS,
};

export function exposeGlobals(target = globalThis) {
  Object.assign(target, GLOBAL_FUNCTIONS, GLOBAL_CONSTANTS);
  exposeState(target);
}

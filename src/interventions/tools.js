// The tools screen and the tool hints, as navigation, the language switch
// and the results screen call them.
export { renderToolExplorer } from './tools/finder.js';
export { renderDiagnosisToolHints } from './tools/hints.js';

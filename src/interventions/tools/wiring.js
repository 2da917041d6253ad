// The field tools' part in the page: the finder drawn when the tools screen
// (s7) is shown, and the tool hints beside the results once they are drawn.
// Neither is needed on the first screen, so they join after start-up.
import { onScreenEnter } from '../../frame/navigation.js';
import { onDiagnosis } from '../../engine/hooks.js';
import { renderToolExplorer } from './finder.js';
import { renderDiagnosisToolHints } from './hints.js';

export function wireTools() {
  onScreenEnter('s7', renderToolExplorer);
  onDiagnosis('results-drawn', renderDiagnosisToolHints);
}

// The intake's continue button: its wording follows the fault-code field,
// and it is enabled once there is something to rank on.
import { t } from '../../frame/i18n.js';
import { readContextFields } from './fields.js';
import { canContinueTriage, continueLabelKey } from './rules.js';
import { engineState } from '../state.js';

export const TRIAGE_NEXT_BUTTON_ID = 'triage-next-btn';

// Returns whether the diagnosis may start. The key is written to `data-t`
// too, so that a translation pass keeps the wording instead of restoring
// the markup's.
export function updateTriageContinue() {
  const fields = readContextFields();
  const enabled = canContinueTriage(engineState.triageData, fields);
  const button = typeof document === 'undefined' ? null : document.getElementById(TRIAGE_NEXT_BUTTON_ID);
  if (button) {
    const key = continueLabelKey(fields);
    button.disabled = !enabled;
    if (button.dataset.t !== key) button.dataset.t = key;
    const label = `${t(key)}${button.dataset.tSuffix ?? ''}`;
    if (button.textContent !== label) button.textContent = label;
  }
  return enabled;
}

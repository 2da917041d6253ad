// Opening one calculator from elsewhere (a suggestion chip, the results
// screen, the browse index): the tools screen shows and brings it into view.
import { closeLayer } from '../../frame/keyboard.js';
import { navigateTo } from '../../frame/navigation.js';
import { interventionsState } from '../state.js';

export const INDEX_DETAIL_ID = 'idx-detail-overlay';

export function openTool(id) {
  interventionsState.pendingToolId = id ? String(id) : null;
  navigateTo('s7');
}

export function openToolFromIndex(id) {
  const detail = document.getElementById(INDEX_DETAIL_ID);
  if (detail?.classList.contains('show')) {
    detail.classList.remove('show');
    closeLayer(detail);
  }
  openTool(id);
}

// The results screen's names that inline handlers and other scripts reach
// on the page's global object.
import { quickCompare } from './quick-compare.js';
import { loadIpotesi } from './ranking.js';
import { renderFastLane } from './fastlane.js';
import {
  copyRicambioCode, escludiIpotesi, openIpotesi, renderIpotesi, showMoreIpotesi, toggleIpotesi,
} from './list.js';
import { cancelRankingPasses, resultsState } from './state.js';
import { updateSummary } from './summary.js';
import { engineState } from '../state.js';
import {
  initTreeNav, navigateTree, renderTreeNode, treeNavBack,
} from './tree-nav.js';

export const RESULTS_FUNCTIONS = {
  loadIpotesi,
  cancelRankingPasses,
  updateSummary,
  renderFastLane,
  renderIpotesi,
  showMoreIpotesi,
  toggleIpotesi,
  openIpotesi,
  escludiIpotesi,
  copyRicambioCode,
  initTreeNav,
  renderTreeNode,
  navigateTree,
  treeNavBack,
  quickCompare,
};

// [state record, names], the shape the page's global state table takes.
export const RESULTS_STATE = [
  [engineState, ['selectedIpotesi', 'excludedIpotesi', 'ipotesiEscluseDettaglio']],
  [resultsState, ['treeNavStates']],
];

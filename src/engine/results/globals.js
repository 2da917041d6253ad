// The results screen's names that inline handlers and other scripts reach
// on the page's global object.
import { quickCompare } from './quick-compare.js';
import { loadIpotesi } from './ranking.js';
import { renderFastLane } from './fastlane.js';
import {
  copyRicambioCode, escludiIpotesi, openIpotesi, renderIpotesi, showMoreIpotesi, toggleIpotesi,
} from './list.js';
import { cancelRankingPasses } from './state.js';
import { avviaDiagnosi, setHistoryBoostEnabled } from './show.js';
import { updateSummary } from './summary.js';
import {
  initTreeNav, navigateTree, renderTreeNode, treeNavBack,
} from './tree-nav.js';

export const RESULTS_FUNCTIONS = {
  avviaDiagnosi,
  setHistoryBoostEnabled,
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

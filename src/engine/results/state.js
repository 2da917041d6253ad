// What the results screen keeps between redraws: the guided path of each
// card on show, and the number of the newest ranking pass.
export const resultsState = {
  // Card position → { tree, nodes, current, history }; replaced whenever
  // the list is drawn again.
  treeNavStates: {},
  // Passes may overlap; only the newest one may draw.
  rankingPass: 0,
};

export function beginRankingPass() {
  resultsState.rankingPass += 1;
  return resultsState.rankingPass;
}

export function isLatestRankingPass(pass) {
  return pass === resultsState.rankingPass;
}

// A pass still running when the diagnosis is reset must not draw the old
// results into the emptied screen.
export function cancelRankingPasses() {
  resultsState.rankingPass += 1;
}

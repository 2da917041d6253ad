// Placeholder until lessons land: draws the lesson list.
export function renderLearnList() {}

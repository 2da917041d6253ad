// Placeholders until lessons land: draws the lesson list, and forgets the
// lesson catalogue when the language changes.
export function renderLearnList() {}
export function clearLearnIndex() {}

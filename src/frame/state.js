// Bookkeeping of the translation passes. The maps remember, for each text
// node and each translated attribute (placeholder, title, aria-label, alt) a pass
// has rewritten, the text it started from and the text it wrote; while the page still shows what the
// pass wrote, the next pass translates the original again, so switching
// back to a language restores its own wording.
export const translationState = {
  running: false,
  frameRequest: null,
  observer: null,
  shownTexts: new WeakMap(),
  shownAttributes: {
    placeholder: new WeakMap(), title: new WeakMap(), 'aria-label': new WeakMap(), alt: new WeakMap(),
  },
};

// Page-wide state of the frame. `currentLang` is fixed while the main
// script starts and changed only by the language selector.
export const frameState = {
  currentLang: 'it',
};

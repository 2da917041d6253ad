// The browse index, built on the first visit to its screen.
export const referenceState = {
  indexData: null,
};

// The extraction review of the diagnosis in progress.
export function createEmptyExtractionReviewState() {
  return {
    photoName: '',
    photoUrl: '',
    photoBlob: null,
    rawText: '',
    draft: null,
    review: null,
    selections: {},
  };
}

export const captureState = {
  extractionReviewState: createEmptyExtractionReviewState(),
};

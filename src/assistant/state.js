// The assistant's page state. The conversation lives in memory for the
// whole program run and is never stored; queued problem reports likewise.
export const assistantState = {
  aiChatHistory: [],
  aiChatBusy: false,
  feedbackContext: null,
  feedbackSending: false,
  // Reports that could not leave the device, sent when it is online again.
  feedbackOutbox: [],
  outboxListening: false,
  outboxFlushing: false,
};

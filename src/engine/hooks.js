// Other subsystems keep things that live and die with the diagnosis in
// progress (the timer, the safety checklist, the closing draft, the photo
// under review, the tool hints beside the results). They register here what
// they do at each moment of a diagnosis, so the engine drives the diagnosis
// without knowing who takes part in it.
//
// Moments, in the order a diagnosis meets them:
//   'reset'       the engine's own state has just been emptied (start-up and
//                 every new diagnosis); drop yours
//   'reset-drawn' the emptied form is on screen; draw yours
//   'started'     the form is shown for a new diagnosis
//   'continue'    the form is accepted, just before the results are shown
//   'continued'   the results screen is shown
//   'option'      an intake option card was chosen: (field, value)
//   'results-drawn' hypotheses were drawn: (filters, hypotheses shown)
const hooks = new Map();

export function onDiagnosis(moment, hook) {
  if (!hooks.has(moment)) hooks.set(moment, []);
  hooks.get(moment).push(hook);
}

export function runDiagnosisHooks(moment, ...args) {
  for (const hook of hooks.get(moment) ?? []) hook(...args);
}

// Option cards that record a choice somewhere other than the intake (the
// closing form's duration cards share their look): field → handler.
const optionOwners = new Map();

export function ownOptionField(field, handler) {
  optionOwners.set(field, handler);
}

export function optionOwner(field) {
  return optionOwners.get(field) ?? null;
}

// The stored interventions the history boost reads; none until the
// interventions register their store.
let historySource = () => [];

export function setHistorySource(read) {
  historySource = read;
}

export function readHistory() {
  return historySource();
}

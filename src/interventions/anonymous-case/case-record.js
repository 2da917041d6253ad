// The stored form of an anonymous case: its payload, the findings that
// keep it on the device, and where it stands in the queue.
import { CASE_STATES } from './constants.js';
import { buildAnonymousCasePayload } from './payload.js';
import { isAnonymousSharingEnabled } from './settings.js';
import { validateAnonymousCasePayload } from './validation.js';

function stateFor(reasons, sharingEnabled) {
  if (reasons.some((reason) => reason.type === 'privacy')) return CASE_STATES.blockedPrivacy;
  if (reasons.some((reason) => reason.type === 'quality')) return CASE_STATES.blockedQuality;
  return sharingEnabled ? CASE_STATES.queued : CASE_STATES.readyLocal;
}

// Called by the closing form right after the intervention is stored, with
// the hypothesis chosen on the results screen (or none) and the diagnostic
// context of the ranking. The context's fault-map match already reached the
// record as its canonical fields, so only the hypothesis's checks are read
// here. `options.now` and `options.caseId` are fixed by tests.
export function buildAnonymousCaseRecord(intervento, hypothesis = null, _diagnosticContext = null, options = {}) {
  const now = options.now ?? new Date();
  const payload = buildAnonymousCasePayload(intervento, hypothesis, { now, caseId: options.caseId });
  const reasons = validateAnonymousCasePayload(payload);
  return {
    id: payload.case_id,
    source_intervento_id: intervento?.id,
    state: stateFor(reasons, isAnonymousSharingEnabled()),
    reasons,
    updated_at: now.toISOString(),
    anonymous_case: payload,
  };
}

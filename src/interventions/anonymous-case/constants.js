// Fixed values of the anonymous case: its format, where it goes and when a
// sync is attempted.
export const ANONYMOUS_CASE_SCHEMA_VERSION = '1.0';
// The case's `domain` and the request's `source_app`.
export const ANONYMOUS_CASE_DOMAIN = 'kalvira';
// Below the vendor's public site, resolved like every other service path.
export const DEFAULT_INGEST_PATH = 'api/anonymous_cases_ingest.php';

export const CASE_STATES = Object.freeze({
  blockedPrivacy: 'blocked_privacy',
  blockedQuality: 'blocked_quality',
  readyLocal: 'ready_local',
  queued: 'queued_for_sync',
  shared: 'shared',
});

// One-shot delays, in milliseconds, between a trigger and its sync attempt.
// Start-up and back-online are wired by the frame; the others belong to the
// screens that save an intervention, flip the switch or import a backup.
export const ANONYMOUS_SYNC_DELAY_MS = Object.freeze({
  startup: 800,
  online: 200,
  saved: 200,
  switchedOn: 200,
  imported: 300,
});

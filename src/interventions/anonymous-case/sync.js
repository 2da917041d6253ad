// Sending the queued cases to the vendor's ingest service.
import { deployment } from '../../base/deployment.js';
import { resolveAppApiUrl } from '../../base/urls.js';
import { getQueuedCases, markCasesShared } from './case-store.js';
import { ANONYMOUS_CASE_DOMAIN, DEFAULT_INGEST_PATH } from './constants.js';
import { NETWORK_ERROR } from './messages.js';
import { getAnonymousCaseSettings, isAnonymousSharingEnabled, patchAnonymousCaseSettings } from './settings.js';
import { isDeviceOffline, updateSharingStatusUI } from './status-line.js';

export const NOT_CONFIGURED = 'ingest_not_configured';
export const INVALID_RESPONSE = 'invalid_sync_response';

function trimmed(value) {
  return typeof value === 'string' ? value.trim() : '';
}

function isAbsolute(address) {
  return /^[a-z][a-z0-9+.-]*:/i.test(address) || address.startsWith('//');
}

// The address the cases go to and the credential that goes with them. The
// settings record may name its own address (no screen sets it); then the
// deployment's ingest address; then the service path on the public site. A
// relative address needs the public site: the application's own origin
// serves no services, so without one the endpoint is empty (not
// configured) and nothing, the key least of all, is sent anywhere.
// `site` is the deployment the page was built with; tests pass their own.
export function getAnonymousCaseSyncConfig(settings = getAnonymousCaseSettings(), site = deployment) {
  const address = trimmed(settings.anonymous_case_sync_endpoint) || trimmed(site.ingestUrl) || DEFAULT_INGEST_PATH;
  const publicSite = trimmed(site.publicSiteUrl);
  const reachable = isAbsolute(address) || publicSite !== '';
  return {
    endpoint: reachable ? resolveAppApiUrl(address, publicSite) : '',
    key: trimmed(settings.anonymous_case_ingest_key) || trimmed(site.ingestKey),
  };
}

export function syncFailure(code) {
  const error = new Error(`Anonymous case sync failed: ${code}`);
  error.code = code;
  return error;
}

// A reply that is not a JSON object reads as an empty one.
async function readReplyBody(response) {
  try {
    const body = JSON.parse(await response.text());
    return body && typeof body === 'object' && !Array.isArray(body) ? body : {};
  } catch {
    return {};
  }
}

async function post(endpoint, key, body, fetchImpl) {
  const headers = { 'Content-Type': 'application/json' };
  if (key) headers['X-Ingest-Key'] = key;
  try {
    return await fetchImpl(endpoint, {
      method: 'POST', headers, body: JSON.stringify(body), credentials: 'omit',
    });
  } catch {
    throw syncFailure(NETWORK_ERROR);
  }
}

// One attempt. Resolves with the number of distinct ids the server
// accepted (0 when the attempt is skipped); rejects with an error whose
// `code` says why it failed, leaving every case as it was. A skipped
// attempt (sharing off, offline, nothing queued) records nothing.
export async function syncAnonymousCases({ fetchImpl = globalThis.fetch, now = () => new Date() } = {}) {
  if (!isAnonymousSharingEnabled() || isDeviceOffline()) return 0;
  const { endpoint, key } = getAnonymousCaseSyncConfig();
  // Told at once, queue or not, so the status line says why nothing will
  // ever be sent instead of waiting for a first case.
  if (!endpoint) throw syncFailure(NOT_CONFIGURED);
  const queued = getQueuedCases();
  if (queued.length === 0) return 0;
  if (typeof fetchImpl !== 'function') throw syncFailure(NETWORK_ERROR);

  const response = await post(endpoint, key, {
    source_app: ANONYMOUS_CASE_DOMAIN,
    sent_at: now().toISOString(),
    cases: queued.map((item) => item.anonymous_case),
  }, fetchImpl);
  const body = await readReplyBody(response);
  if (response.status < 200 || response.status > 299) {
    throw syncFailure(typeof body.error === 'string' && body.error ? body.error : `http_${response.status}`);
  }
  if (!Array.isArray(body.accepted_ids)) throw syncFailure(INVALID_RESPONSE);

  const syncedAt = now().toISOString();
  markCasesShared(queued.map((item) => item.id), body.accepted_ids, syncedAt);
  patchAnonymousCaseSettings({ anonymous_case_last_error: '', anonymous_case_last_sync_at: syncedAt });
  updateSharingStatusUI();
  return new Set(body.accepted_ids.map(String)).size;
}

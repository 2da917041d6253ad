// How the page reaches the vendor's assistant relay and feedback endpoint.
// The key is compiled in by the build and only ever goes into the request
// header: nothing here logs it, shows it or stores it.
import { deployment } from '../base/deployment.js';
import { resolveAppApiUrl } from '../base/urls.js';
import { AI_REQUEST_TIMEOUT_MS } from './constants.js';

export const AI_SERVICE_PATH = 'api/ai.php';
export const FEEDBACK_SERVICE_PATH = 'api/feedback.php';
export const FEEDBACK_TIMEOUT_MS = 30000;

// A stand-in service for the browser tests (a relay on the loopback
// address, a key of its own, a short time limit); `useAssistantService()`
// puts the compiled settings back. Kept in memory only.
let override = null;

export function useAssistantService(settings = null) {
  override = settings ? { ...settings } : null;
}

function current() {
  return {
    siteUrl: String(override?.siteUrl ?? deployment.publicSiteUrl ?? '').trim(),
    key: String(override?.key ?? deployment.assistantKey ?? '').trim(),
    timeoutMs: override?.timeoutMs ?? AI_REQUEST_TIMEOUT_MS,
    feedbackTimeoutMs: override?.timeoutMs ?? FEEDBACK_TIMEOUT_MS,
  };
}

// No request is ever made without both the vendor's site and the key.
export function assistantConfigured() {
  const { siteUrl, key } = current();
  return siteUrl !== '' && key !== '';
}

export function feedbackEndpoint() {
  return resolveAppApiUrl(FEEDBACK_SERVICE_PATH, current().siteUrl);
}

// { data } when the service answered JSON; otherwise { failure } with
// 'network' (no answer), 'timeout' or 'unreadable' (not JSON).
export async function postJson(url, body, { headers = {}, timeoutMs, fetchImpl = globalThis.fetch } = {}) {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, timeoutMs);
  try {
    let response;
    try {
      response = await fetchImpl(url, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', ...headers },
        body: JSON.stringify(body),
        signal: controller.signal,
        cache: 'no-store',
        credentials: 'omit',
      });
    } catch {
      return { failure: timedOut ? 'timeout' : 'network' };
    }
    try {
      return { data: JSON.parse(await response.text()) };
    } catch {
      return { failure: timedOut ? 'timeout' : 'unreadable' };
    }
  } finally {
    clearTimeout(timer);
  }
}

export function postToAssistant(body, options = {}) {
  const { siteUrl, key, timeoutMs } = current();
  if (!siteUrl || !key) return Promise.resolve({ failure: 'unconfigured' });
  return postJson(resolveAppApiUrl(AI_SERVICE_PATH, siteUrl), body, {
    headers: { 'X-ZAV-Key': key }, timeoutMs, ...options,
  });
}

export function postFeedback(report, options = {}) {
  return postJson(feedbackEndpoint(), report, { timeoutMs: current().feedbackTimeoutMs, ...options });
}

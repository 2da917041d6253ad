// Addresses of the vendor's remote services and of the application's own
// files.
import { deployment } from './deployment.js';

export const APP_BASE_PATH = '/app/kvr-d9e4c1/';

// Stands in for a missing origin (node tests) so that URL resolution still
// works; only the path of such a result is returned.
const PLACEHOLDER_ORIGIN = 'http://placeholder.invalid';

function hasOwnScheme(path) {
  return /^[a-z]+:/i.test(path) || path.startsWith('//');
}

function pageOrigin() {
  const origin = globalThis.location?.origin;
  return origin && origin !== 'null' ? origin : '';
}

function resolveAgainst(path, base) {
  if (base) return new URL(path, base).href;
  const url = new URL(path, `${PLACEHOLDER_ORIGIN}${APP_BASE_PATH}`);
  return `${url.pathname}${url.search}${url.hash}`;
}

// The desktop origin serves no remote services, so service paths live
// below the page's base path on the vendor's public site. With no site
// configured the page's own origin is used: the address stays well-formed
// and the asset host answers it as a missing file, which every caller
// already treats as a failed call.
export function resolveAppApiUrl(path, publicSiteUrl = deployment.publicSiteUrl) {
  const text = String(path ?? '').trim();
  if (hasOwnScheme(text)) return text;
  let relative = text.startsWith('/api/') ? text.slice(1) : text.replace(/^\.\//, '');
  if (!relative) relative = 'api/';
  const site = String(publicSiteUrl ?? '').trim().replace(/\/+$/, '') || pageOrigin();
  return resolveAgainst(relative, site ? `${site}${APP_BASE_PATH}` : '');
}

// Both pages fix their base at the application's root, so that a page in a
// folder of its own (the company page) still finds the shared files.
const pageBase = () => globalThis.document?.baseURI ?? globalThis.location?.href ?? '';

export function resolveAppAssetUrl(path, pageUrl = pageBase()) {
  const text = String(path ?? '').trim();
  if (!text) return pageUrl;
  if (hasOwnScheme(text)) return text;
  return resolveAgainst(text.replace(/^\.\//, ''), pageUrl);
}

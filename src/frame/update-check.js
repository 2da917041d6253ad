// The update notice: the version carried in the executable against the one
// the vendor publishes. Everything here fails silently: offline, a refused
// request, a reply that is not the expected JSON or one that takes too long
// all end the check with no notice and nothing reported.
import { deployment } from '../base/deployment.js';
import { apriEsterno } from './external-link.js';
import { APP_BASE_PATH, resolveAppAssetUrl } from '../base/urls.js';

export const LOCAL_VERSION_PATH = 'desktop-version.json';
export const MANIFEST_PATH = '/desktop/kvr-d9e4c1/latest.json';
export const DOWNLOAD_FALLBACK_PATH = '/#download';
export const BANNER_ID = 'desk-update-banner';
// The version whose notice the technician closed: it is not offered again,
// a later one is.
export const DISMISSED_KEY = 'kalvira_update_dismissed';
export const BANNER_LIFETIME_MS = 15000;
// A manifest that has not arrived by then is given up on, so that a stalled
// connection holds nothing open for the rest of the session.
export const MANIFEST_TIMEOUT_MS = 5000;

const VERSION = /^\d+\.\d+(\.\d+)?$/;

export function isValidVersion(value) {
  return typeof value === 'string' && VERSION.test(value);
}

export function desktopVersionNewer(local, remote) {
  if (!isValidVersion(local) || !isValidVersion(remote)) return false;
  const a = local.split('.').map(Number);
  const b = remote.split('.').map(Number);
  for (let i = 0; i < 3; i += 1) {
    const mine = a[i] ?? 0;
    const theirs = b[i] ?? 0;
    if (theirs !== mine) return theirs > mine;
  }
  return false;
}

export function bannerText(version) {
  return `Aggiornamento disponibile (v${version}) — tocca per scaricarlo`;
}

// The download page: the manifest's address when it is a web address,
// otherwise the public site's download section.
export function downloadUrl(manifest, site) {
  const url = typeof manifest?.url === 'string' ? manifest.url.trim() : '';
  if (/^https?:\/\//i.test(url)) return url;
  return `${site}${DOWNLOAD_FALLBACK_PATH}`;
}

// Inside the host: its command bridge is there, or the page comes from the
// application's asset tree.
function insideDesktopHost() {
  if (window.__KALVIRA_HOST__?.core) return true;
  return window.location.pathname.startsWith(APP_BASE_PATH);
}

async function readJson(url, signal) {
  const response = await fetch(url, { cache: 'no-store', signal });
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return response.json();
}

function dismissedVersion() {
  try {
    return globalThis.localStorage?.getItem(DISMISSED_KEY) ?? '';
  } catch {
    return '';
  }
}

function rememberDismissal(version) {
  try {
    globalThis.localStorage?.setItem(DISMISSED_KEY, version);
  } catch {
    // Without storage the notice may come back at the next start.
  }
}

// The notice opens the download page (and stays); its close button
// removes it and remembers the version.
function showBanner(version, target) {
  document.getElementById(BANNER_ID)?.remove();
  const banner = document.createElement('div');
  banner.id = BANNER_ID;
  banner.className = 'desk-update-banner';
  banner.setAttribute('role', 'status');
  const open = document.createElement('button');
  open.type = 'button';
  open.className = 'desk-update-open';
  open.textContent = bannerText(version);
  open.addEventListener('click', () => apriEsterno(target));
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'desk-update-close';
  close.setAttribute('aria-label', 'Chiudi');
  close.textContent = '×';
  close.addEventListener('click', () => {
    rememberDismissal(version);
    banner.remove();
  });
  banner.append(open, close);
  document.body.appendChild(banner);
  setTimeout(() => banner.remove(), BANNER_LIFETIME_MS);
  return banner;
}

// Resolves to true when the notice was shown. `site` and `timeoutMs` are
// the deployment's; a caller may give others.
export async function desktopUpdateCheck({ site = deployment.publicSiteUrl, timeoutMs = MANIFEST_TIMEOUT_MS } = {}) {
  const base = String(site ?? '').trim().replace(/\/+$/, '');
  if (!base || !insideDesktopHost()) return false;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const [local, remote] = await Promise.all([
      readJson(resolveAppAssetUrl(LOCAL_VERSION_PATH), controller.signal),
      readJson(`${base}${MANIFEST_PATH}`, controller.signal),
    ]);
    if (!desktopVersionNewer(local?.version, remote?.version)) return false;
    if (dismissedVersion() === remote.version) return false;
    showBanner(remote.version, downloadUrl(remote, base));
    return true;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

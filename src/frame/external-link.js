// Web addresses open in the system browser through the host; outside the
// host, or when it refuses, in a new web-view window without an opener.

function openInWebView(url) {
  window.open(url, '_blank', 'noopener');
}

export function apriEsterno(url) {
  const core = window.__KALVIRA_HOST__?.core;
  if (typeof core?.invoke !== 'function') {
    openInWebView(url);
    return;
  }
  try {
    Promise.resolve(core.invoke('open_external', { url })).catch(() => openInWebView(url));
  } catch {
    openInWebView(url);
  }
}

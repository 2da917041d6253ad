// The real window, plus a probe script that reports from inside the running
// page to standard output (one JSON line per report). The window test harness
// and the benchmark drive it; the shipped executable carries no probe.
// KALVIRA_PROBE_SCRIPT may name a file whose script replaces the built-in one
// (the benchmark's diagnosis loop); a report with "close": true closes the
// window.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host.h"

namespace {

// The probe never starts a browser: what the window would hand to the
// system is reported instead, one JSON line each.
class RecordingPlatform : public kalvira::Platform {
public:
    explicit RecordingPlatform(std::unique_ptr<kalvira::Platform> inner) : inner_(std::move(inner)) {}
    std::string open_url(std::string_view url) override {
        std::string line = nlohmann::json{{"type", "opened"}, {"url", url}}.dump() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return {};
    }
    kalvira::CredentialStore* credentials() override { return inner_->credentials(); }
    void run(const kalvira::HostSetup& setup) override { inner_->run(setup); }

private:
    std::unique_ptr<kalvira::Platform> inner_;
};

constexpr const char* kProbeScript = R"JS(
(() => {
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const attempt = async (fn) => { try { return await fn(); } catch (err) { return `error: ${err && err.message || err}`; } };
  const request = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  // Reads the Blob stored by the previous run, then stores this run's.
  const idbRoundTrip = async (marker) => {
    const open = indexedDB.open('kalvira_probe', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('blobs');
    const db = await request(open);
    const stored = await request(db.transaction('blobs').objectStore('blobs').get('marker'));
    const previous = stored ? await stored.text() : null;
    await request(db.transaction('blobs', 'readwrite').objectStore('blobs').put(new Blob([marker], { type: 'text/plain' }), 'marker'));
    db.close();
    return previous;
  };
  const checks = async () => {
    const marker = crypto.randomUUID();
    const previousStored = localStorage.getItem('kalvira_probe_marker');
    localStorage.setItem('kalvira_probe_marker', marker);
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode('kalvira'));
    const opened = new TextDecoder().decode(await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, key, sealed));
    const sha = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode('abc')));
    const version = await attempt(async () => (await (await fetch('desktop-version.json')).json()).version);
    const missing = await attempt(async () => { const r = await fetch('data/core/no-such-file.json'); return `${r.status} ${await r.text()}`; });
    const methods = {};
    for (const method of ['GET', 'HEAD', 'POST', 'PUT', 'DELETE']) {
      methods[method] = await attempt(async () => (await fetch('desktop-version.json', { method })).status);
    }
    const worker = await attempt(() => new Promise((resolve, reject) => {
      const w = new Worker(URL.createObjectURL(new Blob(['postMessage(6*7)'], { type: 'text/javascript' })));
      w.onmessage = (e) => { w.terminate(); resolve(e.data); };
      w.onerror = (e) => reject(new Error(e.message));
    }));
    const host = window.__KALVIRA_HOST__;
    const bridge = {
      present: !!(host && host.core && typeof host.core.invoke === 'function'),
      mailto: await attempt(() => host.core.invoke('open_external', { url: 'mailto:tecnico@example.com' }).then(() => 'resolved')),
      upper: await attempt(() => host.core.invoke('open_external', { url: 'HTTPS://example.com' }).then(() => 'resolved')),
      unknown: await attempt(() => host.core.invoke('read_file', { path: '/etc/passwd' }).then(() => 'resolved')),
      not_string: await attempt(() => host.core.invoke('open_external', { url: 7 }).then(() => 'resolved')),
    };
    return {
      type: 'report',
      app_ready_ms: performance.getEntriesByName('app-ready')[0].startTime,
      time_origin: performance.timeOrigin,
      marks: performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)]),
      paint: performance.getEntriesByType('paint').map((p) => [p.name, Math.round(p.startTime)]),
      resources: performance.getEntriesByType('resource').slice(0, 6).map((r) => [r.name.split('/').pop().slice(0, 24), Math.round(r.startTime), Math.round(r.responseEnd)]),
      nav_timing: (({ fetchStart, requestStart, responseStart, responseEnd }) => [fetchStart, requestStart, responseStart, responseEnd].map(Math.round))(performance.getEntriesByType('navigation')[0] || {}),
      dom_interactive: Math.round(performance.getEntriesByType('navigation')[0]?.domInteractive ?? -1),
      dom_content_loaded: Math.round(performance.getEntriesByType('navigation')[0]?.domContentLoadedEventStart ?? -1),
      title: document.title,
      origin: location.origin,
      secure: window.isSecureContext,
      viewport: [window.innerWidth, window.innerHeight],
      active_screen: (document.querySelector('.screen.active') || {}).id || null,
      visible_screens: [...document.querySelectorAll('.screen')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
      background: getComputedStyle(document.body).backgroundColor,
      previous_local: previousStored,
      previous_idb: await attempt(() => idbRoundTrip(marker)),
      marker,
      uuid: crypto.randomUUID().length,
      sha256_abc: [...sha.slice(0, 4)].map((b) => b.toString(16).padStart(2, '0')).join(''),
      aes_gcm: opened,
      version,
      missing,
      methods,
      worker,
      get_user_media: !!(navigator.mediaDevices && navigator.mediaDevices.getUserMedia),
      barcode_detector: 'BarcodeDetector' in window,
      bridge,
      // Texts only the translation overlay rewords: one shows whether its
      // script (served without an extension) ran in the web-view.
      overlay: [window.currentLang, document.querySelector('#s2 .screen-title').textContent,
        document.querySelector('#settings-panel .card-title').textContent],
      page_errors: window.__probeErrors,
    };
  };
  window.__probeErrors = [];
  window.addEventListener('error', (e) => window.__probeErrors.push(String(e.message)));
  const wait = () => {
    if (performance.getEntriesByName('screens-ready').length) {
      checks().then(send, (err) => send({ type: 'failure', error: String(err && err.message || err) }));
    } else {
      setTimeout(wait, 20);
    }
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
})();
)JS";

std::string probe_script() {
    const char* path = std::getenv("KALVIRA_PROBE_SCRIPT");
    if (!path || !*path) return kProbeScript;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read the probe script ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main() {
    try {
        auto probe = std::make_shared<kalvira::TestProbe>();
        probe->user_script = probe_script();
        probe->receive = [](std::string_view message) {
            std::fwrite(message.data(), 1, message.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            return message.find("\"close\":true") == std::string_view::npos;
        };
        RecordingPlatform platform(kalvira::create_platform());
        kalvira::run_host(platform, probe);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error while running Kalvira: %s\n", e.what());
        return 1;
    }
}

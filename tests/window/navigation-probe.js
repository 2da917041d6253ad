// Probe script: tries every way a page can navigate away or hand an
// address to the system browser without the user, then reports where the
// page is. Last it lays a link over the whole page: the test clicks it for
// real, and only that click may reach the browser (reported by the probe as
// an "opened" line).
(() => {
  if (window.top !== window) return;
  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const home = location.href;
  const settle = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)));
  const tries = [
    () => { const frame = document.createElement('iframe'); frame.src = 'https://example.com/iframe'; document.body.append(frame); },
    () => { location.href = 'https://example.com/script'; },
    () => { const a = document.createElement('a'); a.href = 'https://example.com/synthetic-click'; document.body.append(a); a.click(); },
    () => { location.href = 'about:blank'; },
    () => { const frame = document.createElement('iframe'); frame.srcdoc = '<b>x</b>'; document.body.append(frame); },
    () => { location.href = 'no-such-page.html'; },
    () => { window.open('https://user@example.com/disguised'); },
    () => { window.open('https://example.com/a\u202Eb'); },
    () => { window.open('javascript:alert(1)'); },
  ];
  const run = async () => {
    const stayed = [];
    for (const attempt of tries) {
      try { attempt(); } catch { /* a refusal may throw */ }
      await settle();
      stayed.push(location.href === home && !!document.getElementById('s1'));
    }
    const link = document.createElement('a');
    link.href = 'https://bücher.example/manuale';
    link.textContent = 'manuale';
    link.style.cssText = 'position:fixed;inset:0;z-index:99999;display:block;background:transparent';
    document.body.append(link);
    await settle();
    send({ type: 'report', stayed });
  };
  const wait = () => (performance.getEntriesByName('screens-ready').length ? run() : setTimeout(wait, 20));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wait); else wait();
})();

// Probe script for the benchmark (run by kalvira-probe at document start in
// the application page): reports start-up, lets the page settle, then runs
// DIAGNOSES whole diagnoses through the interface exactly as a technician
// does (new diagnosis, equipment type and symptom, results, "this is the
// cause", save), so the history grows by one record each time; reports again
// once the page has settled after the last one. The benchmark reads the
// processes' resident memory at the two 'settled' reports.
// @DIAGNOSES@, @SETTLE_MS@ and @MEASURE_MS@ are filled in by the benchmark.
(() => {
  if (window.top !== window) return;
  const DIAGNOSES = Number('@DIAGNOSES@');
  const SETTLE_MS = Number('@SETTLE_MS@');
  // Time the benchmark needs to read /proc before the page moves on.
  // The benchmark reads memory while the page idles after start-up.
  const MEASURE_MS = Number('@MEASURE_MS@');
  const TYPES = ['cottura', 'freddo', 'lavaggio', 'bevande', 'horeca'];
  const SYMPTOMS = ['allarme', 'caldo', 'acqua', 'blocco', 'anomalia', 'sicurezza'];

  const send = (report) => window.webkit.messageHandlers.kalviraProbe.postMessage(report);
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const until = (what, condition, timeout = 30000) => new Promise((resolve, reject) => {
    if (condition()) return resolve();
    const observer = new MutationObserver(() => {
      if (!condition()) return;
      observer.disconnect();
      clearTimeout(timer);
      resolve();
    });
    observer.observe(document.documentElement, { childList: true, subtree: true, attributes: true, attributeFilter: ['class'] });
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`timed out waiting for ${what}`));
    }, timeout);
  });
  const appReady = () => new Promise((resolve) => {
    // The loop needs every screen's code, which follows app-ready.
    const found = () => performance.getEntriesByName('screens-ready').length && performance.getEntriesByName('app-ready')[0];
    if (found()) return resolve(found());
    new PerformanceObserver((list, observer) => {
      if (!found()) return;
      observer.disconnect();
      resolve(found());
    }).observe({ type: 'mark', buffered: true });
  });
  const click = (selector) => {
    const element = document.querySelector(selector);
    if (!element) throw new Error(`no element ${selector}`);
    element.click();
  };
  const activeScreen = () => document.querySelector('.screen.active')?.id;

  async function diagnose(i) {
    click('#s1 .home-primary');
    await until('the diagnosis form', () => activeScreen() === 's2');
    click(`[data-field="tipo_impianto"][data-value="${TYPES[i % TYPES.length]}"]`);
    click(`[data-field="sintomo"][data-value="${SYMPTOMS[i % SYMPTOMS.length]}"]`);
    const previous = document.querySelector('#ipotesi-list .ipotesi-card');
    click('#triage-next-btn');
    await until('the hypothesis cards', () => {
      const cards = document.querySelectorAll('#ipotesi-list .ipotesi-card');
      return cards.length >= 1 && cards[0] !== previous;
    });
    const cards = document.querySelectorAll('#ipotesi-list .ipotesi-card');
    const card = cards[i % Math.min(cards.length, 3)];
    card.querySelector('.ipotesi-header').click();
    const confirm = [...card.querySelectorAll('button')].find((b) => b.textContent.includes('Questa è la causa'));
    if (!confirm) throw new Error('no "Questa è la causa" button');
    confirm.click();
    await until('the closing form', () => activeScreen() === 's4');
    click('#s4 [onclick="salvaIntervento()"]');
    await until('the home screen', () => activeScreen() === 's1');
  }

  async function run() {
    const ready = await appReady();
    send({
      type: 'ready',
      time_origin: performance.timeOrigin,
      app_ready_ms: ready.startTime,
      marks: performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)]),
      lang: window.currentLang,
      files: [...window.vocabolarioCache.keys()],
    });
    await pause(SETTLE_MS);
    send({ type: 'settled', phase: 'start-up' });
    await pause(MEASURE_MS);
    const started = performance.now();
    for (let i = 0; i < DIAGNOSES; i += 1) await diagnose(i);
    const loopMs = performance.now() - started;
    await pause(SETTLE_MS);
    const stored = JSON.parse(localStorage.getItem('kalvira_interventi') || '[]').length;
    send({ type: 'settled', phase: 'diagnoses', diagnoses: DIAGNOSES, stored, loop_ms: loopMs });
  }

  const start = () => run().catch((err) => send({ type: 'failure', error: String(err && err.message || err) }));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, { once: true });
  else start();
})();

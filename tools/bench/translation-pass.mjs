// Cost of one full translation pass in Chromium, on the home screen and on a
// results screen showing 13 hypothesis cards: once right after the language
// changed (every known text is rewritten) and once with nothing to change.
import { launchBrowser, newIsolatedContext, openApp, startDevServer } from '../../tests/browser/harness.mjs';

const PASSES = Number(process.env.BENCH_TRANSLATION_PASSES || 40);
const CARDS = 13;

// Markup of the kind the results screen draws: rank and state badges, a
// title, the cause, three checks with their readings and a field, and the
// card's buttons. Labels are texts the tables know.
function fillResults(cardCount) {
  const check = (n) => `
    <div class="check-step">
      <span class="badge badge-blue">VERIFICA</span> <span class="check-text">Passo ${n}: misura con il tester ai capi del componente.</span>
      <div class="check-values">
        <span class="check-label">Verifica</span> <span class="mono">20-30 Ω</span>
        <span class="check-label">Anomalo</span> <span class="mono">∞ Ω</span>
      </div>
      <label class="field"><span class="field-label">Resistenza misurata (Ohm)</span>
        <input class="input mono" type="number" placeholder="Resistenza misurata (Ohm)"></label>
      <span class="badge badge-amber">Da verificare</span>
    </div>`;
  const card = (i) => `
    <article class="card ipotesi-card" data-idx="${i}">
      <div class="ipotesi-head">
        <span class="badge badge-accent mono">#${i + 1}</span>
        <span class="badge badge-green">Stato: valida</span>
        <span class="badge">${i + 2} casi</span>
        <span class="badge badge-blue">Gia vista in casi simili</span>
        <span class="badge">horeca_cottura</span>
      </div>
      <h3 class="card-title">Resistenza boiler interrotta (${i + 1})</h3>
      <p class="card-text">Il boiler non scalda: la resistenza o il suo termostato di sicurezza sono aperti.</p>
      <div class="checks">${check(1)}${check(2)}${check(3)}</div>
      <h4 class="card-subtitle">Ricambi suggeriti</h4>
      <div class="btn-row">
        <button type="button" class="btn btn-green" data-t="use_hypothesis">Usa questa ipotesi</button>
        <button type="button" class="btn btn-secondary" data-t="open_details">Apri dettagli</button>
        <button type="button" class="btn btn-secondary">✓ Questa è la causa</button>
        <button type="button" class="btn btn-ghost">Segnala un problema</button>
      </div>
    </article>`;
  document.getElementById('ipotesi-list').innerHTML = Array.from({ length: cardCount }, (_, i) => card(i)).join('');
}

// In the page: `count` timed passes of each kind, the language switched
// before each changing pass, the page left to settle (both layers) in
// between so that every pass starts from a still page.
function measurePasses(count) {
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const settle = async () => {
    for (let i = 0; i < 3; i += 1) await frame();
  };
  const timed = () => {
    const start = performance.now();
    window.applyTranslations();
    return performance.now() - start;
  };
  return (async () => {
    const changing = [];
    const idle = [];
    for (let i = 0; i < count; i += 1) {
      window.currentLang = window.currentLang === 'it' ? 'en' : 'it';
      changing.push(timed());
      idle.push(timed());
      await settle();
    }
    return { changing, idle };
  })();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `median ${median(values).toFixed(2)} ms (max ${Math.max(...values).toFixed(2)})`;

export async function translationPassFigures() {
  const server = await startDevServer();
  const browser = await launchBrowser();
  try {
    const context = await newIsolatedContext(browser);
    const page = await openApp(context, server);
    const home = await page.evaluate(measurePasses, PASSES);
    await page.evaluate(fillResults, CARDS);
    await page.evaluate(() => navigateTo('s3'));
    const results = await page.evaluate(measurePasses, PASSES);
    const size = await page.evaluate(() => {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      let texts = 0;
      while (walker.nextNode()) texts += 1;
      return `${document.body.getElementsByTagName('*').length} elements, ${texts} text nodes`;
    });
    await context.close();
    return [
      `translation pass, home screen, language switched: ${ms(home.changing)}; nothing to change: ${ms(home.idle)}`,
      `translation pass, results screen with ${CARDS} hypothesis cards (${size}), language switched: ${ms(results.changing)}; nothing to change: ${ms(results.idle)}`,
    ];
  } finally {
    await browser.close();
    await server.stop();
  }
}

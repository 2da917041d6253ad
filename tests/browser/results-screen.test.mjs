// The diagnosis results screen as the technician uses it: a form filled
// through the page, the cards it ranks, showing more, excluding, the guided
// path, quick compare, confirming a cause, the language switch and passes
// that overlap.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { ROOT } from './harness.mjs';
import { useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

// Fills the form of a new diagnosis the way a technician does and waits for
// the ranking of the results screen. `cards` are data-field=value pairs.
async function diagnose(page, { cards = [], machine, faultCode, costruttore, componente } = {}) {
  await page.click('#s1 .home-primary');
  if (machine) await page.fill('#ctx-machine', machine);
  if (faultCode) await page.fill('#ctx-faultcode', faultCode);
  for (const card of cards) {
    const [field, value] = card.split('=');
    await page.click(`#s2 .option-card[data-field="${field}"][data-value="${value}"]`);
  }
  if (costruttore || componente) {
    await page.click('#advanced-box > summary');
    if (costruttore) await page.fill('#ctx-costruttore', costruttore);
    if (componente) await page.fill('#ctx-componente', componente);
  }
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card, #ipotesi-list .empty-state'));
}

const screen = (page) => page.evaluate(() => {
  const text = (el) => el?.innerText.replace(/\s+/g, ' ').trim() ?? '';
  return {
    subtitle: text(document.getElementById('s3-context')),
    summary: text(document.getElementById('s3-summary')),
    fastlane: text(document.getElementById('s3-fastlane')),
    cards: [...document.querySelectorAll('#ipotesi-list .ipotesi-card')].map((card) => ({
      id: card.id,
      title: text(card.querySelector('.ipotesi-title')),
      header: text(card.querySelector('.ipotesi-header')),
      open: card.classList.contains('open'),
      excluded: card.classList.contains('ipotesi-excluded'),
      confirm: text(card.querySelector('.ipotesi-actions .btn')),
    })),
    showMore: text(document.querySelector('#ipotesi-list .show-more-card button')),
    ranked: window.currentIpotesi.map((h) => h.causa),
  };
});

const toastText = (page) => page.evaluate(() => document.getElementById('toast').textContent);

// The results screen with its own ranking pass finished, so that a list
// drawn by the test afterwards stays on show.
const openResults = (page) => page.evaluate(async () => {
  window.navigateTo('s3');
  await window.loadIpotesi();
});

test('a display code with its manufacturer puts the canonical card first, with its reasons', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { faultCode: 'Service 11', costruttore: 'Rational' });
    const s = await screen(page);
    const [first] = s.cards;
    assert.match(first.title, /^Service 11 — /);
    assert.ok(first.open, 'the first card is open');
    assert.match(first.header, /ALTA VALIDA ✓ CANONICO/);
    assert.match(first.header,
      /Coerenze: Match esatto codice \+ marchio · Aggancio diretto al fault code o al fault attivo · Marchio compatibile/);
    assert.equal(s.ranked.filter((c) => c.startsWith('Service 11 — ')).length, 1, 'the catalogue hit is not repeated');
    assert.match(s.fastlane, /^✓ CANONICO · Prima azione consigliata Service 11 — .* Stato: valida/);
    assert.match(s.summary, /^Lettura rapida STD-HORECA-004/);
    assert.match(s.summary, /Riconosciuto da RATIONAL · codice Service 11/);
    assert.match(s.summary, /Rational Service 11 L'elenco qui sotto è già filtrato/);
    assert.equal(s.subtitle, 'Ricerca trasversale su tutto il vocabolario');
    assert.ok(s.cards.slice(1).every((card) => !card.open), 'the other cards start closed');

    // A closed card opens from its header, and closes again.
    await page.click('#ip-1 .ipotesi-header');
    assert.equal(await page.textContent('#ip-1 .ipotesi-arrow'), '▲');
    await page.click('#ip-1 .ipotesi-header');
    assert.equal(await page.textContent('#ip-1 .ipotesi-arrow'), '▼');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('type and symptom: three cards, then five more at a time', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { machine: 'KIT-OVN-01', cards: ['sintomo=allarme'] });
    let s = await screen(page);
    assert.equal(s.subtitle, 'Cottura / Forni • Allarme / errore');
    assert.match(s.summary, /^Filtri attivi KIT-OVN-01 Ristorante Demo Forno combinato 10 teglie Cucina principale · Linea cottura/);
    assert.match(s.summary, /Cottura \/ Forni Allarme \/ errore Modifica i filtri tornando alla schermata precedente\.$/);
    assert.equal(s.ranked.length, 12);
    assert.deepEqual(s.cards.map((c) => c.id), ['ip-0', 'ip-1', 'ip-2']);
    assert.equal(s.showMore, 'Mostra altre 5');

    await page.click('#ipotesi-list .show-more-card button');
    s = await screen(page);
    assert.equal(s.cards.length, 8);
    assert.equal(s.showMore, 'Mostra altre 4');

    await page.click('#ipotesi-list .show-more-card button');
    s = await screen(page);
    assert.equal(s.cards.length, 12);
    assert.equal(s.showMore, '');
    assert.deepEqual(s.cards.map((c) => c.title), s.ranked);
  } finally {
    await context.close();
  }
});

test('excluding a card moves the next hypothesis up and counts what is left', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { cards: ['tipo_impianto=cottura', 'sintomo=allarme'] });
    const before = await screen(page);
    await page.click('#ip-1 .ipotesi-header');
    await page.click('#ip-1 .ipotesi-actions .btn-danger');
    const after = await screen(page);
    assert.equal(await toastText(page), 'Ipotesi esclusa — 11 rimanenti');
    assert.deepEqual(after.cards.map((c) => c.title), [before.ranked[0], before.ranked[2], before.ranked[3]]);
    assert.deepEqual(after.ranked, before.ranked.filter((_, i) => i !== 1));
    const log = await page.evaluate(() => window.ipotesiEscluseDettaglio);
    assert.deepEqual(log.map((entry) => entry.causa), [before.ranked[1]]);

    // The first card excluded: the first action moves to the next one.
    await page.click('#ip-0 .ipotesi-actions .btn-danger');
    assert.equal(await toastText(page), 'Ipotesi esclusa — 10 rimanenti');
    assert.ok((await screen(page)).fastlane.startsWith(`Prima azione consigliata ${before.ranked[2]}`));
  } finally {
    await context.close();
  }
});

test('the built-in fallback list is still to be tested, and excluding one removes only that one', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { cards: ['tipo_impianto=cottura'] });
    const s = await screen(page);
    assert.equal(s.ranked.length, 3);
    assert.match(s.cards[0].title, /^Mancata accensione gas/);
    for (const card of s.cards) {
      assert.match(card.header, /^(ALTA|MEDIA) DA TESTARE ▲?▼?/);
      assert.doesNotMatch(card.header, /Coerenze/);
    }
    assert.equal(await page.locator('#ipotesi-list .ipotesi-origin').count(), 0, 'no source line');
    assert.doesNotMatch(s.fastlane, /Stato:/, 'a fallback hypothesis has no state');

    await page.click('#ip-1 .ipotesi-header');
    await page.click('#ip-1 .ipotesi-actions .btn-danger');
    assert.equal(await toastText(page), 'Ipotesi esclusa — 2 rimanenti');
    assert.deepEqual((await screen(page)).ranked, [s.ranked[0], s.ranked[2]]);

    // Nothing left to show: only the empty-state message.
    await page.evaluate(() => {
      window.renderIpotesi([]);
      window.renderFastLane([]);
    });
    const empty = await screen(page);
    assert.equal(empty.fastlane, '');
    assert.equal((await page.innerText('#ipotesi-list')).replace(/\s+/g, ' '),
      '🔍 Nessuna ipotesi trovata. Prova ad aggiungere contesto specifico.');
  } finally {
    await context.close();
  }
});

// A tree whose second node is a resolution that still lists an option, and
// whose first node offers one branch that leads nowhere.
const GUIDED = {
  causa: 'Guided',
  probabilita: 'alta',
  condizioni: [],
  verifica: [],
  _hasTree: true,
  _tree: [
    { node_id: 'A', type: 'ACTION', text: 'Nodo A', options: [{ label: 'Verso B', next_node_id: 'B' }, { label: 'Nel vuoto', next_node_id: 'ZZ' }] },
    { node_id: 'B', type: 'WARNING', text: 'Nodo B', options: [{ label: 'Verso R', next_node_id: 'R' }] },
    { node_id: 'R', type: 'RESOLUTION', text: 'Risolto', options: [{ label: 'Ancora', next_node_id: 'A' }] },
  ],
};

test('the guided path goes forward and back, and a resolution ends it', async () => {
  const { context, page } = await app.open();
  try {
    await openResults(page);
    await page.evaluate((h) => window.renderIpotesi([h]), GUIDED);
    const walk = () => page.evaluate(() => {
      const box = document.getElementById('tree-nav-0');
      return {
        kind: box.querySelector('.tree-kind').textContent,
        text: box.querySelector('.tree-text').textContent,
        options: [...box.querySelectorAll('.tree-option')].map((b) => `${b.textContent}${b.disabled ? ' (disabled)' : ''}`),
        back: box.querySelector('.tree-back')?.textContent ?? null,
      };
    });
    assert.deepEqual(await walk(), {
      kind: '→ VERIFICA', text: 'Nodo A', options: ['→ Verso B', '→ Nel vuoto (disabled)'], back: null,
    });
    await page.click('#tree-nav-0 .tree-option >> nth=0');
    assert.deepEqual(await walk(), { kind: '⚠ ATTENZIONE', text: 'Nodo B', options: ['→ Verso R'], back: '← Passo precedente' });
    await page.click('#tree-nav-0 .tree-option');
    assert.deepEqual(await walk(), { kind: '✓ RISOLUZIONE', text: 'Risolto', options: [], back: '← Passo precedente' });
    await page.click('#tree-nav-0 .tree-back');
    await page.click('#tree-nav-0 .tree-back');
    assert.deepEqual((await walk()).back, null);
    assert.equal((await walk()).text, 'Nodo A');

    // Drawing the list again starts every path from its first node.
    await page.click('#tree-nav-0 .tree-option >> nth=0');
    await page.evaluate(() => window.renderIpotesi(window.currentIpotesi));
    assert.equal((await walk()).text, 'Nodo A');
  } finally {
    await context.close();
  }
});

test('knowledge-base and typed text reach the screen as text, never as markup', async () => {
  const { context, page } = await app.open();
  try {
    const hostile = '<img src=x onerror="window.__pwned=1">';
    await openResults(page);
    await page.evaluate((bad) => {
      document.getElementById('ctx-modello').value = bad;
      window.updateSummary(window.getDiagnosisFilters(), null);
      window.currentIpotesi = [{
        causa: bad,
        probabilita: bad,
        condizioni: [bad],
        verifica: [{ step: 1, azione: bad, strumento: bad, valore_atteso: '2-4 bar', valore_anomalo: bad }],
        esclusione: bad,
        _blockLabel: bad,
        _elemento: bad,
        _brands: [bad],
        _applicability: [bad],
        _strongExclusions: [bad],
        _discriminatingTest: { azione: bad, strumento: bad },
        _ricambi: [{ descrizione: bad, codice: `x"'); window.__pwned=2; ('`, lead_time_gg: 3, criticita: bad }],
        _state: 'esclusa',
      }];
      window.renderIpotesi(window.currentIpotesi);
      window.renderFastLane(window.currentIpotesi);
    }, hostile);
    const found = await page.evaluate(() => ({
      images: document.querySelectorAll('#s3 img').length,
      title: document.querySelector('#ip-0 .ipotesi-title').textContent,
      summary: document.getElementById('s3-summary').textContent,
      confirm: document.querySelector('#ip-0 .ipotesi-actions .btn').textContent,
      excluded: document.getElementById('ip-0').classList.contains('ipotesi-excluded'),
    }));
    assert.equal(found.images, 0);
    assert.equal(found.title, hostile);
    assert.ok(found.summary.includes(hostile));
    assert.equal(found.confirm, 'Conferma comunque', 'an excluded hypothesis can still be confirmed');
    assert.ok(found.excluded);

    // The spare-part code is handed over as it is, and nothing runs.
    await page.evaluate(() => {
      window.__copied = null;
      navigator.clipboard.writeText = async (text) => { window.__copied = text; };
    });
    await page.click('#ip-0 .ricambio-code');
    assert.equal(await page.evaluate(() => window.__copied), `x"'); window.__pwned=2; ('`);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  } finally {
    await context.close();
  }
});

test('quick compare judges a reading when it is committed, and forgets it when emptied', async () => {
  const { context, page } = await app.open();
  try {
    // Pressure reducer: expected "Pressione tra 2,5 e 3,5 bar", anomalous "> 4 bar".
    await diagnose(page, { cards: ['sintomo=acqua'], costruttore: 'Caleffi', componente: 'riduttore' });
    const position = await page.evaluate(() => window.currentIpotesi.findIndex((h) => /^Riduttore di pressione/.test(h.causa)));
    assert.ok(position >= 0 && position < 3, 'the reducer card is drawn');
    const input = `#qc-${position}-1`;
    const verdict = `#qcr-${position}-1`;
    if (position > 0) await page.click(`#ip-${position} .ipotesi-header`);
    for (const [reading, expected] of [['3', '✓ OK'], ['4,5', '✗ Anomalo'], ['2', '⚠ Verifica']]) {
      const before = await page.textContent(verdict);
      await page.fill(input, '');
      await page.locator(input).pressSequentially(reading);
      assert.equal(await page.textContent(verdict), before, 'typing alone changes no verdict');
      await page.press(input, 'Enter');
      assert.equal(await page.textContent(verdict), expected, reading);
    }
    await page.fill(input, '');
    await page.press(input, 'Enter');
    assert.equal(await page.textContent(verdict), '');
  } finally {
    await context.close();
  }
});

test('confirming a cause locks the timer and hands the hypothesis to the closing form', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { cards: ['sintomo=acqua'], costruttore: 'Caleffi', componente: 'riduttore' });
    const s = await screen(page);
    const excluded = s.cards.findIndex((c) => c.excluded);
    assert.ok(excluded > 0, 'the non-return valve sibling is ruled out by its criterion');
    assert.equal(s.cards[excluded].confirm, 'Conferma comunque');
    assert.equal(s.cards[0].confirm, '✓ Questa è la causa');

    await page.click('#ip-0 .ipotesi-actions .btn');
    assert.deepEqual(await visibleScreens(page), ['s4']);
    const closing = () => page.evaluate(() => ({
      timer: { ...window.diagnosticTimerState },
      cause: document.getElementById('chiusura-causa').value,
      solution: document.getElementById('chiusura-soluzione').value,
      // The whole prefilled text is in view, no inner scrolling.
      solutionFits: (() => {
        const box = document.getElementById('chiusura-soluzione');
        return box.scrollHeight <= box.clientHeight + 1;
      })(),
      parts: [...window.chiusuraData.ricambi],
      chips: [...document.querySelectorAll('#ricambi-chips .chip')].map((c) => c.textContent),
      selected: window.selectedCausa,
      firstAction: window.selectedIpotesi?.verifica?.[0]?.azione,
    }));
    const first = await closing();
    assert.equal(first.timer.reason, 'causa_confermata');
    assert.ok(first.timer.stoppedAt >= first.timer.startedAt);
    assert.equal(first.timer.intervalId, null);
    assert.equal(first.cause, s.ranked[0]);
    assert.equal(first.selected, s.ranked[0]);
    assert.equal(first.solution, first.firstAction, 'the first action only, not every check');
    assert.match(first.solution, /^Leggi il manometro a valle del riduttore/);
    assert.ok(first.solutionFits);
    assert.equal(first.parts[0], 'Riduttore di pressione con manometro');
    assert.deepEqual(first.chips, first.parts.map((p) => `${p} ✕`));

    // Back, a new pass, the same hypothesis again: nothing is duplicated,
    // the typed solution stays and the first stop time is kept.
    await page.fill('#chiusura-soluzione', 'Sostituita la cartuccia');
    await page.click('#s4 .back-btn');
    await page.waitForFunction(() => document.querySelector('#ip-0'));
    await page.click('#s3-fastlane .btn-primary');
    const second = await closing();
    assert.deepEqual(second.parts, first.parts);
    assert.equal(second.solution, 'Sostituita la cartuccia');
    assert.equal(second.timer.stoppedAt, first.timer.stoppedAt);

    // Final details without a cause: the selection is cleared, the reason changes.
    await page.click('#s4 .back-btn');
    await page.click('#s3-final-details-btn');
    const third = await closing();
    assert.deepEqual(await visibleScreens(page), ['s4']);
    assert.equal(third.timer.reason, 'dettagli_finali');
    assert.equal(third.timer.stoppedAt, first.timer.stoppedAt);
    assert.equal(third.selected, null);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('switching to English ranks again from the English files', async () => {
  const { context, page } = await app.open();
  try {
    await diagnose(page, { faultCode: 'Service 11', costruttore: 'Rational' });
    await page.evaluate(() => window.setLanguage('en'));
    await page.waitForFunction(() => /^Service 11 — Level/.test(window.currentIpotesi[0]?.causa ?? ''));
    const rows = JSON.parse(readFileSync(path.join(ROOT, 'content/vocabolario/en/fault_codes/rational.json'), 'utf8'));
    const row = rows.find((r) => r.codice === 'Service 11');
    const s = await screen(page);
    assert.equal(s.cards[0].title, `Service 11 — ${row.descrizione_costruttore}`);
    assert.equal(s.cards[0].confirm, '✓ This is the cause');
    assert.match(s.summary, /^Quick read /);
    assert.match(s.summary, /Recognized by RATIONAL · code Service 11/);
    assert.match(s.fastlane, /^✓ CANONICAL · Recommended first action/);
    assert.equal(s.subtitle, 'Cross-search across the whole vocabulary');
  } finally {
    await context.close();
  }
});

test('of two overlapping passes, a slower older one never replaces the newer result', async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const block = /vocabolario\/blocco_01_cottura\.json$/;
  const { context, page } = await app.open();
  try {
    await openResults(page);
    await page.route(block, async (route) => {
      await held;
      await route.continue();
    });
    // The older pass needs a vocabulary file that is no longer cached.
    await page.evaluate(() => {
      window.vocabolarioCache.delete('vocabolario/blocco_01_cottura.json');
      window.triageData = { sintomo: 'acqua' };
      window.__older = window.loadIpotesi();
      window.triageData = { tipo_impianto: 'cottura', sintomo: 'allarme' };
      return window.loadIpotesi();
    });
    const newer = await screen(page);
    assert.equal(newer.subtitle, 'Cottura / Forni • Allarme / errore');
    release();
    assert.equal(await page.evaluate(() => window.__older), false, 'the older pass drew nothing');
    assert.deepEqual(await screen(page), newer);
  } finally {
    await context.close();
  }
});

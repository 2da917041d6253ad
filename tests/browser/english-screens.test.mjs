// The whole interface in English: every screen, and the states a technician
// reaches on the built ones (form with its options, results with every card
// open, a manufacturer card and a fault map walked, closing form, history, detail, tools, menus, notices), scanned for
// Italian words. Every screen of the page is visited by its id, so a screen
// added later is scanned without touching this file. What the technician
// typed sits under translate="no" and is not scanned.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { ROOT } from './harness.mjs';
import { useApp } from './frame-fixture.mjs';
import { makePng, recordToasts, seedStores, toastsSeen } from './interventions-fixture.mjs';

const app = useApp();

// Italian words that are not English words, brand names or codes. Words
// shared with English or found in codes ("a", "in", "con", "per", "non",
// "come", "data", "area", "note", "volume", "media", "solo", "ore", "tempo",
// "usa", "lo", "se", "del") are left out on purpose.
const ITALIAN_WORDS = [
  // grammar
  'il', 'gli', 'della', 'delle', 'dello', 'degli', 'dei', 'nella', 'nelle', 'nel', 'sulla', 'sul',
  'alla', 'alle', 'allo', 'dalla', 'una', 'che', 'questo', 'questa', 'quando', 'anche', 'oppure',
  'già', 'gia', 'più', 'piu', 'perché', 'cosa', 'sono', 'prima', 'dopo', 'sempre', 'tutto', 'tutti',
  'nessun', 'nessuna', 'senza', 'ancora', 'qui', 'tra', 'fra', 'ogni',
  // interface
  'apri', 'chiudi', 'salva', 'elimina', 'annulla', 'cerca', 'mostra', 'aggiungi', 'rimuovi', 'conferma', 'invia',
  'indietro', 'avanti', 'scegli', 'inserisci', 'scrivi', 'seleziona', 'verificato', 'verificare',
  'completati', 'completate', 'dettagli', 'dettaglio', 'storico', 'strumenti', 'impostazioni', 'lingua',
  'ipotesi', 'diagnosi', 'sintomo', 'sintomi', 'intervento', 'interventi', 'cliente', 'impianto', 'ricambi',
  'ricambio', 'causa', 'soluzione', 'chiusura', 'riepilogo', 'totale', 'mese', 'medie', 'medio',
  'caso', 'casi', 'nuova', 'nuovo', 'foto', 'durata', 'sicurezza', 'costruttore', 'modello', 'famiglia', 'marchio',
  'codice', 'compatibile', 'coerente', 'coerenze', 'aggancio', 'diretto', 'esatto', 'stato', 'valida', 'esclusa',
  'debole', 'alta', 'bassa', 'manuali', 'manuale', 'percorso', 'guidata', 'guidato', 'rapida', 'rapido',
  'facoltativo', 'opzionale', 'opzionali', 'contesto', 'filtri', 'filtro', 'risultati', 'nessuno', 'errore',
  'salvato', 'eliminato', 'esportato', 'importati', 'segnala', 'grazie', 'attesa', 'disponibile',
  // equipment and checks
  'verifica', 'controlla', 'misura', 'scarico', 'carico', 'acqua', 'caldaia', 'forno', 'forni', 'sonda',
  'resistenza', 'pompa', 'guasto', 'macchina', 'macchine', 'apparecchiatura', 'valvola', 'elettrovalvola',
  'pressione', 'tensione', 'corrente', 'scheda', 'ventola', 'ghiaccio', 'freddo', 'caldo', 'lavaggio', 'cottura',
  'bevande', 'temperatura', 'portata', 'riscaldamento', 'perdite', 'perdita', 'calcare', 'vapore', 'bruciatore',
  'fiamma', 'accensione', 'interblocco', 'cappa', 'porta', 'guarnizione', 'scarica', 'targhetta', 'dosaggio',
  'minuti', 'secondi', 'ispezione', 'campo', 'tecnico', 'tecnici', 'assente', 'guasta', 'bloccato',
  'bloccata', 'intasata', 'atteso', 'anomalo', 'misurato', 'identificata', 'risolta', 'passo', 'successivo',
  'utenze', 'accessi', 'rischi', 'residui', 'chimici', 'calore', 'idonei', 'messi', 'rese', 'sicure', 'lavastoviglie',
];

// The machine and component registry ship as one file for both languages,
// written in Italian (site data): their own values may show as they are
// (alone or joined by " · "), and nothing else. The fault map carries its
// English beside the Italian, so it has no such allowance.
function singleLanguageValues() {
  const values = new Set();
  const collect = (value) => {
    if (typeof value === 'string') values.add(value.trim());
    else if (value && typeof value === 'object') Object.values(value).forEach(collect);
  };
  for (const file of ['data/context/machines.json', 'data/context/components.json']) {
    collect(JSON.parse(readFileSync(path.join(ROOT, 'content', file), 'utf8')));
  }
  return [...values];
}
const SINGLE_LANGUAGE_VALUES = singleLanguageValues();

// Texts (and attributes) shown on the page, outside translate="no", that
// contain one of `words`; hidden elements are not shown and not scanned.
function italianOnPage(page) {
  return page.evaluate(({ words, dataValues }) => {
    const dictionary = new Set(words);
    const data = new Set(dataValues);
    const found = [];
    const italian = (text) => text.split(' · ').filter((part) => !data.has(part.trim())).join(' ')
      .toLowerCase().split(/[^\p{L}]+/u).filter((w) => dictionary.has(w));
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const check = (text) => {
      const hits = italian(text);
      if (hits.length) found.push(`${text.trim()} [${hits.join(', ')}]`);
    };
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: (node) => {
        if (node.nodeType === Node.TEXT_NODE) return NodeFilter.FILTER_ACCEPT;
        if (node.matches('script, style, [translate="no"]')) return NodeFilter.FILTER_REJECT;
        return NodeFilter.FILTER_ACCEPT;
      },
    });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (node.parentElement && shown(node.parentElement)) check(node.data);
      } else if (shown(node)) {
        for (const name of ['placeholder', 'title', 'aria-label', 'alt']) {
          const value = node.getAttribute(name);
          if (value) check(`${value} (${name})`);
        }
      }
    }
    return found;
  }, { words: ITALIAN_WORDS, dataValues: SINGLE_LANGUAGE_VALUES });
}

// Two display frames: the translation pass that follows a drawing has run.
const settled = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(resolve));
}));

// Runs the steps in order and gathers what each state shows in Italian.
async function scanSteps(page, steps) {
  const found = [];
  for (const [state, step] of steps) {
    await step(page);
    await settled(page);
    for (const text of await italianOnPage(page)) found.push(`${state}: ${text}`);
  }
  return found;
}

const navigate = (id) => (page) => page.evaluate((screen) => window.navigateTo(screen), id);
const openAllCards = (page) => page.evaluate(() => {
  for (const card of document.querySelectorAll('#ipotesi-list .ipotesi-card:not(.open)')) card.classList.add('open');
});

const RICH_RECORD = {
  id: 7, tipo_impianto: 'cottura', sintomo: 'allarme', cliente: 'Trattoria Da Mario', impianto: 'Cucina',
  machine_code: 'KIT-OVN-01', costruttore: 'Rational', modello: 'iCombi Pro', fault_code: 'Service 11',
  canonical_fault_id: 'STD-HORECA-004', canonical_symptom: 'Service 11', causa: 'Sonda interrotta',
  soluzione: 'Sostituita la sonda', note: 'Controllare tra un mese', durata: '2h', livello_isa95: 'L0',
  diagnostic_tdr_ms: 125000, ricambi: ['Sonda PT100'], foto: [],
  safety_precheck: { loto: true, epi: false, utilities: true, area: false },
};

// Readings that give every line, status and message of the calculators.
const TOOL_READINGS = [
  ['computed', {
    'tool-flow-volume': '2,5', 'tool-flow-time': '18', 'tool-heat-volume': '12', 'tool-heat-start': '18',
    'tool-heat-target': '85', 'tool-heat-power': '3', 'tool-heater-r': '26.5', 'tool-dose-ml': '18', 'tool-dose-time': '12',
    'tool-pt-ohm': '107.8',
  }],
  ['warnings', {
    'tool-flow-volume': '0.5', 'tool-flow-time': '20', 'tool-heat-volume': '60', 'tool-heater-r': '80', 'tool-dose-ml': '3',
    'tool-pt-ohm': '350',
  }],
  ['more warnings', { 'tool-heater-r': '5', 'tool-pt-ohm': '15', 'tool-heat-target': '10' }],
  ['slips', {
    'tool-flow-volume': 'abc', 'tool-heat-volume': '12', 'tool-heat-target': '85', 'tool-heat-eff': '150', 'tool-heater-r': '0',
    'tool-dose-time': '', 'tool-pt-ohm': '1e999',
  }],
  ['more slips', { 'tool-flow-volume': '1e308', 'tool-heat-start': '-5', 'tool-pt-ohm': '' }],
];

async function computeTools(page, fields) {
  for (const [id, value] of Object.entries(fields)) await page.fill(`#${id}`, value);
  for (const button of await page.locator('#s7 .tool-card .btn-primary').all()) await button.click();
}

test('the English interface shows no Italian on any screen or state', async () => {
  await app.run(async (page) => {
    await recordToasts(page);
    const found = await scanSteps(page, [
      ['home', async () => {}],
      ['settings', (p) => p.click('.home-settings-btn')],
      ['language menu', (p) => p.click('#lang-current')],
      // On the wide window the sidebar shows the menu's entries at every step;
      // the drawer is the narrow window's.
      ['menu', (p) => p.evaluate(() => window.toggleNavDrawer())],
      ...(await page.evaluate(() => [...document.querySelectorAll('.screen')].map((el) => el.id)))
        .map((id) => [`screen ${id}`, async (p) => {
          await p.evaluate(() => window.closeNavDrawer());
          await navigate(id)(p);
        }]),
      ['form', (p) => p.evaluate(() => window.startNuovaDiagnosi())],
      ['form, refused start', (p) => p.evaluate(() => window.avviaDiagnosi())],
      ['form, more context', (p) => p.click('#advanced-box > summary')],
      ['form, partial machine code', (p) => p.fill('#ctx-machine', 'kit-')],
      ['form, machine', (p) => p.fill('#ctx-machine', 'KIT-OVN-01')],
      ['form, options', async (p) => {
        for (const value of ['cottura', 'sicurezza', 'avvio', 'ricorrente']) await p.click(`#s2 .option-card[data-value="${value}"]`);
        await p.check('#safety-precheck-loto');
      }],
      ['form, manufacturer', async (p) => {
        await p.fill('#ctx-costruttore', 'Rational');
        await p.evaluate(() => window.openManufacturerManual('ctx-costruttore'));
      }],
      ['form, fault code', (p) => p.fill('#ctx-faultcode', 'Service 11')],
      ['results', async (p) => {
        await p.click('#triage-next-btn');
        await p.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
      }],
      ['results, cards open', openAllCards],
      ['results, guided path', async (p) => {
        const option = p.locator('#ipotesi-list .tree-nav button').first();
        if (await option.count()) await option.click();
      }],
      ['reference card', async (p) => {
        await p.locator('#ipotesi-list .refcard-btn').first().click();
        await p.evaluate(() => {
          for (const folded of document.querySelectorAll('#refcard-overlay details')) folded.open = true;
        });
        assert.ok(await p.locator('#refcard-overlay .refcard-section').count() > 0, 'a card is open');
      }],
      ['reference card closed', (p) => p.keyboard.press('Escape')],
      ['results, quick compare', async (p) => {
        const input = p.locator('#ipotesi-list .qc-input').first();
        await input.fill('3');
        await input.dispatchEvent('change');
      }],
      ['results, diagram viewer', async (p) => {
        await p.evaluate(() => window.openSchema('circuito_gas_termocoppia'));
        await p.waitForFunction(() => document.querySelector('#schema-content img.schema-drawing')?.complete);
        assert.equal(await p.textContent('#schema-title'), 'Gas Circuit with Thermocouple');
      }],
      ['results, diagram viewer zoomed', (p) => p.click('#schema-overlay .schema-zoom-in')],
      ['results, diagram not available', async (p) => {
        await p.route(/assets\/schemas\/impianto_gas_cucina\.svg$/, (route) => route.fulfill({ status: 404, body: '' }));
        await p.evaluate(() => window.openSchema('impianto_gas_cucina'));
      }],
      ['results, diagram closed', (p) => p.click('#schema-overlay .schema-close')],
      ['results, problem report', (p) => p.evaluate(() => window.openFeedback(0))],
      // No vendor site in the build under test: the page's own host answers
      // that it has no such file, which is not the service's answer.
      ['results, problem report not sent', async (p) => {
        await p.click('#feedback-send');
        await p.waitForFunction(() => !document.getElementById('feedback-send').disabled);
      }],
      ['results, problem report closed', (p) => p.keyboard.press('Escape')],
      ['results, excluded', (p) => p.locator('#ipotesi-list .ipotesi-card').last().locator('.btn-danger').click()],
      ['results, more', async (p) => {
        const more = p.locator('#ipotesi-list .show-more-card button');
        if (await more.count()) await more.click();
        await openAllCards(p);
      }],
      ['results, ruled out by brand, model and part', async (p) => {
        await p.evaluate(() => window.startNuovaDiagnosi());
        await p.click('#s2 .option-card[data-value="lavaggio"]');
        await p.click('#s2 .option-card[data-value="acqua"]');
        await p.click('#advanced-box > summary');
        await p.fill('#ctx-componente', 'pompa scarico');
        await p.fill('#ctx-costruttore', 'Hobart');
        await p.fill('#ctx-modello', 'AM900');
        await p.click('#triage-next-btn');
        await p.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
        await p.evaluate(() => {
          while (document.querySelector('#ipotesi-list .show-more-card')) window.showMoreIpotesi();
        });
        await openAllCards(p);
        assert.ok(await p.locator('#ipotesi-list .ipotesi-exclusions').count() > 0, 'some card is ruled out');
      }],
      ['built-in hypotheses', async (p) => {
        await p.evaluate(() => window.startNuovaDiagnosi());
        await p.click('#s2 .option-card[data-value="cottura"]');
        await p.click('#triage-next-btn');
        await p.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
        await openAllCards(p);
      }],
      ['results, ignition fault', async (p) => {
        await p.evaluate(() => window.startNuovaDiagnosi());
        await p.click('#s2 .option-card[data-value="cottura"]');
        await p.click('#s2 .option-card[data-value="allarme"]');
        await p.click('#advanced-box > summary');
        await p.fill('#ctx-componente', 'candeletta');
        await p.click('#triage-next-btn');
        await p.waitForFunction(() => document.querySelector('#ipotesi-list .faultmap-btn'));
      }],
      ['fault map', async (p) => {
        await p.locator('#ipotesi-list .faultmap-btn').first().click();
        assert.ok(await p.locator('#faultmap-walk .tree-text').count() > 0, 'a map is open on its walk');
      }],
      ['fault map, a step on', (p) => p.locator('#faultmap-walk .tree-option:not([disabled])').first().click()],
      ['fault map, a step back', (p) => p.click('#faultmap-walk .faultmap-back')],
      ['fault map closed', (p) => p.keyboard.press('Escape')],
      ['closing form', (p) => p.locator('#ip-0 .ipotesi-actions .btn').first().click()],
      ['closing form, part', async (p) => {
        await p.fill('#ricambio-input', 'Sonda PT100');
        await p.keyboard.press('Enter');
        await p.click('#s4 .option-card[data-value="2h"]');
      }],
      ['closing form, saved', (p) => p.click('#s4 [onclick="salvaIntervento()"]')],
      ['history', async (p) => {
        await seedStores(p, { interventi: [RICH_RECORD, ...await p.evaluate(() => JSON.parse(localStorage.getItem('kalvira_interventi')))] });
        await navigate('s5')(p);
      }],
      ['history, nothing found', (p) => p.fill('#search-input', 'zzzz')],
      ['detail', (p) => p.evaluate(() => window.viewIntervento(7))],
      ['delete question', (p) => p.evaluate(() => window.openDeleteOverlay())],
      ['deleted', (p) => p.evaluate(() => window.eliminaIntervento())],
      ['tools', navigate('s7')],
      ...TOOL_READINGS.map(([state, fields]) => [`tools, ${state}`, (p) => computeTools(p, fields)]),
      ['tools, search', (p) => p.fill('#tool-search', 'pt100')],
      ['tools, nothing found', (p) => p.fill('#tool-search', 'zzzz')],
      ['tools, tool opened', (p) => p.evaluate(() => window.openTool('tool-heater'))],
      ['tools, no context', async (p) => {
        await p.fill('#tool-search', '');
        await p.evaluate(() => window.startNuovaDiagnosi());
        await navigate('s7')(p);
        }],
      ['form, photo tab', async (p) => {
        await p.evaluate(() => window.startNuovaDiagnosi());
        await p.click('#intake-tab-foto');
      }],
      ['review, no draft', (p) => p.click('#intake-panel-foto .btn-ghost')],
      ['review, empty text', (p) => p.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0')],
      ['review, draft of every kind', async (p) => {
        await p.fill('#ocr-review-text', JSON.stringify({
          machine_code: 'IRIN', brand: 'Rational', model: 'SelfCookingCenter / iCombi Classic', fault_code: 'ZZ',
        }));
        await p.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0');
        for (const tone of ['green', 'amber', 'red', 'blue']) {
          assert.ok(await p.locator(`#ocr-review-output .badge-${tone}`).count(), `a ${tone} badge`);
        }
      }],
      ['review, a known machine and part', async (p) => {
        await p.fill('#ocr-review-text', 'Error 6 Matricola KIT-OVN-01 Rational Boiler vapore principale');
        assert.equal(await p.locator('#ocr-review-output .badge-amber').count(), 2, 'the code and the part');
        await p.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0');
      }],
      ['review, nothing ticked', (p) => p.evaluate(() => {
        for (const key of Object.keys(window.extractionReviewState.selections)) window.toggleExtractionFieldSelection(key, false);
        window.applyReviewedExtraction();
      })],
      ['review, photo', (p) => p.setInputFiles('#ocr-photo-input', { name: 'plate.png', mimeType: 'image/png', buffer: makePng(4, 4) })],
      ['review, photo without engines', async (p) => {
        await p.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=1');
        await p.waitForFunction(() => document.getElementById('ocr-intake-status').dataset.tone === 'danger');
      }],
      ['review, not an image', (p) => p.setInputFiles('#ocr-photo-input', { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('x') })],
      ['review, cleared', (p) => p.click('#ocr-review-overlay .btn-row .btn-ghost')],
      ['review, applied', async (p) => {
        await p.fill('#ocr-review-text', 'Matricola KIT-OVN-01 Rational Service 11');
        await p.click('#ocr-review-overlay .btn-row .btn-secondary >> nth=0');
        await p.click('#ocr-review-apply');
      }],
      ['review, reading a photo', async (p) => {
        await p.evaluate(() => {
          window.useCaptureEngines({
            isLocalOcrAvailable: () => true,
            runOptionalLocalOcr: (image, { onProgress }) => {
              onProgress({ phase: 'loading', progress: null });
              onProgress({ phase: 'recognizing', progress: 0.5 });
              return new Promise((resolve) => { window.__finishOcr = resolve; });
            },
          });
          window.openExtractionReviewOverlay();
          window.runLocalPhotoExtraction();
        });
        await p.waitForFunction(() => window.__finishOcr);
      }],
      ['review, photo read', async (p) => {
        await p.evaluate(() => window.__finishOcr({ text: 'Rational Service 11', engine: 'tesseract-local' }));
        await p.waitForFunction(() => document.getElementById('ocr-intake-status').dataset.tone === 'success');
        await p.evaluate(() => window.useCaptureEngines());
      }],
      ['scanner, no library', async (p) => {
        await p.evaluate(() => {
          window.closeExtractionReviewOverlay();
          window.useCaptureEngines({ isScannerAvailable: () => false });
        });
        await p.click('#intake-tab-scanner');
        await p.click('#scanner-btn');
      }],
      ['scanner dialog', async (p) => {
        await p.evaluate(() => {
          window.__cameraMode = 'pending';
          window.useCaptureEngines({
            isScannerAvailable: () => true,
            createCameraScanner: () => ({
              start: (settings, onDecoded) => {
                window.__decode = onDecoded;
                return window.__cameraMode === 'refused' ? Promise.reject(new Error('denied')) : new Promise(() => {});
              },
              stop: () => Promise.resolve(),
              clear: () => {},
              hasLivePicture: () => false,
            }),
          });
        });
        await p.click('#scanner-btn');
        await p.waitForFunction(() => window.__decode);
      }],
      ['scanner, code not in the catalogue', (p) => p.evaluate(() => window.__decode('ZX-0042'))],
      ['scanner, camera refused', async (p) => {
        await p.evaluate(() => { window.__cameraMode = 'refused'; });
        await p.click('#scanner-btn');
      }],
      ['assistant, off-topic question', async (p) => {
        await navigate('s10')(p);
        await p.fill('#ai-input', 'Who won the match?');
        await p.press('#ai-input', 'Enter');
      }],
      ['assistant, not configured', async (p) => {
        await p.fill('#ai-input', 'The oven shows an error');
        await p.press('#ai-input', 'Enter');
        await p.waitForFunction(() => document.querySelector('#ai-chat .ai-msg-error'));
      }],
    ]);
    for (const text of await toastsSeen(page)) {
      const hits = await page.evaluate(({ words, value }) => {
        const dictionary = new Set(words);
        return value.toLowerCase().split(/[^\p{L}]+/u).filter((w) => dictionary.has(w));
      }, { words: ITALIAN_WORDS, value: text });
      if (hits.length) found.push(`notice: ${text} [${hits.join(', ')}]`);
    }
    assert.deepEqual(found, []);
  }, { contextOptions: { locale: 'en-GB' } });
});

// The scan itself must see Italian where there is some, or it proves nothing.
test('the same scan finds the Italian of the Italian interface', async () => {
  await app.run(async (page) => {
    const found = await scanSteps(page, [
      ['home', async () => {}],
      ['form', (p) => p.evaluate(() => window.startNuovaDiagnosi())],
    ]);
    assert.ok(found.some((text) => text.startsWith('home: Storico interventi')), found.join('\n'));
    assert.ok(found.some((text) => text.startsWith('form: Che sintomo stai vedendo?')), found.join('\n'));
  });
});

// The tools screen as a technician uses it: typing readings the way he
// writes them, computing with the button or Enter, reading the verdict's
// colour, finding a tool by search or by suggestion; and the tools the
// results screen proposes, which follow the equipment under diagnosis.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import { activeScreen } from './interventions-fixture.mjs';

const app = useApp();

const GREEN = 'rgb(34, 197, 94)';
const AMBER = 'rgb(245, 158, 11)';
const RED = 'rgb(239, 68, 68)';

// The result area's lines and the colour of its status line.
const result = (page, toolId) => page.evaluate((id) => {
  const area = document.getElementById(`${id}-result`);
  const status = area.querySelector('.tool-status');
  return {
    lines: [...area.children].map((el) => el.textContent.replace(/\s+/g, ' ').trim()),
    colour: status ? getComputedStyle(status).color : null,
  };
}, toolId);

const shownCards = (page) => page.evaluate(() => [...document.querySelectorAll('#s7 .tool-card')]
  .filter((card) => card.getClientRects().length > 0).map((card) => card.id));

const settled = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(resolve));
}));

test('the tools screen computes, warns, refuses slips and keeps what was typed across a language change', async () => {
  await app.run(async (page) => {
    await page.click('#s1 [data-t="technical_tools"]');
    assert.equal(await activeScreen(page), 's7');
    assert.deepEqual(await shownCards(page), ['tool-flow', 'tool-heat-time', 'tool-heater', 'tool-dose', 'tool-pt']);
    assert.equal(await page.innerText('#tool-search-meta'), 'Nessun filtro attivo.');
    assert.deepEqual(await page.locator('#tool-suggestions button').allInnerTexts(),
      ['Resistenza da V e Ohm', 'Tempo riscaldamento acqua', 'Dose detergente da volume e tempo', 'Portata acqua da volume e tempo']);

    // [tool, fields, lines, colour]
    const readings = [
      ['tool-flow', { 'tool-flow-volume': '2,5', 'tool-flow-time': '18' }, ['Portata reale: 8.33 L/min', 'Portata calcolata'], GREEN],
      ['tool-heat-time', { 'tool-heat-volume': '12', 'tool-heat-start': '18', 'tool-heat-target': '85', 'tool-heat-power': '3' },
        ['Energia richiesta: 0.93 kWh', 'Tempo stimato: 21 min', 'Tempo stimato coerente'], GREEN],
      ['tool-heater', { 'tool-heater-r': '80' },
        ['Corrente stimata: 2.88 A', 'Potenza stimata: 0.66 kW', 'Potenza molto bassa: possibile resistenza stanca o errata'], AMBER],
      ['tool-dose', { 'tool-dose-ml': '18', 'tool-dose-time': '0' }, ['Inserire volume e tempo di dosaggio'], RED],
      ['tool-pt', { 'tool-pt-ohm': '1e999' }, ['Valore fuori scala: controlla le cifre inserite'], RED],
    ];
    for (const [tool, fields, lines, colour] of readings) {
      for (const [id, value] of Object.entries(fields)) await page.fill(`#${id}`, value);
      await page.click(`#${tool} .btn-primary`);
      assert.deepEqual(await result(page, tool), { lines, colour }, tool);
    }

    // Enter in a field computes; the probe type is read from its list.
    await page.fill('#tool-pt-ohm', '1385');
    await page.selectOption('#tool-pt-type', '1000');
    await page.press('#tool-pt-ohm', 'Enter');
    assert.deepEqual(await result(page, 'tool-pt'), { lines: ['Temperatura: 100.0 °C', 'Rapporto R/R0: 1.3850', 'Valore plausibile'], colour: GREEN });
    await page.fill('#tool-pt-ohm', '350');
    await page.selectOption('#tool-pt-type', '100');
    await page.press('#tool-pt-ohm', 'Enter');
    assert.equal((await result(page, 'tool-pt')).colour, RED);

    await page.evaluate(() => window.setLanguage('en'));
    await page.waitForFunction(() => document.documentElement.lang === 'en');
    await settled(page);
    assert.equal(await page.inputValue('#tool-flow-volume'), '2,5');
    assert.equal(await page.inputValue('#tool-pt-ohm'), '350');
    assert.equal(await page.inputValue('#tool-heat-eff'), '90');
    assert.deepEqual((await result(page, 'tool-flow')).lines, ['Actual flow: 8.33 L/min', 'Flow calculated']);
    assert.deepEqual((await result(page, 'tool-pt')).lines,
      ['Temperature: 715.3 °C', 'R/R0 ratio: 3.5000', 'Resistance too high — possible open circuit or degraded probe']);
  });
});

test('the search filters the cards, suggests, and a suggestion brings its card into view', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.navigateTo('s7'));
    await page.fill('#tool-search', 'PT100');
    assert.deepEqual(await shownCards(page), ['tool-pt']);
    assert.deepEqual(await page.locator('#tool-suggestions button').allInnerTexts(), ['PT100 PT1000 verso Temperatura']);
    assert.equal(await page.innerText('#tool-search-meta'), '1 tool visibili per "PT100"');

    await page.fill('#tool-search', 'boiler ');
    assert.deepEqual(await shownCards(page), ['tool-flow', 'tool-heat-time', 'tool-heater', 'tool-pt']);
    assert.equal(await page.innerText('#tool-search-meta'), '4 tool visibili per "boiler"');

    await page.fill('#tool-search', 'compressore');
    assert.deepEqual(await shownCards(page), []);
    assert.equal(await page.innerText('#tool-suggestions'), 'Nessun tool coerente con questa ricerca.');

    // A tool asked for by name shows even where the search hides it.
    await page.evaluate(() => window.openTool('tool-dose'));
    assert.deepEqual(await shownCards(page), ['tool-dose']);
    assert.ok(await page.evaluate(() => document.getElementById('tool-dose').classList.contains('tool-card-highlight')));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tool-dose');
    await page.waitForFunction(() => {
      const box = document.getElementById('tool-dose').getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight;
    });
    assert.equal(await page.evaluate(() => window.pendingToolId), null);

    // A new diagnosis starts with an empty search.
    await page.evaluate(() => window.startNuovaDiagnosi());
    assert.equal(await page.inputValue('#tool-search'), '');

    // Every named operation is on the page object.
    const names = ['getToolCatalog', 'getToolContextFilters', 'extractSearchKeywords', 'scoreToolRecommendation',
      'getRecommendedTools', 'filterToolCards', 'openTool', 'renderToolExplorer', 'renderDiagnosisToolHints',
      'buildToolIndexGroups', 'renderIndexToolActions', 'calcWaterFlow', 'calcHeatingTime', 'calcHeaterPower',
      'calcDoseRate', 'calcPT'];
    assert.deepEqual(await page.evaluate((list) => list.filter((n) => typeof window[n] !== 'function'), names), []);
    assert.ok(await page.evaluate(() => window.TOOL_QUERY_STOPWORDS.includes('verso') && window.toolCatalogCache.length === 5));
  });
});

// The tools of the results screen after a diagnosis through the form.
async function diagnose(page, type, symptom) {
  await page.evaluate(() => window.navigateTo('s1'));
  await page.click('#s1 .home-primary');
  await page.click(`#s2 .option-card[data-value="${type}"]`);
  await page.click(`#s2 .option-card[data-value="${symptom}"]`);
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
  return page.evaluate(() => ({
    title: document.querySelector('#s3-tool-hints .card-title')?.textContent,
    tools: [...document.querySelectorAll('#s3-tool-hints .tool-hint-row')].map((row) => ({
      name: row.querySelector('strong').textContent,
      reasons: row.querySelector('.meta-line').textContent,
    })),
  }));
}

test('the tools proposed on the results screen follow the equipment under diagnosis', async () => {
  await app.run(async (page) => {
    const washing = await diagnose(page, 'lavaggio', 'acqua');
    assert.equal(washing.title, 'Strumenti utili adesso');
    assert.ok(washing.tools.length > 0 && washing.tools.length <= 3);
    const names = washing.tools.map((row) => row.name);
    assert.ok(names.includes('Dose detergente da volume e tempo'), names.join());
    assert.ok(names.includes('Portata acqua da volume e tempo'), names.join());
    assert.ok(washing.tools.every((row) => row.reasons.includes('adatto a Lavaggio · utile per Acqua / Idraulica')), JSON.stringify(washing));

    // Ruling a hypothesis out draws the tools again, scored with the text
    // left in the tools screen's search: one that fits no tool leaves none.
    await page.evaluate(() => { document.getElementById('tool-search').value = 'compressore'; });
    await page.locator('#ipotesi-list .ipotesi-card').first().locator('.btn-danger').click();
    assert.equal(await page.innerHTML('#s3-tool-hints'), '');

    const cold = await diagnose(page, 'freddo', 'allarme');
    assert.ok(cold.tools.length > 0 && cold.tools.length <= 3);
    assert.equal(cold.tools[0].name, 'PT100 PT1000 verso Temperatura');
    assert.ok(!cold.tools.some((row) => row.name === 'Dose detergente da volume e tempo'), 'no dosing pump on a cold room');
    assert.match(cold.tools[0].reasons, /^adatto a Freddo \/ Ghiaccio · utile per Allarme \/ errore/);

    // "Open" goes to the tool, which is brought into view.
    await page.click('#s3-tool-hints .tool-hint-row button');
    assert.equal(await activeScreen(page), 's7');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tool-pt');
  });
});

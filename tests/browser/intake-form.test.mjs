// The diagnosis form as the technician uses it: machine recognition, the
// component chips, the continue button, the safety checklist and the reset.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

async function openForm() {
  const opened = await app.open();
  await opened.page.click('#s1 .home-primary');
  return opened;
}

const formState = (page) => page.evaluate(() => ({
  machineId: window.selectedMachineId,
  componentId: window.selectedComponentId,
  contextMachine: window.lastDiagnosticContext.machine?.id ?? null,
  contextComponent: window.lastDiagnosticContext.component?.id ?? null,
  triage: { ...window.triageData },
  machineField: document.getElementById('ctx-machine').value,
  fields: ['ctx-componente', 'ctx-costruttore', 'ctx-modello'].map((id) => document.getElementById(id).value),
  contextText: document.getElementById('machine-context').textContent.trim(),
  chips: [...document.querySelectorAll('#machine-components .component-chip')]
    .map((chip) => ({ id: chip.dataset.componentId, selected: chip.classList.contains('selected') })),
  selectedCards: [...document.querySelectorAll('#s2 .option-card.selected')].map((c) => `${c.dataset.field}=${c.dataset.value}`),
  button: {
    disabled: document.getElementById('triage-next-btn').disabled,
    text: document.getElementById('triage-next-btn').textContent,
  },
}));

test('the machine field recognises machines by code, alias and length', async () => {
  const { context, page } = await openForm();
  try {
    await page.fill('#ctx-machine', 'oven-01');
    let s = await formState(page);
    assert.equal(s.machineId, 'mach_oven_001');
    assert.equal(s.contextMachine, 'mach_oven_001');
    assert.equal(s.machineField, 'KIT-OVN-01', 'the alias is replaced by the asset code');
    assert.match(s.contextText, /Forno combinato 10 teglie/);
    assert.match(s.contextText, /KIT-OVN-01 · Ristorante Demo · Cucina principale · Linea cottura/);

    await page.fill('#ctx-machine', 'kit-');
    s = await formState(page);
    assert.equal(s.machineId, null);
    assert.equal(s.contextMachine, null);
    assert.equal(s.contextText, '3 macchine compatibili. Continua a digitare o scansiona il codice completo.');
    assert.deepEqual(s.chips, []);

    await page.fill('#ctx-machine', 'COLD');
    await page.locator('#ctx-machine').blur();
    s = await formState(page);
    assert.equal(s.machineId, null, 'two candidates stay unselected when the field is left');
    assert.equal(s.contextText, '2 macchine compatibili. Continua a digitare o scansiona il codice completo.');

    // One candidate under five characters waits for the field to be left.
    await page.fill('#ctx-machine', 'IRIN');
    assert.equal((await formState(page)).machineId, null);
    await page.locator('#ctx-machine').blur();
    assert.equal((await formState(page)).machineId, 'mach_chill_001');

    await page.fill('#ctx-machine', 'ZZZ-99');
    s = await formState(page);
    assert.equal(s.machineId, null);
    assert.equal(s.contextText, 'Codice non riconosciuto con certezza. Puoi continuare comunque o correggere il codice macchina.');
    assert.equal(s.button.disabled, false, 'the chiller set the type while it was selected');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('a machine sets the equipment type only when none is chosen', async () => {
  const { context, page } = await openForm();
  try {
    let s = await formState(page);
    assert.equal(s.button.disabled, true);
    assert.equal(s.contextText, 'Se hai una targhetta o un barcode macchina, parti da qui: il contesto si restringe da solo e i componenti montati compaiono subito sotto.');

    await page.fill('#ctx-machine', 'KIT-OVN-01');
    s = await formState(page);
    assert.equal(s.triage.tipo_impianto, 'cottura');
    assert.deepEqual(s.selectedCards, ['tipo_impianto=cottura']);
    assert.equal(s.button.disabled, false);

    await page.click('#s2 .option-card[data-value="lavaggio"]');
    await page.fill('#ctx-machine', 'BAR-COF-01');
    s = await formState(page);
    assert.equal(s.machineId, 'mach_coffee_001');
    assert.equal(s.triage.tipo_impianto, 'lavaggio', 'a chosen type is never overwritten');
    assert.deepEqual(s.selectedCards, ['tipo_impianto=lavaggio']);
  } finally {
    await context.close();
  }
});

test('component chips fill the context, and edits that no longer fit drop the component', async () => {
  const { context, page } = await openForm();
  try {
    await page.fill('#ctx-machine', 'KIT-OVN-01');
    let s = await formState(page);
    const ranked = await page.evaluate(() => window.assetCatalog.componentsByMachine.get('mach_oven_001').map((c) => c.id));
    assert.equal(ranked.length, 7);
    assert.deepEqual(s.chips.map((c) => c.id), ranked.slice(0, 6), 'six chips in rank order');

    await page.click('#machine-components .component-chip[data-component-id="cmp_oven_001"]');
    s = await formState(page);
    assert.equal(s.componentId, 'cmp_oven_001');
    assert.equal(s.contextComponent, 'cmp_oven_001');
    assert.deepEqual(s.fields, ['Elettrovalvola carico acqua', 'Rational', 'Kit carico acqua']);
    assert.deepEqual(s.chips.filter((c) => c.selected).map((c) => c.id), ['cmp_oven_001']);

    await page.click('#advanced-box > summary');
    await page.fill('#ctx-costruttore', 'Rational Italia');
    assert.equal((await formState(page)).componentId, 'cmp_oven_001', 'the same brand, spelled longer');
    await page.fill('#ctx-costruttore', 'Unox');
    s = await formState(page);
    assert.equal(s.componentId, null);
    assert.equal(s.contextComponent, null);
    assert.equal(s.machineId, 'mach_oven_001', 'the machine stays');
    assert.deepEqual(s.chips.filter((c) => c.selected), []);
  } finally {
    await context.close();
  }
});

test('a component of another machine is kept until the next machine is picked', async () => {
  const { context, page } = await openForm();
  try {
    await page.fill('#ctx-machine', 'KIT-OVN-01');
    await page.evaluate(() => window.applyMachineComponent('cmp_wash_002'));
    let s = await formState(page);
    assert.equal(s.machineId, 'mach_oven_001');
    assert.equal(s.componentId, 'cmp_wash_002');
    assert.equal(s.fields[1], 'Electrolux Professional');

    await page.fill('#ctx-machine', 'BAR-COF-01');
    s = await formState(page);
    assert.equal(s.componentId, null);

    // Without a machine, a component brings its own.
    await page.fill('#ctx-machine', '');
    await page.evaluate(() => window.applyMachineComponent('cmp_wash_002'));
    s = await formState(page);
    assert.equal(s.machineId, 'mach_wash_001');
    assert.equal(s.componentId, 'cmp_wash_002');
  } finally {
    await context.close();
  }
});

test('the continue button follows what has been said', async () => {
  const { context, page } = await openForm();
  try {
    await page.click('#advanced-box > summary');
    await page.click('#s2 .option-card[data-value="avvio"]');
    await page.click('#s2 .option-card[data-value="ricorrente"]');
    let s = await formState(page);
    assert.deepEqual(s.button, { disabled: true, text: 'Mostra diagnosi →' }, 'timing and history alone');

    await page.evaluate(() => window.avviaDiagnosi());
    assert.equal(await page.textContent('#toast'), 'Seleziona almeno un sintomo o un contesto tecnico');
    assert.deepEqual(await visibleScreens(page), ['s2']);

    await page.fill('#ctx-faultcode', 'Service 11');
    assert.deepEqual((await formState(page)).button, { disabled: false, text: 'Analizza fault code →' });
    await page.fill('#ctx-faultcode', '');
    assert.equal((await formState(page)).button.disabled, true);

    await page.fill('#ctx-modello', 'PT-M');
    assert.deepEqual((await formState(page)).button, { disabled: false, text: 'Mostra diagnosi →' });
    await page.fill('#ctx-modello', '');
    await page.click('#s2 .option-card[data-value="acqua"]');
    await page.click('#s2 .option-card[data-value="acqua"]');
    s = await formState(page);
    assert.equal(s.triage.sintomo, 'acqua', 'a second tap keeps the choice');
    assert.equal(s.button.disabled, false);

    await page.click('#triage-next-btn');
    assert.deepEqual(await visibleScreens(page), ['s3']);
    const filters = await page.evaluate(() => window.getDiagnosisFilters());
    assert.equal(filters.sintomo, 'acqua');
    assert.equal(filters.quando, 'avvio');
    assert.equal(filters.livello_isa95, undefined, 'no plant level without an equipment type');
    assert.equal(await page.evaluate(() => window.triageData.livello_isa95), null);
  } finally {
    await context.close();
  }
});

test('the safety checklist: ticks, status, hint and the record', async () => {
  const { context, page } = await openForm();
  try {
    const status = () => page.evaluate(() => {
      const badge = document.getElementById('safety-precheck-status');
      return { text: badge.textContent, red: badge.classList.contains('badge-red'), amber: badge.classList.contains('badge-amber'), green: badge.classList.contains('badge-green') };
    });
    assert.deepEqual(await status(), { text: '0/4 completati', red: true, amber: false, green: false });
    await page.check('#safety-precheck-loto');
    await page.check('#safety-precheck-area');
    assert.deepEqual(await status(), { text: '2/4 completati', red: false, amber: true, green: false });
    assert.deepEqual(await page.evaluate(() => window.triageData.safety_precheck), { loto: true, epi: false, utilities: false, area: true });

    await page.click('#s2 .option-card[data-value="lavaggio"]');
    assert.equal(await page.textContent('#safety-precheck-hint'), 'Prima di aprire la macchina valuta acqua calda, chimici, vapore e alimentazione.');
    await page.click('#s2 .option-card[data-value="sicurezza"]');
    assert.equal(await page.textContent('#safety-precheck-hint'), 'Prima della prova pratica valuta gas, superfici calde, vapore e catene di sicurezza.');

    await page.click('.safety-precheck-all');
    assert.deepEqual(await status(), { text: '4/4 completati', red: false, amber: false, green: true });
    assert.equal(await page.isChecked('#safety-precheck-epi'), true);
    const summary = await page.evaluate(() => document.getElementById('safety-precheck-summary').textContent);
    assert.ok(!summary.includes('Da verificare'), 'the closing screen shows the ticked list');
    assert.deepEqual((await page.evaluate(() => window.getDiagnosisFilters())).safety_precheck,
      { loto: true, epi: true, utilities: true, area: true });
  } finally {
    await context.close();
  }
});

test('the manual button without configured addresses', async () => {
  const { context, page } = await openForm();
  try {
    const button = () => page.evaluate(() => {
      const el = document.getElementById('ctx-manual-link-btn');
      return { disabled: el.disabled, title: el.title };
    });
    assert.deepEqual(await button(), { disabled: true, title: 'Inserisci un costruttore per aprire i manuali' });
    await page.click('#advanced-box > summary');
    await page.fill('#ctx-costruttore', 'Rational');
    assert.deepEqual(await button(), { disabled: true, title: 'Nessun link manuali configurato per questo costruttore' });
    await page.evaluate(() => window.openManufacturerManual('ctx-costruttore'));
    assert.equal(await page.textContent('#toast'), 'Nessun link manuali disponibile per questo costruttore');
  } finally {
    await context.close();
  }
});

test('a new diagnosis clears everything of the previous one but the history switch', async () => {
  const { context, page } = await openForm();
  try {
    await page.fill('#ctx-machine', 'KIT-OVN-01');
    await page.click('#machine-components .component-chip[data-component-id="cmp_oven_002"]');
    await page.click('#s2 .option-card[data-value="allarme"]');
    await page.fill('#ctx-faultcode', 'Service 11');
    await page.click('#advanced-box > summary');
    await page.click('#s2 .option-card[data-value="ciclo"]');
    await page.uncheck('#toggle-history');
    await page.check('#safety-precheck-epi');
    await page.evaluate(() => {
      for (const id of ['chiusura-causa', 'chiusura-cliente', 'chiusura-note', 'ricambio-input']) {
        document.getElementById(id).value = 'vecchio';
      }
      for (const id of ['s3-context', 's3-summary', 's3-fastlane', 's3-tool-hints', 'ipotesi-list']) {
        document.getElementById(id).textContent = 'vecchio';
      }
      window.selectOption(document.querySelector('.option-card[data-field="durata"][data-value="2h"]'));
      window.currentIpotesi = [{ causa: 'x' }];
      window.currentVisibleIpotesi = 8;
      window.selectedCausa = 'x';
      window.pendingToolId = 'pt100';
      window.chiusuraData.ricambi.push('guarnizione');
    });
    assert.equal(await page.evaluate(() => window.chiusuraData.durata), '2h');

    await page.evaluate(() => window.startNuovaDiagnosi());
    const s = await formState(page);
    assert.equal(s.machineId, null);
    assert.equal(s.componentId, null);
    assert.deepEqual(s.triage, { safety_precheck: { loto: false, epi: false, utilities: false, area: false } });
    assert.equal(s.machineField, '');
    assert.deepEqual(s.fields, ['', '', '']);
    assert.deepEqual(s.selectedCards, []);
    assert.equal(s.button.disabled, true);
    assert.equal(s.button.text, 'Mostra diagnosi →');
    const rest = await page.evaluate(() => ({
      faultCode: document.getElementById('ctx-faultcode').value,
      closing: ['chiusura-causa', 'chiusura-cliente', 'chiusura-note', 'ricambio-input'].map((id) => document.getElementById(id).value),
      results: ['s3-context', 's3-summary', 's3-fastlane', 's3-tool-hints', 'ipotesi-list'].map((id) => document.getElementById(id).innerHTML),
      durationCards: document.querySelectorAll('.option-card.selected').length,
      advancedOpen: document.getElementById('advanced-box').open,
      ticked: document.getElementById('safety-precheck-epi').checked,
      history: [document.getElementById('toggle-history').checked, window.historyBoostEnabled],
      ipotesi: [window.currentIpotesi.length, window.currentVisibleIpotesi],
      selectedCausa: window.selectedCausa,
      pendingToolId: window.pendingToolId,
      chiusuraData: window.chiusuraData,
      context: window.lastDiagnosticContext,
    }));
    assert.deepEqual(rest, {
      faultCode: '',
      closing: ['', '', '', ''],
      results: ['', '', '', '', ''],
      durationCards: 0,
      advancedOpen: false,
      ticked: false,
      history: [false, false],
      ipotesi: [0, 3],
      selectedCausa: null,
      pendingToolId: null,
      chiusuraData: { ricambi: [], foto: [] },
      context: { mapMatch: null, machine: null, component: null },
    });
    assert.deepEqual(await visibleScreens(page), ['s2']);
  } finally {
    await context.close();
  }
});

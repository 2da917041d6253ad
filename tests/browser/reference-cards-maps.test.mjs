// Reference cards and contextual fault maps from a real ranked diagnosis:
// the card and map buttons of the hypothesis cards, the card dialog with its
// sections, the fault-map dialog walked forward and back, the keyboard, both
// languages, long values, and files that are missing or broken.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newIsolatedContext, openApp } from './harness.mjs';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

const TEXTS = {
  it: {
    card: '📋 Scheda Rational iCombi Pro / iCombi Classic',
    headings: ['LED diagnostici', 'Errori piu frequenti', 'Connessioni tipiche', 'Tip da campo'],
    extras: ['Procedura di reset', 'Manutenzione rapida'],
    back: '← Passo precedente',
    dataset: 'HoReCa — cottura · FAULT_STOP',
  },
  en: {
    card: '📋 Card Rational iCombi Pro / iCombi Classic',
    headings: ['Diagnostic LEDs', 'Most frequent errors', 'Typical connections', 'Field tips'],
    extras: ['Reset procedure', 'Quick maintenance'],
    back: '← Previous step',
    dataset: 'HoReCa — cooking · FAULT_STOP',
  },
};

// A diagnosis filled in through the form, up to the ranked results.
async function diagnose(page, { cards = [], faultCode, costruttore, componente } = {}) {
  await page.click('#s1 .home-primary');
  if (faultCode) await page.fill('#ctx-faultcode', faultCode);
  for (const value of cards) await page.click(`#s2 .option-card[data-value="${value}"]`);
  if (costruttore || componente) {
    await page.click('#advanced-box > summary');
    if (costruttore) await page.fill('#ctx-costruttore', costruttore);
    if (componente) await page.fill('#ctx-componente', componente);
  }
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
}

const cardDialog = (page) => page.evaluate(() => {
  const overlay = document.getElementById('refcard-overlay');
  const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
  return {
    shown: overlay.classList.contains('show'),
    title: text(overlay.querySelector('.dialog-title')),
    doc: text(overlay.querySelector('.refcard-doc')),
    headings: [...overlay.querySelectorAll('.refcard-heading')].map(text),
    extras: [...overlay.querySelectorAll('.refcard-extra summary')].map(text),
    firstLed: text(overlay.querySelector('.refcard-section .refcard-line')),
    focusInside: overlay.contains(document.activeElement),
  };
});

const mapDialog = (page) => page.evaluate(() => {
  const overlay = document.getElementById('faultmap-overlay');
  const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
  return {
    shown: overlay.classList.contains('show'),
    title: text(overlay.querySelector('.dialog-title')),
    meta: text(overlay.querySelector('.faultmap-meta')),
    node: overlay.querySelector('#faultmap-walk .tree-text')?.dataset.node ?? null,
    options: [...overlay.querySelectorAll('#faultmap-walk .tree-option')].map((b) => ({ text: text(b), disabled: b.disabled })),
    back: text(overlay.querySelector('#faultmap-walk .faultmap-back')),
    solution: !!overlay.querySelector('.faultmap-solution'),
  };
});

const focusedMatches = (page, selector) => page.evaluate((sel) => document.activeElement?.matches(sel) ?? false, selector);

for (const lang of ['it', 'en']) {
  const texts = TEXTS[lang];
  const contextOptions = { locale: lang === 'it' ? 'it-IT' : 'en-GB' };

  test(`${lang}: the card of a ranked hypothesis opens with its sections, from the keyboard, and closes on Escape`, async () => {
    await app.run(async (page) => {
      await diagnose(page, { faultCode: 'Service 11', costruttore: 'Rational' });
      const button = page.locator('#ip-0 .refcard-btn');
      assert.equal((await button.textContent()).trim(), texts.card);

      await button.focus();
      await page.keyboard.press('Enter');
      const open = await cardDialog(page);
      assert.equal(open.shown, true);
      assert.equal(open.title, 'Rational — iCombi Pro / iCombi Classic');
      assert.match(open.doc, /^Doc: \S/);
      assert.deepEqual(open.headings, texts.headings);
      assert.deepEqual(open.extras, texts.extras);
      const led = await page.evaluate(() => window.refCards[0].led_diagnostici[0]);
      assert.equal(open.firstLed, `${led.led}: ${led.significato}`);
      assert.equal(open.focusInside, true, 'the dialog takes the focus');

      await page.keyboard.press('Escape');
      assert.equal((await cardDialog(page)).shown, false);
      assert.equal(await focusedMatches(page, '#ip-0 .refcard-btn'), true, 'the focus goes back to the button');

      // The close control closes it too.
      await button.click();
      await page.click('#refcard-overlay .dialog-close');
      assert.equal((await cardDialog(page)).shown, false);
    }, { contextOptions });
  });

  test(`${lang}: a fault map of a ranked hypothesis is walked forward and back`, async () => {
    await app.run(async (page) => {
      await diagnose(page, { cards: ['cottura', 'allarme'], componente: 'candeletta' });
      const expected = await page.evaluate(() => {
        const fault = window.faultMapCache.horeca_cooking_gas.find((f) => f.fault_id === 'HORECA-GAS-001');
        const first = fault.troubleshooting_tree[0];
        return { symptom: fault.standard_symptom, first: first.node_id, next: first.options[0].next_node_id };
      });
      const button = page.locator('#ip-0 .faultmap-btn').first();
      assert.equal((await button.textContent()).trim(), `🗒 ${expected.symptom}`);

      await button.click();
      let dialog = await mapDialog(page);
      assert.equal(dialog.shown, true);
      assert.equal(dialog.title, expected.symptom);
      assert.equal(dialog.meta, texts.dataset);
      assert.equal(dialog.node, expected.first);
      assert.equal(dialog.back, '', 'no way back from the first node');
      assert.ok(dialog.options.length > 0 && dialog.options.every((o) => o.text.startsWith('→ ') && !o.disabled));

      // Forward with the keyboard: the focus follows the walk.
      await page.locator('#faultmap-walk .tree-option').first().focus();
      await page.keyboard.press('Enter');
      dialog = await mapDialog(page);
      assert.equal(dialog.node, expected.next);
      assert.equal(dialog.back, texts.back);
      assert.equal(await focusedMatches(page, '#faultmap-walk button'), true);

      await page.click('#faultmap-walk .faultmap-back');
      dialog = await mapDialog(page);
      assert.equal(dialog.node, expected.first);
      assert.equal(dialog.back, '');

      // Walk to the end: a resolution shows its badge and no options.
      for (let i = 0; i < 8 && !(await mapDialog(page)).solution; i += 1) {
        await page.locator('#faultmap-walk .tree-option:not([disabled])').first().click();
      }
      dialog = await mapDialog(page);
      assert.equal(dialog.solution, true);
      assert.deepEqual(dialog.options, []);

      await page.keyboard.press('Escape');
      assert.equal((await mapDialog(page)).shown, false);

      // Opening again starts over at the first node.
      await button.click();
      dialog = await mapDialog(page);
      assert.equal(dialog.node, expected.first);
      assert.equal(dialog.back, '');
    }, { contextOptions });
  });
}

test('an open card and map follow a language change; another fault starts its own walk', async () => {
  await app.run(async (page) => {
    await diagnose(page, { cards: ['cottura', 'allarme'], componente: 'candeletta' });
    await page.evaluate(() => window.openRefCard('rc-rational-icombi'));
    await page.evaluate(() => window.setLanguage('en'));
    assert.deepEqual((await cardDialog(page)).headings, TEXTS.en.headings);
    await page.evaluate(() => window.closeRefCard());

    await page.evaluate(() => window.openFaultMapOverlay('horeca_cooking_gas', 'HORECA-GAS-001'));
    await page.locator('#faultmap-walk .tree-option').first().click();
    await page.evaluate(() => window.setLanguage('it'));
    const dialog = await mapDialog(page);
    assert.equal(dialog.meta, TEXTS.it.dataset);
    assert.equal(dialog.back, TEXTS.it.back, 'the walk keeps its place');

    // Another fault starts its own walk at its first node.
    await page.evaluate(() => window.openFaultMapOverlay('horeca_cooking_gas', 'HORECA-GAS-002'));
    const other = await mapDialog(page);
    const first = await page.evaluate(() => window.faultMapCache.horeca_cooking_gas
      .find((f) => f.fault_id === 'HORECA-GAS-002').troubleshooting_tree[0].node_id);
    assert.deepEqual([other.node, other.back], [first, '']);
  });
});

test('long values wrap inside the dialogs', async () => {
  const long = 'X'.repeat(400);
  const card = [{
    id: 'rc-long', costruttore: 'Rational', famiglia: long, documento_riferimento: long,
    led_diagnostici: [{ led: long, significato: long }], tip_campo: [long], connessioni_tipiche: { [long]: long },
  }];
  await app.run(async (page) => {
    await page.evaluate(() => window.openRefCard('rc-long'));
    const widths = await page.evaluate(() => {
      const box = document.querySelector('#refcard-overlay .dialog');
      return { scroll: box.scrollWidth, client: box.clientWidth };
    });
    assert.ok(widths.scroll <= widths.client, JSON.stringify(widths));
  }, {
    contextOptions: {
      routes: [[/\/data\/reference_cards\/horeca\.json$/, (route) => route.fulfill({ json: card })]],
    },
  });
});

test('a missing card file and a broken dataset leave the rest working and are logged', async () => {
  const context = await newIsolatedContext(app.browser, {
    routes: [
      [/\/data\/reference_cards\/horeca\.json$/, (route) => route.fulfill({ status: 404, body: 'asset not found' })],
      // Both copies: a missing Italian file would be stood in for by the English one.
      [/\/data\/domains\/(en\/)?horeca_cooking_gas\.json$/, (route) => route.fulfill({ status: 200, body: '[{"fault_id":' })],
    ],
  });
  const logged = [];
  context.on('console', (msg) => logged.push(msg.text()));
  try {
    const page = await openApp(context, app.server);
    await diagnose(page, { cards: ['bevande', 'acqua'] });
    assert.equal(await page.locator('.refcard-btn').count(), 0, 'no card, no card button');
    assert.ok(await page.locator('.faultmap-btn').count() > 0, 'the other datasets still give maps');
    assert.equal(await page.evaluate(() => 'horeca_cooking_gas' in window.faultMapCache), false);
    await page.evaluate(() => window.openFaultMapOverlay('horeca_cooking_gas', 'HORECA-GAS-001'));
    assert.equal((await mapDialog(page)).shown, false, 'a fault of a missing dataset does not open');
    assert.ok(logged.some((text) => text.startsWith('Reference cards: data/reference_cards/horeca.json')), logged.join('\n'));
    assert.ok(logged.some((text) => text.startsWith('Fault maps: data/domains/en/horeca_cooking_gas.json')), logged.join('\n'));
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

// The page with the keyboard alone: the whole diagnosis loop with Tab,
// Enter and Space (a hypothesis other than the first opened and confirmed),
// a visible focus ring on every control reached, and the menu, the language
// menu and the delete question taking the focus, keeping it while open and
// giving it back on Escape.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';
import { activeScreen, seedStores, storedInterventi } from './interventions-fixture.mjs';

const app = useApp();

// What has the focus, and how its ring is drawn.
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  const style = getComputedStyle(el);
  return {
    id: el.id,
    classes: el.className,
    text: el.textContent.trim().slice(0, 60),
    ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 && style.boxShadow !== 'none',
  };
});

// Tab (or Shift+Tab) until the element `selector` names has the focus; each
// control passed on the way must show its ring.
async function tabTo(page, selector, { backwards = false, limit = 80 } = {}) {
  for (let i = 0; i < limit; i += 1) {
    await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab');
    const here = await focused(page);
    assert.ok(here.ring, `no focus ring on ${JSON.stringify(here)}`);
    if (await page.evaluate((sel) => document.activeElement.matches(sel), selector)) return here;
  }
  throw new Error(`${selector} never took the focus`);
}

const focusIsIn = (page, selector) => page.evaluate((sel) => !!document.activeElement.closest(sel), selector);

test('a whole diagnosis with Tab, Enter and Space: the third hypothesis opened and confirmed, then saved', async () => {
  await app.run(async (page) => {
    await tabTo(page, '#s1 .home-primary');
    await page.keyboard.press('Enter');
    assert.equal(await activeScreen(page), 's2');

    await tabTo(page, '#s2 .option-card[data-value="cottura"]');
    await page.keyboard.press('Space');
    await tabTo(page, '#s2 .option-card[data-value="allarme"]');
    await page.keyboard.press('Enter');
    await tabTo(page, '#triage-next-btn');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#ipotesi-list .ipotesi-card').length >= 3);
    assert.equal(await activeScreen(page), 's3');

    // A closed card: its header is a button that opens and closes it.
    const header = '#ip-2 .ipotesi-header';
    assert.equal(await page.getAttribute(header, 'aria-expanded'), 'false');
    await tabTo(page, header);
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute(header, 'aria-expanded'), 'true');
    await page.keyboard.press('Space');
    assert.equal(await page.getAttribute(header, 'aria-expanded'), 'false');
    await page.keyboard.press('Space');
    assert.ok(await page.evaluate(() => document.getElementById('ip-2').classList.contains('open')));

    const chosen = await page.evaluate(() => window.currentIpotesi[2].causa);
    await tabTo(page, '#ip-2 .ipotesi-actions .btn-green');
    await page.keyboard.press('Enter');
    assert.equal(await activeScreen(page), 's4');
    assert.equal(await page.inputValue('#chiusura-causa'), chosen);

    await tabTo(page, '#s4 .option-card[data-value="2h"]');
    await page.keyboard.press('Space');
    await tabTo(page, '#s4 [onclick="salvaIntervento()"]');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.screen.active')?.id === 's1');
    const [saved] = await storedInterventi(page);
    assert.equal(saved.causa, chosen);
    assert.equal(saved.durata, '2h');
  });
});

// The menu drawer serves windows narrower than the console layout.
const NARROW = { contextOptions: { viewport: { width: 800, height: 780 } } };

test('the menu and the language menu take the focus, keep Tab inside and give it back on Escape', async () => {
  await app.run(async (page) => {
    await tabTo(page, '#nav-menu-btn');
    await page.keyboard.press('Enter');
    assert.ok(await focusIsIn(page, '.nav-drawer'), 'the focus moved into the menu');
    for (let i = 0; i < 20; i += 1) {
      await page.keyboard.press(i % 3 ? 'Tab' : 'Shift+Tab');
      assert.ok(await focusIsIn(page, '.nav-drawer'), `Tab ${i} left the open menu`);
    }
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.getElementById('nav-drawer-backdrop').classList.contains('open')), false);
    assert.equal((await focused(page)).id, 'nav-menu-btn');

    await tabTo(page, '.home-settings-btn');
    await page.keyboard.press('Enter');
    await tabTo(page, '#lang-current');
    await page.keyboard.press('Enter');
    assert.ok(await focusIsIn(page, '#lang-menu'), 'the focus moved into the language menu');
    assert.match((await focused(page)).classes, /lang-option active/);
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.getElementById('lang-menu').classList.contains('show')), false);
    assert.equal((await focused(page)).id, 'lang-current');
  }, NARROW);
});

test('the delete question opens on its safe answer, closes on Escape and returns the focus', async () => {
  await app.run(async (page) => {
    await seedStores(page, { interventi: [{ id: 5, data: new Date().toISOString(), causa: 'Sonda interrotta', foto: [] }] });
    await page.evaluate(() => window.navigateTo('s5'));
    await tabTo(page, '#storico-list .storico-card');
    await page.keyboard.press('Enter');
    assert.equal(await activeScreen(page), 's6');

    await tabTo(page, '#s6 .btn-danger');
    await page.keyboard.press('Enter');
    assert.ok(await page.evaluate(() => document.getElementById('delete-overlay').classList.contains('show')));
    assert.equal((await focused(page)).text, 'Annulla');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.ok(await focusIsIn(page, '#delete-overlay'), 'Tab stays in the question');
    await page.keyboard.press('Escape');
    assert.ok(!await page.evaluate(() => document.getElementById('delete-overlay').classList.contains('show')));
    assert.equal((await focused(page)).text, 'Elimina intervento');
    assert.equal((await storedInterventi(page)).length, 1, 'nothing deleted');
  });
});

test('"Apri dettagli" in the recommended action opens the first card, brings it into view and focuses it', async () => {
  await app.run(async (page) => {
    await page.click('#s1 .home-primary');
    await page.click('#s2 .option-card[data-value="cottura"]');
    await page.click('#s2 .option-card[data-value="allarme"]');
    await page.click('#triage-next-btn');
    await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
    assert.ok(await page.evaluate(() => document.getElementById('ip-0').classList.contains('open')));

    // Pressed twice: the card stays open.
    for (let i = 0; i < 2; i += 1) {
      await page.click('#s3-fastlane .btn-secondary');
      assert.ok(await page.evaluate(() => document.getElementById('ip-0').classList.contains('open')), `press ${i + 1}`);
    }
    assert.equal(await page.getAttribute('#ip-0 .ipotesi-header', 'aria-expanded'), 'true');
    // At the top of the window, or as near as the page's length allows.
    await page.waitForFunction(() => {
      const { top } = document.getElementById('ip-0').getBoundingClientRect();
      const atBottom = window.scrollY + window.innerHeight >= document.documentElement.scrollHeight - 1;
      return Math.abs(top) < 2 || (atBottom && top >= 0 && top < window.innerHeight / 2);
    });
    assert.ok(await focusIsIn(page, '#ip-0 .ipotesi-header'));
  });
});

test('the intake with the keyboard: tabs by arrow, a draft built, ticked and applied; both dialogs close on Escape', async () => {
  await app.run(async (page) => {
    await page.click('#s1 .home-primary');
    await tabTo(page, '#intake-tab-scanner');
    await page.keyboard.press('ArrowRight');
    assert.equal((await focused(page)).id, 'intake-tab-foto');
    assert.ok(await page.isVisible('#intake-panel-foto'));
    await tabTo(page, '#intake-panel-foto label[for="ocr-photo-input"]');
    await tabTo(page, '#intake-panel-foto .btn-ghost');
    await page.keyboard.press('Enter');
    assert.equal((await focused(page)).id, 'ocr-review-text', 'the text box takes the focus');
    await page.keyboard.type('Matricola KIT-OVN-01 Rational Boiler vapore principale');
    await tabTo(page, '#ocr-review-overlay .btn-row:not(.dialog-actions) > .btn-secondary:first-child');
    await page.keyboard.press('Enter');

    // Space unticks and ticks the part; its box keeps the focus when redrawn.
    await tabTo(page, '#extraction-pick-component');
    for (const ticked of [false, true]) {
      await page.keyboard.press('Space');
      assert.equal((await focused(page)).id, 'extraction-pick-component');
      assert.equal(await page.isChecked('#extraction-pick-component'), ticked);
    }
    for (let i = 0; i < 12; i += 1) {
      await page.keyboard.press('Tab');
      assert.ok(await focusIsIn(page, '#ocr-review-overlay'), `Tab ${i} left the open dialog`);
    }
    await tabTo(page, '#ocr-review-apply');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#ctx-componente'), 'Boiler vapore');
    assert.equal(await page.evaluate(() => window.selectedComponentId), 'cmp_oven_003');
    assert.equal((await focused(page)).classes, 'btn btn-ghost btn-sm', 'back on the button that opened the review');

    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.ok(!await page.evaluate(() => document.getElementById('ocr-review-overlay').classList.contains('show')));
    assert.equal((await focused(page)).classes, 'btn btn-ghost btn-sm');

    await page.evaluate(() => window.useCaptureEngines({
      isScannerAvailable: () => true,
      createCameraScanner: () => ({
        start: () => new Promise(() => {}), stop: async () => {}, clear: () => {}, hasLivePicture: () => true,
      }),
    }));
    await tabTo(page, '#intake-tab-foto', { backwards: true });
    await page.keyboard.press('ArrowLeft');
    await tabTo(page, '#scanner-btn');
    await page.keyboard.press('Enter');
    assert.ok(await focusIsIn(page, '#scanner-overlay'), 'the focus moved into the scanner dialog');
    await page.keyboard.press('Escape');
    assert.ok(!await page.evaluate(() => document.getElementById('scanner-overlay').classList.contains('show')));
    assert.equal((await focused(page)).id, 'scanner-btn');
  });
});

test('the tools screen with the keyboard: search, a suggestion, a reading typed and computed with Enter and Space', async () => {
  await app.run(async (page) => {
    // On the wide window the console layout keeps the key on the button's label.
    await tabTo(page, '#s1 [data-desk-prep="technical_tools"], #s1 button[data-t="technical_tools"]');
    await page.keyboard.press('Enter');
    assert.equal(await activeScreen(page), 's7');

    await tabTo(page, '#tool-search');
    await page.keyboard.type('sonda');
    await tabTo(page, '#tool-suggestions .chip');
    await page.keyboard.press('Enter');
    assert.equal((await focused(page)).id, 'tool-pt');

    // From the card the next stops are its own fields and button.
    await tabTo(page, '#tool-pt-ohm');
    await page.keyboard.type('138,5');
    await page.keyboard.press('Enter');
    assert.match(await page.innerText('#tool-pt-result'), /Temperatura: 100\.0 °C/);
    await tabTo(page, '#tool-pt-type');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.inputValue('#tool-pt-type'), '1000');
    await tabTo(page, '#tool-pt .btn-primary');
    await page.keyboard.press('Space');
    assert.match(await page.innerText('#tool-pt-result'), /Rapporto R\/R0: 0\.1385\s+Resistenza troppo bassa/);

    // Back to the search, emptied: every card is reachable again.
    await tabTo(page, '#tool-search', { backwards: true });
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    await tabTo(page, '#tool-flow-volume');
    await tabTo(page, '#tool-flow .btn-primary');
    await page.keyboard.press('Enter');
    assert.equal(await page.innerText('#tool-flow-result'), 'Inserire volume raccolto e tempo misura');
  });
});

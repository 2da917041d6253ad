// The diagram viewer as the technician uses it: a diagram proposed under a
// ranked hypothesis opened from its card, zoomed with the wheel, the
// buttons and a double click, panned by dragging, fitted, refitted on a
// resize, turned to landscape, closed with the keyboard; and a broken index
// or drawing that costs only itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

// A refrigeration fault typed on the form: the first card proposes the
// basic refrigeration circuit.
async function rankRefrigerationFault(page) {
  await page.click('#s1 .home-primary');
  await page.click('#s2 .option-card[data-field="tipo_impianto"][data-value="freddo"]');
  await page.click('#advanced-box > summary');
  await page.fill('#ctx-componente', 'evaporatore');
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelector('#ipotesi-list .ipotesi-card'));
}

const shownDrawing = (page) => page.waitForFunction(() => {
  const img = document.querySelector('#schema-overlay.show #schema-content img.schema-drawing');
  return img && img.complete && img.naturalWidth > 0;
});

const viewer = (page) => page.evaluate(() => {
  const area = document.getElementById('schema-content');
  const img = area.querySelector('img.schema-drawing');
  return {
    open: document.getElementById('schema-overlay').classList.contains('show'),
    title: document.getElementById('schema-title').textContent,
    readout: document.getElementById('schema-zoom-level').textContent,
    zoom: window.svgZoomLevel,
    base: { ...window.schemaBaseSize },
    img: img ? { width: img.getBoundingClientRect().width, height: img.getBoundingClientRect().height } : null,
    scroll: { left: area.scrollLeft, top: area.scrollTop },
    area: { width: area.clientWidth, height: area.clientHeight },
    message: area.querySelector('.schema-message')?.textContent ?? '',
    focus: document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent.trim(),
    bodyOverflow: document.body.style.overflow,
    landscape: document.getElementById('schema-overlay').classList.contains('schema-landscape'),
  };
});

const near = (a, b, tolerance = 1) => Math.abs(a - b) <= tolerance;

async function areaCentre(page) {
  const box = await page.locator('#schema-content').boundingBox();
  return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2), box };
}

test('a diagram proposed on a ranked hypothesis: open, wheel, buttons, drag, double click, fit, resize, close', async () => {
  await app.run(async (page) => {
    await rankRefrigerationFault(page);
    const button = page.locator('#ip-0 .schema-btn').first();
    assert.equal((await button.textContent()).trim(), '📑 Circuito Frigorifero Base');
    assert.equal(await page.locator('#ipotesi-list .ipotesi-card').evaluateAll(
      (cards) => Math.max(...cards.map((c) => c.querySelectorAll('.schema-btn').length)),
    ) <= 2, true, 'at most two diagrams a card');

    await button.click();
    await shownDrawing(page);
    let v = await viewer(page);
    assert.equal(v.title, 'Circuito Frigorifero Base');
    assert.equal(v.readout, '100%');
    assert.equal(v.focus, 'Chiudi schema', 'the dialog takes the focus');
    assert.equal(v.bodyOverflow, 'hidden', 'the page behind does not scroll');
    // Fitted: the drawing's proportions, inside the area less 24 px.
    assert.ok(near(v.base.width / v.base.height, 640 / 360, 0.01));
    assert.ok(v.base.width <= v.area.width - 24 && v.base.height <= v.area.height - 24);
    assert.ok(v.base.width === v.area.width - 24 || v.base.height === v.area.height - 24);
    assert.deepEqual(v.img, v.base);
    const fitted = v.base;
    // The drawing is an image: nothing of it is in the page's markup.
    assert.equal(await page.locator('#schema-content svg').count(), 0);

    // Wheel away from the user: one step in, about the pointer.
    const { x, y, box } = await areaCentre(page);
    const px = x + 100;
    const py = y + 50;
    await page.mouse.move(px, py);
    await page.mouse.wheel(0, -100);
    await page.waitForFunction(() => window.svgZoomLevel !== 1);
    v = await viewer(page);
    assert.ok(near(v.zoom, 1.22, 1e-9));
    assert.equal(v.readout, '122%');
    assert.deepEqual(v.img, { width: Math.round(fitted.width * 1.22), height: Math.round(fitted.height * 1.22) });
    // The drawing point under the pointer stayed there (within the scroll range).
    const expectLeft = (px - box.x) * 1.22 - (px - box.x);
    assert.ok(near(v.scroll.left, expectLeft, 1.5), `scroll ${v.scroll.left} vs ${expectLeft}`);

    // Ctrl + wheel is left to the platform.
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -100);
    await page.keyboard.up('Control');
    assert.ok(near((await viewer(page)).zoom, 1.22, 1e-9));

    // Buttons: + and - step without a centre point.
    await page.click('#schema-overlay .schema-zoom-in');
    assert.equal((await viewer(page)).readout, '149%');
    await page.click('#schema-overlay .schema-zoom-out');
    v = await viewer(page);
    assert.equal(v.readout, '122%');

    // Drag with one pointer above 1.01: the drawing follows the pointer.
    await page.evaluate(() => document.getElementById('schema-content').scrollTo(40, 30));
    const before = (await viewer(page)).scroll;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x - 60, y - 20, { steps: 6 });
    await page.mouse.up();
    v = await viewer(page);
    assert.deepEqual(v.scroll, { left: before.left + 60, top: before.top + 20 });
    assert.ok(near(v.zoom, 1.4884 * 0.82, 1e-9), `dragging does not zoom (${v.zoom})`);

    // Double click away from 1: back to 1 and to the top left; at 1: one step in.
    await page.mouse.dblclick(x, y);
    v = await viewer(page);
    assert.equal(v.zoom, 1);
    assert.deepEqual(v.scroll, { left: 0, top: 0 });
    await page.mouse.dblclick(x, y);
    assert.equal((await viewer(page)).readout, '122%');

    // Dragging at 1 pans nothing.
    await page.click('#schema-overlay .schema-zoom-reset');
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x - 80, y - 40, { steps: 4 });
    await page.mouse.up();
    v = await viewer(page);
    assert.equal(v.zoom, 1);
    assert.deepEqual(v.scroll, { left: 0, top: 0 });
    assert.deepEqual(v.img, fitted);

    // Limits: the wheel stops at 8 and at 0.75.
    for (let i = 0; i < 14; i += 1) await page.mouse.wheel(0, -100);
    await page.waitForFunction(() => window.svgZoomLevel === 8);
    assert.equal((await viewer(page)).readout, '800%');
    for (let i = 0; i < 16; i += 1) await page.mouse.wheel(0, 100);
    await page.waitForFunction(() => window.svgZoomLevel === 0.75);

    // A resize refits the drawing and keeps the zoom factor.
    await page.click('#schema-overlay .schema-zoom-in');
    const zoom = (await viewer(page)).zoom;
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForFunction((w) => window.schemaBaseSize.width !== w, fitted.width);
    v = await viewer(page);
    assert.equal(v.zoom, zoom);
    assert.ok(v.base.width < fitted.width);
    assert.deepEqual(v.img, { width: Math.round(v.base.width * zoom), height: Math.round(v.base.height * zoom) });

    // Keyboard: the toolbar is reachable, the focus ring shows, Escape
    // closes and the focus goes back to the card's button.
    await page.keyboard.press('Shift+Tab');
    const ring = await page.evaluate(() => {
      const style = getComputedStyle(document.activeElement);
      return document.activeElement.closest('#schema-overlay') !== null && style.outlineStyle !== 'none';
    });
    assert.ok(ring, 'a control of the dialog has the focus, with its ring');
    await page.keyboard.press('Escape');
    v = await viewer(page);
    assert.equal(v.open, false);
    assert.equal(v.zoom, 1);
    assert.equal(v.readout, '100%');
    assert.equal(v.bodyOverflow, '');
    // The focus is back on the card's button (once full screen, when granted, is left).
    await page.waitForFunction(() => document.activeElement.matches('#ip-0 .schema-btn'));

    // Reopened: zoom 1, fitted; the × button closes too.
    await page.keyboard.press('Enter');
    await shownDrawing(page);
    assert.equal((await viewer(page)).readout, '100%');
    await page.click('#schema-overlay .schema-close');
    assert.equal((await viewer(page)).open, false);
  });
});

test('landscape mode: by hand with HOR, and on its own in a tall window without an orientation lock', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.openSchema('caldaia_espresso'));
    await shownDrawing(page);
    const normal = await viewer(page);
    assert.equal(normal.landscape, false, 'a wide window needs no landscape mode');
    await page.click('#schema-overlay .schema-landscape-btn');
    // Turned a quarter: the area is now as wide as the window is tall.
    await page.waitForFunction((w) => window.schemaBaseSize.width !== w, normal.base.width);
    const turned = await viewer(page);
    assert.equal(turned.landscape, true);
    assert.ok(turned.area.width < normal.area.width && turned.area.height > normal.area.height);
    const rect = await page.evaluate(() => document.querySelector('#schema-overlay .dialog-full').getBoundingClientRect().toJSON());
    assert.ok(near(rect.width, 1180, 2) && near(rect.height, 780, 2), JSON.stringify(rect));
    await page.click('#schema-overlay .schema-landscape-btn');
    await page.waitForFunction((w) => window.schemaBaseSize.width === w, normal.base.width);
    await page.evaluate(() => window.closeSchema());

    await page.setViewportSize({ width: 600, height: 900 });
    await page.evaluate(() => window.openSchema('caldaia_espresso'));
    await shownDrawing(page);
    await page.waitForFunction(() => document.getElementById('schema-overlay').classList.contains('schema-landscape'));
    await page.evaluate(() => window.closeSchema());
    assert.equal((await viewer(page)).landscape, false, 'closing leaves landscape mode');
  });
});

test('a broken drawing shows the offline message and the others still open; an unknown id does nothing', async () => {
  const logged = [];
  await app.run(async (page) => {
    page.on('console', (message) => {
      if (message.type() === 'error') logged.push(message.text());
    });
    await page.route(/assets\/schemas\/circuito_frigo_base\.svg$/, (route) => route.fulfill({
      status: 200, contentType: 'image/svg+xml', body: '<svg xmlns="http://www.w3.org/2000/svg"><g></svg>',
    }));
    await page.route(/assets\/schemas\/schema_lavastoviglie\.svg$/, (route) => route.fulfill({ status: 404, body: 'asset not found' }));
    for (const id of ['circuito_frigo_base', 'schema_lavastoviglie']) {
      await page.evaluate((which) => window.openSchema(which), id);
      const v = await viewer(page);
      assert.equal(v.open, true);
      assert.equal(v.message, 'Schema non disponibile offline', id);
      assert.equal(v.img, null);
      await page.evaluate(() => window.closeSchema());
    }
    await page.evaluate(() => window.openSchema('lavabicchieri'));
    await shownDrawing(page);
    assert.equal((await viewer(page)).title, 'Lavabicchieri: Circuito Idraulico e Detersivo');
    await page.evaluate(() => window.closeSchema());
    await page.evaluate(() => window.openSchema('no_such_diagram'));
    assert.equal((await viewer(page)).open, false);
    // A refit with nothing to refit does nothing.
    await page.evaluate(() => window.refitOpenSchema());
  });
  assert.ok(logged.some((text) => text.includes('Diagram failed: circuito_frigo_base.svg')), logged.join('\n'));
  assert.ok(logged.some((text) => text.includes('Diagram failed: schema_lavastoviglie.svg')), logged.join('\n'));
});

test('an unreadable index: the page starts, cards have no diagram buttons, the console says why', async () => {
  await app.run(async (page) => {
    assert.deepEqual(await page.evaluate(() => window.schemaIndex), []);
    assert.ok((await page.evaluate(() => window.pageErrorsLogged)).some((text) => text.startsWith('Diagram index failed')));
    await rankRefrigerationFault(page);
    assert.equal(await page.locator('#ipotesi-list .schema-btn').count(), 0);
    await page.evaluate(() => window.openSchema('circuito_frigo_base'));
    assert.equal((await viewer(page)).open, false);
  }, {
    // What the page logs from its first script on, for the test to read.
    initScript: () => {
      const logged = [];
      const original = console.error;
      console.error = (...args) => {
        logged.push(args.map(String).join(' '));
        original.apply(console, args);
      };
      window.pageErrorsLogged = logged;
    },
    contextOptions: {
      routes: [[/assets\/schemas\/index\.json$/, (route) => route.fulfill({ status: 200, contentType: 'application/json', body: '[{"id": ' })]],
    },
  });
});

test('pinch: two pointers zoom by the change of their distance, about their midpoint', async () => {
  await app.run(async (page) => {
    await page.evaluate(() => window.openSchema('circuito_gas_termocoppia'));
    await shownDrawing(page);
    const result = await page.evaluate(() => {
      const area = document.getElementById('schema-content');
      const box = area.getBoundingClientRect();
      const cx = box.x + box.width / 2;
      const cy = box.y + box.height / 2;
      const send = (type, pointerId, x) => area.dispatchEvent(new PointerEvent(type, {
        pointerId, pointerType: 'touch', clientX: x, clientY: cy, bubbles: true, cancelable: true, isPrimary: pointerId === 1,
      }));
      send('pointerdown', 1, cx - 50);
      send('pointerdown', 2, cx + 50);
      send('pointermove', 2, cx + 150);
      const zoomed = window.svgZoomLevel;
      // One finger lifted: the other one pans from here on, it does not zoom.
      send('pointerup', 2, cx + 150);
      send('pointermove', 1, cx - 80);
      const afterLift = window.svgZoomLevel;
      send('pointerup', 1, cx - 80);
      return { zoomed, afterLift, readout: document.getElementById('schema-zoom-level').textContent };
    });
    assert.deepEqual(result, { zoomed: 2, afterLift: 2, readout: '200%' });
    await page.evaluate(() => window.closeSchema());
  });
});

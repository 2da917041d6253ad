// Texts that appear after start-up are translated by the observers on the
// next frame, and the page then stays still.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mutationsOverFrames, useApp } from './frame-fixture.mjs';

const app = useApp();

// Writes `html` into the element `target` and reads the text of `read`
// in the frame after: the observers queue their passes as the change is
// reported, so those run first in that frame.
function writeAndReadNextFrame(page, target, html, read) {
  return page.evaluate(async ([targetSelector, markup, readSelector]) => {
    document.querySelector(targetSelector).innerHTML = markup;
    await null;
    await new Promise((resolve) => requestAnimationFrame(resolve));
    return document.querySelector(readSelector).textContent;
  }, [target, html, read]);
}

const LATE_TEXTS = [
  ['it', '#s2 .screen-title', 'Quick Diagnosis', '#s2 .screen-title', 'Diagnosi rapida'],
  ['en', '#s3-summary', '<p> 12 casi </p>', '#s3-summary p', ' 12 cases '],
  ['en', '#sharing-status', 'Offline: 1 casi in attesa.', '#sharing-status', 'Offline: 1 case waiting.'],
  ['en', '#toast', 'Errore caricamento contenuti tecnici', '#toast', 'Error loading technical content'],
];

test('a text written after start-up is translated on the next frame and the page settles', async (t) => {
  for (const [lang, target, html, read, expected] of LATE_TEXTS) {
    await t.test(`${lang}: ${expected.trim()}`, async () => {
      const locale = lang === 'en' ? 'en-GB' : 'it-IT';
      const { context, page } = await app.open({ contextOptions: { locale } });
      try {
        assert.equal(await writeAndReadNextFrame(page, target, html, read), expected);
        assert.deepEqual(await mutationsOverFrames(page), []);
      } finally {
        await context.close();
      }
    });
  }
});

test('changes made before a frame are translated by one pass', async () => {
  const { context, page } = await app.open({ contextOptions: { locale: 'en-GB' } });
  try {
    // Let start-up's own passes finish first.
    await mutationsOverFrames(page, 3);
    const requests = await page.evaluate(async () => {
      const original = window.requestAnimationFrame;
      let count = 0;
      window.requestAnimationFrame = (callback) => {
        count += 1;
        return original.call(window, callback);
      };
      const list = document.getElementById('ipotesi-list');
      for (const text of ['12 casi', 'Verifica', 'Anomalo']) {
        list.append(Object.assign(document.createElement('span'), { textContent: text }));
        await null;
      }
      window.requestAnimationFrame = original;
      return count;
    });
    // One for the page's pass, one for the overlay's run.
    assert.equal(requests, 2);
    await mutationsOverFrames(page, 2);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#ipotesi-list span')].map((s) => s.textContent)),
      ['12 cases', 'Check', 'Abnormal']);
  } finally {
    await context.close();
  }
});

test('attributes: placeholders by the tables, labels and button values by the overlay', async () => {
  const { context, page } = await app.open({ contextOptions: { locale: 'en-GB' } });
  try {
    const attributes = await page.evaluate(async () => {
      document.getElementById('s7').insertAdjacentHTML('beforeend', `<div id="late">
        <input type="submit" value="Salva"><input type="text" value="Salva">
        <img alt="Schema"><span title=" Privacy dei dati ">x</span></div>`);
      await null;
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const late = document.getElementById('late');
      return [
        document.getElementById('search-input').placeholder,
        document.querySelector('.nav-drawer-close').getAttribute('aria-label'),
        ...[...late.querySelectorAll('input')].map((el) => el.getAttribute('value')),
        late.querySelector('img').alt,
        late.querySelector('span').title,
      ];
    });
    assert.deepEqual(attributes, [
      'Search customer, site, component, cause...', 'Close', 'Save', 'Salva', 'Diagram', ' Data privacy ',
    ]);
    assert.deepEqual(await mutationsOverFrames(page), []);
  } finally {
    await context.close();
  }
});

// The lessons screen in Chromium: a lesson taken slide by slide with a wrong
// quiz answer, its progress kept across a reload, the diagnosis it opens led
// by the lesson's faults; a language change in the middle of a lesson; and
// lesson files or progress that are missing or damaged.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();
const PROGRESS_KEY = 'kalvira_learn_progress';

const openLearn = async (page) => {
  await page.evaluate(() => navigateTo('s9'));
  await page.waitForFunction(() => document.querySelectorAll('#learn-list .learn-card').length > 0);
};

const listState = (page) => page.evaluate(() => {
  const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
  return {
    shown: !document.getElementById('learn-list').hidden,
    badge: text(document.querySelector('#learn-list .learn-badge')),
    categories: [...document.querySelectorAll('.learn-category')].map((c) => [
      text(c.querySelector('.learn-category-title')), text(c.querySelector('.learn-category-count')),
    ]),
    cards: document.querySelectorAll('.learn-card').length,
    completed: [...document.querySelectorAll('.learn-card.completed')].map((c) => c.dataset.lesson),
  };
});

const viewerState = (page) => page.evaluate(() => {
  const viewer = document.getElementById('learn-viewer');
  const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
  const next = viewer.querySelector('.learn-next');
  return {
    shown: !viewer.hidden,
    title: text(viewer.querySelector('.learn-lesson-title')),
    counter: text(viewer.querySelector('.learn-counter')),
    slideTitle: text(viewer.querySelector('.learn-slide-title, .learn-question')),
    prevHidden: viewer.querySelector('.learn-prev')?.hidden ?? null,
    next: next ? { text: text(next), disabled: next.disabled } : null,
    options: [...viewer.querySelectorAll('.learn-option')].map((b) => `${b.className.replace('learn-option', '').trim() || '-'}${b.disabled ? ' disabled' : ''}`),
    explanation: text(viewer.querySelector('.learn-explanation')),
  };
});

const clickNext = (page) => page.click('#learn-viewer .learn-next');

test('a lesson taken to the end with a wrong answer, its progress after a reload, and the diagnosis it opens', async () => {
  await app.run(async (page) => {
    await openLearn(page);
    let list = await listState(page);
    assert.equal(list.badge, '');
    assert.equal(list.cards, 12);
    assert.deepEqual(list.categories.map(([, count]) => count), ['0/3', '0/2', '0/3', '0/1', '0/3']);
    assert.equal(list.categories[4][0], 'Impianti e sicurezza');

    await page.click('.learn-card[data-lesson="aria_cappe_interblocco"]');
    await page.waitForFunction(() => !document.getElementById('learn-viewer').hidden);
    let viewer = await viewerState(page);
    assert.equal(viewer.title, 'Cappe e interblocco gas: portata, depressione e filtri');
    assert.equal(viewer.counter, '1 / 6');
    assert.equal(viewer.prevHidden, true);
    assert.deepEqual(viewer.next, { text: 'Avanti →', disabled: false });
    assert.equal(await listState(page).then((s) => s.shown), false);

    for (let i = 0; i < 4; i += 1) await clickNext(page);
    viewer = await viewerState(page);
    assert.equal(viewer.counter, '5 / 6');
    assert.equal(viewer.next.disabled, true, 'the quiz must be answered first');
    assert.deepEqual(viewer.options, ['-', '-', '-', '-']);

    await page.click('#learn-viewer .learn-option[data-option="0"]');
    viewer = await viewerState(page);
    assert.deepEqual(viewer.options, ['wrong', '- disabled', 'right', '- disabled']);
    assert.match(viewer.explanation, /^❌ /);
    assert.equal(viewer.next.disabled, false);

    // Back and forth keeps the answer.
    await page.click('#learn-viewer .learn-prev');
    assert.equal((await viewerState(page)).counter, '4 / 6');
    await clickNext(page);
    assert.deepEqual((await viewerState(page)).options, ['wrong', '- disabled', 'right', '- disabled']);

    await clickNext(page);
    viewer = await viewerState(page);
    assert.equal(viewer.counter, '6 / 6');
    assert.equal(viewer.next.text, 'Completa ✓');
    await clickNext(page);

    const done = await page.evaluate(() => {
      const box = document.getElementById('learn-complete');
      const text = (el) => el?.textContent.replace(/\s+/g, ' ').trim() ?? '';
      return {
        shown: !box.hidden,
        viewerHidden: document.getElementById('learn-viewer').hidden,
        title: text(box.querySelector('.learn-complete-title')),
        quiz: text(box.querySelector('[data-figure="quiz"]')),
        time: text(box.querySelector('[data-figure="time"]')),
        diagnosis: !box.querySelector('.learn-open-diagnosis').hidden,
      };
    });
    assert.deepEqual(done, {
      shown: true, viewerHidden: true, title: 'Lezione completata!', quiz: '0/1', time: '<1 min', diagnosis: true,
    });
    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), PROGRESS_KEY);
    assert.deepEqual(Object.keys(stored), ['aria_cappe_interblocco']);
    assert.equal(stored.aria_cappe_interblocco.quizScore, 0);
    assert.equal(stored.aria_cappe_interblocco.timeMin, 0);

    await page.click('#learn-complete .learn-open-diagnosis');
    await page.waitForFunction(() => document.getElementById('s3').classList.contains('active')
      && document.querySelector('#ipotesi-list .ipotesi-card'));
    const ranked = await page.evaluate(() => ({
      sources: currentIpotesi.map((h) => h._source),
      lead: currentIpotesi[0]._certainty,
      pending: [...pendingLearnDiagnosticIds],
      timer: diagnosticTimerState.startedAt !== null,
      lessonClosed: currentLesson === null,
    }));
    assert.equal(ranked.sources[0], 'HORECA-VENT-001');
    assert.equal(ranked.lead, 'canonical');
    const firsts = ['HORECA-VENT-001', 'HORECA-VENT-002', 'HORECA-VENT-003'].map((id) => ranked.sources.indexOf(id));
    assert.ok(firsts[0] === 0 && firsts[1] > firsts[0] && firsts[2] > firsts[1], String(firsts));
    assert.deepEqual(ranked.pending, ['HORECA-VENT-001', 'HORECA-VENT-002', 'HORECA-VENT-003']);
    assert.equal(ranked.timer, true);
    assert.equal(ranked.lessonClosed, true);

    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('screens-ready').length > 0);
    await openLearn(page);
    list = await listState(page);
    assert.equal(list.badge, '🔥 1 completate');
    assert.deepEqual(list.completed, ['aria_cappe_interblocco']);
    assert.equal(list.categories[4][1], '1/3');
  });
});

test('switching to English on the third slide keeps that slide; a missing English file opens in Italian', async () => {
  const missing = [/\/data\/learn\/en\/forno_sonda_cuore\.json$/, (route) => route.fulfill({ status: 404, body: 'not found' })];
  await app.run(async (page) => {
    await openLearn(page);
    await page.click('.learn-card[data-lesson="forno_combinato_base"]');
    await page.waitForFunction(() => !document.getElementById('learn-viewer').hidden);
    await clickNext(page);
    await clickNext(page);
    assert.equal((await viewerState(page)).slideTitle, 'Il forno a gas: cosa serve per accendere');

    await page.evaluate(() => setLanguage('en'));
    await page.waitForFunction(() => document.querySelector('#learn-viewer .learn-lesson-title')?.textContent
      === 'The combi oven: steam, convection and combi');
    const viewer = await viewerState(page);
    assert.equal(viewer.counter, '3 / 6');
    assert.equal(viewer.slideTitle, 'The gas oven: what it takes to light');
    assert.deepEqual(viewer.next, { text: 'Next →', disabled: false });

    await page.click('#learn-viewer .learn-back');
    await page.waitForFunction(() => !document.getElementById('learn-list').hidden);
    assert.equal((await listState(page)).categories[0][0], 'Professional cooking');

    await page.click('.learn-card[data-lesson="forno_sonda_cuore"]');
    await page.waitForFunction(() => !document.getElementById('learn-viewer').hidden);
    assert.equal((await viewerState(page)).slideTitle, 'La sonda decide quando la cottura è finita');
  }, { contextOptions: { routes: [missing] } });
});

test('a broken lesson file leaves the list usable; a damaged progress member is dropped without losing the others', async () => {
  const broken = [/\/data\/learn\/lav_qualita_acqua\.json$/, (route) => route.fulfill({ status: 200, contentType: 'application/json', body: '{"id": "lav_qualita_acqua", "slides": [' })];
  const seeded = JSON.stringify({
    forno_combinato_base: { completed: true, ts: 1765000000000, quizScore: 100, timeMin: 6 },
    lav_ciclo_lavastoviglie: { completed: 'yes' },
  });
  const initScript = `localStorage.getItem('${PROGRESS_KEY}') ?? localStorage.setItem('${PROGRESS_KEY}', ${JSON.stringify(seeded)});`;
  await app.run(async (page) => {
    await openLearn(page);
    let list = await listState(page);
    assert.equal(list.badge, '🔥 1 completate');
    assert.deepEqual(list.completed, ['forno_combinato_base']);

    await page.click('.learn-card[data-lesson="lav_qualita_acqua"]');
    await page.waitForFunction(() => document.getElementById('toast').classList.contains('show'));
    assert.equal(await page.textContent('#toast'), 'Errore — riprova');
    list = await listState(page);
    assert.equal(list.shown, true);
    assert.equal(await page.evaluate(() => document.getElementById('learn-viewer').hidden), true);

    // From the keyboard: the card is a button; the viewer takes the focus.
    await page.focus('.learn-card[data-lesson="forno_sonda_cuore"]');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('learn-viewer').hidden);
    assert.ok(await page.evaluate(() => document.getElementById('learn-viewer').contains(document.activeElement)));
    for (let i = 0; i < 4; i += 1) await clickNext(page);
    await page.click('#learn-viewer .learn-option[data-option="2"]');
    assert.match((await viewerState(page)).explanation, /^✅ /);
    await clickNext(page);
    await clickNext(page);
    assert.equal(await page.textContent('#learn-complete [data-figure="quiz"]'), '1/1');

    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), PROGRESS_KEY);
    assert.deepEqual(Object.keys(stored).sort(), ['forno_combinato_base', 'forno_sonda_cuore']);
    assert.equal(stored.forno_combinato_base.timeMin, 6);
    assert.equal(stored.forno_sonda_cuore.quizScore, 100);

    await page.click('#learn-complete [data-t="back_to_lessons"]');
    list = await listState(page);
    assert.equal(list.badge, '🔥 2 completate');
    assert.deepEqual(list.categories[0][1], '2/3');
  }, { initScript, contextOptions: { routes: [broken] } });
});

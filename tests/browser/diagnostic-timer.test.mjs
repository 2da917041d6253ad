// The diagnostic timer as the screens show it: started by a new diagnosis,
// repainted every second, frozen by a lock, restarted only by the next
// diagnosis.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pauseClock, useApp, visibleScreens } from './frame-fixture.mjs';

const app = useApp();

const shown = (page) => page.evaluate(() => ({
  badge: document.querySelector('#s3 [data-tdr-badge]').textContent,
  label: document.getElementById('tdr-diagnosis-label').textContent,
  closureBadge: document.getElementById('tdr-closure-badge').textContent,
  closure: document.getElementById('tdr-closure-copy').textContent,
}));

test('from "Apri diagnosi →" to the locked diagnosis', async () => {
  const { context, page } = await app.open();
  try {
    await pauseClock(page);
    assert.deepEqual(await shown(page), {
      badge: '00:00', label: 'Timer diagnostico non avviato.', closureBadge: '00:00', closure: 'TDR non disponibile.',
    });

    await page.click('#s1 .home-primary');
    assert.deepEqual(await visibleScreens(page), ['s2']);
    assert.equal((await shown(page)).label, 'Diagnosi in corso da 0s.');

    await page.clock.runFor(1000);
    assert.equal((await shown(page)).badge, '00:01');
    await page.clock.runFor(64_000);
    assert.deepEqual(await shown(page), {
      badge: '01:05',
      label: 'Diagnosi in corso da 1m 5s.',
      closureBadge: '01:05',
      closure: 'Tempo alla diagnosi ancora in corso: 1m 5s.',
    });

    // Going on to the results keeps the running timer.
    await page.click('#s2 .option-card[data-value="blocco"]');
    await page.click('#triage-next-btn');
    assert.deepEqual(await visibleScreens(page), ['s3']);
    await page.clock.runFor(5000);
    assert.equal((await shown(page)).badge, '01:10');

    await page.evaluate(() => window.lockDiagnosticTimer('causa_confermata'));
    await page.clock.runFor(30_000);
    assert.deepEqual(await shown(page), {
      badge: '01:10',
      label: 'Diagnosi chiusa in 1m 10s.',
      closureBadge: '01:10',
      closure: 'Tempo alla diagnosi confermata: 1m 10s.',
    });

    // Back on the form and on again: a locked timer is not restarted.
    await page.evaluate(() => window.navigateTo('s2'));
    await page.click('#triage-next-btn');
    await page.clock.runFor(3000);
    const snapshot = await page.evaluate(() => window.getDiagnosticTimerSnapshot());
    assert.equal(snapshot.elapsed_ms, 70_000);
    assert.equal(snapshot.reason, 'causa_confermata');

    // Only a new diagnosis starts from zero.
    await page.evaluate(() => window.navigateTo('s1'));
    await page.click('#s1 .home-primary');
    await page.clock.runFor(2000);
    assert.equal((await shown(page)).badge, '00:02');
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await context.close();
  }
});

test('a form reached without a new diagnosis starts timing on continue', async () => {
  const { context, page } = await app.open();
  try {
    await pauseClock(page);
    await page.evaluate(() => {
      window.resetTriage();
      window.navigateTo('s2');
    });
    await page.clock.runFor(10_000);
    assert.equal((await shown(page)).label, 'Timer diagnostico non avviato.');

    await page.click('#s2 .option-card[data-value="freddo"]');
    await page.click('#triage-next-btn');
    assert.equal(await page.evaluate(() => window.triageData.livello_isa95), 'L0');
    await page.clock.runFor(4000);
    assert.deepEqual((await shown(page)).label, 'Diagnosi in corso da 4s.');
  } finally {
    await context.close();
  }
});

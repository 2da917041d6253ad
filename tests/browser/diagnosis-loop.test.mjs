// A whole diagnosis through the page: intake, results, a confirmed cause,
// the saved intervention, and the next diagnosis of the same kind of
// equipment lifting that cause.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { useApp } from './frame-fixture.mjs';

const app = useApp();

async function diagnoseCotturaAllarme(page) {
  await page.click('#s1 .home-primary');
  await page.click('[data-field="tipo_impianto"][data-value="cottura"]');
  await page.click('[data-field="sintomo"][data-value="allarme"]');
  await page.click('#triage-next-btn');
  await page.waitForFunction(() => document.querySelectorAll('#ipotesi-list .ipotesi-card').length >= 3);
}

const cardTitles = (page) => page.evaluate(() => window.currentIpotesi.map((h) => ({
  causa: h.causa, historyHit: !!h._historyHit, score: h._score,
})));

test('a saved cause is seen again in the next diagnosis of the same equipment type', async () => {
  await app.run(async (page) => {
    await diagnoseCotturaAllarme(page);
    const first = await cardTitles(page);
    assert.ok(first.every((h) => !h.historyHit), 'no history yet');
    const chosen = first[2];

    // Confirm the third cause and close the job.
    const card = page.locator('#ipotesi-list .ipotesi-card').nth(2);
    await card.locator('.ipotesi-header').click();
    await card.locator('button', { hasText: 'Questa è la causa' }).click();
    assert.equal(await page.evaluate(() => document.querySelector('.screen.active').id), 's4');
    await page.click('#s4 [onclick="salvaIntervento()"]');
    await page.waitForFunction(() => document.querySelector('.screen.active').id === 's1');
    const saved = await page.evaluate(() => JSON.parse(localStorage.getItem('kalvira_interventi')));
    assert.equal(saved.length, 1);
    assert.equal(saved[0].causa, chosen.causa);
    assert.equal(saved[0].tipo_impianto, 'cottura');

    // The same kind of diagnosis again: that cause is marked and lifted.
    await diagnoseCotturaAllarme(page);
    const second = await cardTitles(page);
    const again = second.find((h) => h.causa === chosen.causa);
    assert.ok(again?.historyHit, JSON.stringify(second.slice(0, 4)));
    assert.ok(again.score > chosen.score);
    assert.equal(second[0].causa, chosen.causa, 'the cause seen before leads');
    const cardText = await page.locator('#ipotesi-list .ipotesi-card').first().textContent();
    assert.match(cardText, /Gia vista in casi simili/);
  });
});

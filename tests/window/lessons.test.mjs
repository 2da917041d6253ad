// Lessons in the real window: every lesson taken in both languages through
// the screen's buttons, the progress still there at the next start, and the
// linked diagnosis led by the lesson's first fault.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { closeWindow, findWindow, launch, ROOT, startDesktop, waitFor } from './desktop.mjs';

const catalogue = (dir) => JSON.parse(readFileSync(path.join(ROOT, 'content/data/learn', dir, 'index.json'), 'utf8'));
const IDS = catalogue('').lessons.map((l) => l.id);
const TITLES = { it: catalogue('').lessons.map((l) => l.title), en: catalogue('en').lessons.map((l) => l.title) };

async function probeRun(desktop) {
  const app = launch(desktop, 'kalvira-probe', {
    ...desktop.env, KALVIRA_PROBE_SCRIPT: path.join(ROOT, 'tests/window/lessons-probe.js'),
  });
  const line = await waitFor('the lessons report', () => {
    if (app.exited) throw new Error(`probe exited: ${app.stderr}`);
    return app.lines.find((l) => l.startsWith('{'));
  }, 180000);
  const report = JSON.parse(line);
  assert.equal(report.type, 'report', line);
  await closeWindow(desktop, await findWindow(desktop));
  assert.equal((await app.exit).code, 0);
  return report;
}

describe('lessons in the desktop window', () => {
  let desktop;
  before(async () => { desktop = await startDesktop(); });
  after(async () => { await desktop?.stop(); });

  test('every lesson in both languages, progress across a restart, the linked diagnosis', async () => {
    const first = await probeRun(desktop);
    assert.deepEqual(first.previous, []);
    for (const lang of ['it', 'en']) {
      const taken = first.taken.filter((t) => t.lang === lang);
      assert.deepEqual(taken.map((t) => t.id), IDS, lang);
      assert.deepEqual(taken.map((t) => t.title), TITLES[lang], lang);
      for (const t of taken) {
        assert.deepEqual(t.types, ['intro', 'theory', 'theory', 'practice', 'quiz', 'fact'], `${lang} ${t.id}`);
        assert.equal(t.quiz, '1/1', `${lang} ${t.id}`);
      }
    }
    assert.equal(first.badge, '🔥 12 completed');
    assert.equal(first.lead, 'HORECA-VENT-001');
    assert.equal(first.leadCertainty, 'canonical');
    assert.deepEqual(first.errors, []);

    const second = await probeRun(desktop);
    assert.deepEqual(second.previous, [...IDS].sort());
  });
});

// The page's two scripts as the build makes them: start-up's script holds
// no screen code it does not run, the later one holds the rest, and no
// module is in both (two copies would mean two states).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { BUNDLE_OPTIONS } from '../../tools/web/bundle-options.mjs';
import { buildPageScripts, FIRST_SCRIPT, LATER_SCRIPT } from '../../tools/web/page-scripts.mjs';
import { GLOBAL_FUNCTIONS } from '../../src/app/globals.js';
import { FIRST_FUNCTIONS } from '../../src/app/first-globals.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const built = await buildPageScripts(ROOT, { ...BUNDLE_OPTIONS, define: { __KALVIRA_DEPLOYMENT__: '{}' } });
const modulesOf = (metafile) => Object.keys(metafile.inputs).filter((input) => input.startsWith('src/'));
const [firstModules, laterModules] = built.metafiles.map(modulesOf);

test('start-up script: the first screen and the start-up steps, none of the other screens', () => {
  for (const rel of ['src/app/startup.js', 'src/knowledge/catalogue.js', 'src/engine/intake/form.js',
    'src/interventions/history/stats.js', 'src/reference/ref-cards.js', 'src/frame/console/console-layer.js']) {
    assert.ok(firstModules.includes(rel), `${rel} in the start-up script`);
  }
  const laterOnly = [
    'src/engine/ranking/query.js', 'src/engine/ranking/static-fallback.js', 'src/engine/results/list.js',
    'src/capture/photo/intake.js', 'src/capture/scanner/camera.js', 'src/assistant/chat.js',
    'src/reference/browse-index.js', 'src/reference/lessons.js', 'src/interventions/tools/finder.js',
    'src/app/language-change.js',
  ];
  for (const rel of laterOnly) {
    assert.equal(firstModules.includes(rel), false, `${rel} kept out of the start-up script`);
    assert.ok(laterModules.includes(rel), `${rel} in the later script`);
  }
  assert.deepEqual(laterModules.filter((rel) => firstModules.includes(rel)), []);
});

test('the start-up script stands in for exactly the names the later script brings', () => {
  const script = Buffer.from(built[FIRST_SCRIPT]).toString();
  const expected = Object.keys(GLOBAL_FUNCTIONS).filter((name) => !(name in FIRST_FUNCTIONS));
  assert.ok(expected.includes('avviaDiagnosi') && expected.includes('queryVocabolario'));
  for (const name of expected) assert.ok(script.includes(`"${name}"`), name);
  assert.ok(Buffer.from(built[LATER_SCRIPT]).length > 0);
});

// The later script copies each export of a start-up module once; that is
// only right while no exported binding is ever reassigned.
test('no page module exports a binding that can be reassigned', () => {
  const files = readdirSync(path.join(ROOT, 'src'), { recursive: true }).filter((rel) => rel.endsWith('.js'));
  const offenders = [];
  for (const rel of files) {
    const source = readFileSync(path.join(ROOT, 'src', rel), 'utf8');
    if (/^\s*export\s+(let|var)\b/m.test(source)) offenders.push(rel);
    const reassignable = new Set([...source.matchAll(/^(?:let|var)\s+([\w$]+)/gm)].map((m) => m[1]));
    for (const list of source.matchAll(/^export\s*\{([^}]*)\}/gm)) {
      const names = list[1].split(',').map((part) => part.trim().split(/\s+as\s+/)[0]).filter(Boolean);
      if (names.some((name) => reassignable.has(name))) offenders.push(rel);
    }
  }
  assert.deepEqual(offenders, []);
});

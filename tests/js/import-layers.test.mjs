// The page's modules import one way: base ← knowledge ← frame ← engine ←
// screens (interventions, reference, capture, assistant, company) ← app.
// A cycle, an upward import or a folder outside the layers fails here.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { describe, test } from 'node:test';
import {
  cycles, importsOf, LAYERS, layerBreaches, missingTargets, readGraph, SRC, subsystemGraph,
} from '../../tools/imports/graph.mjs';

const graph = readGraph();

describe('the page source', () => {
  test('every import points to the same or a lower layer', () => {
    assert.deepEqual(layerBreaches(graph), []);
  });

  test('no module imports itself back, directly or round a loop', () => {
    assert.deepEqual(cycles(graph), []);
  });

  test('subsystems of one layer use each other one way only', () => {
    assert.deepEqual(cycles(subsystemGraph(graph)), []);
  });

  test('every imported module exists', () => {
    assert.deepEqual(missingTargets(graph), []);
  });

  test('every folder of page modules has its place in the layers', () => {
    const pageFolders = readdirSync(SRC, { withFileTypes: true })
      .filter((entry) => entry.isDirectory() && [...graph.keys()].some((m) => m.startsWith(`${entry.name}/`)))
      .map((entry) => entry.name);
    assert.deepEqual(pageFolders.filter((name) => !LAYERS.flat().includes(name)), []);
  });

  test('the knowledge base and the navigation know no screen', () => {
    const outside = (module, allowed) => graph.get(module).filter((to) => !allowed.some((dir) => to.startsWith(`${dir}/`)));
    assert.deepEqual(outside('frame/navigation.js', ['frame', 'base']), []);
    for (const module of [...graph.keys()].filter((m) => m.startsWith('knowledge/'))) {
      assert.deepEqual(outside(module, ['knowledge', 'base']), [], module);
    }
  });
});

describe('the checker', () => {
  const fixture = new Map([
    ['knowledge/a.js', ['engine/b.js']],
    ['engine/b.js', ['engine/c.js', 'knowledge/a.js']],
    ['engine/c.js', ['engine/b.js']],
    ['capture/d.js', ['reference/e.js', 'widgets/f.js']],
    ['reference/e.js', ['capture/g.js']],
    ['capture/g.js', []],
  ]);

  test('reports upward imports and folders outside the layers', () => {
    assert.deepEqual(layerBreaches(fixture), ['knowledge/a.js → engine/b.js', 'capture/d.js → widgets/f.js']);
  });

  test('reports each loop once, and loops between subsystems', () => {
    assert.deepEqual(cycles(fixture), [['engine/b.js', 'engine/c.js', 'knowledge/a.js']]);
    const subsystemLoops = cycles(subsystemGraph(fixture)).map((loop) => loop.join(' ↔ ')).sort();
    assert.deepEqual(subsystemLoops, ['capture ↔ reference', 'engine ↔ knowledge']);
  });

  test('reads every import form and skips commented ones', () => {
    const source = [
      "import { a } from './a.js';",
      "export { b } from '../b.js';",
      "import './c.js';",
      "const d = await import('./d.js');",
      "import {\n  e,\n  f,\n} from './ef.js';",
      "// import { g } from './g.js';",
      "/* import { h } from './h.js'; */",
      "import * as pkg from 'tesseract.js';",
    ].join('\n');
    assert.deepEqual(importsOf(source), ['./a.js', '../b.js', './c.js', './d.js', './ef.js', 'tesseract.js']);
  });
});

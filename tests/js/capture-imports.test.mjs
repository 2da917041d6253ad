// The capture modules sit above the engine and the knowledge base: the
// diagnosis form's reset reaches into them, so an import of theirs that led
// back to the form would close a cycle that the bundle resolves in an order
// nobody chose. The knowledge base never reaches them.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const SRC = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../src');

function moduleGraph() {
  const graph = new Map();
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else if (file.endsWith('.js')) {
        const source = readFileSync(file, 'utf8');
        const deps = [...source.matchAll(/(?:import|export)\s[^'"]*?from\s+['"](\.[^'"]+)['"]/g)]
          .map((match) => path.resolve(path.dirname(file), match[1]));
        graph.set(path.relative(SRC, file), deps.map((dep) => path.relative(SRC, dep)));
      }
    }
  };
  walk(SRC);
  return graph;
}

// Every module reachable from `start`, `start` itself only when a path
// leads back to it.
function reachable(graph, start) {
  const seen = new Set();
  const stack = [...(graph.get(start) ?? [])];
  while (stack.length) {
    const next = stack.pop();
    if (seen.has(next)) continue;
    seen.add(next);
    stack.push(...(graph.get(next) ?? []));
  }
  return seen;
}

const graph = moduleGraph();
const captureModules = [...graph.keys()].filter((file) => file.startsWith('capture/'));

test('no capture module imports its way back to itself', () => {
  assert.ok(captureModules.length > 10);
  assert.deepEqual(captureModules.filter((file) => reachable(graph, file).has(file)), []);
});

// The engines (OCR, barcodes, camera) have helpers of their own in the
// folder; what they must never reach is the intake built on top of them.
const INTAKE = /^capture\/(extraction-|intake-|photo-extraction|scan-match|scanner|engines\.js|globals\.js|state\.js)/;

test('the knowledge base imports no capture module; the engines reach nothing of the intake', () => {
  const knowledge = [...graph.keys()].filter((file) => file.startsWith('knowledge/'));
  for (const file of knowledge) {
    assert.deepEqual((graph.get(file) ?? []).filter((dep) => dep.startsWith('capture/')), [], file);
  }
  assert.ok(captureModules.some((file) => INTAKE.test(file)));
  for (const file of ['capture/local-ocr.js', 'capture/barcode-photo.js', 'capture/camera-scanner.js']) {
    assert.deepEqual([...reachable(graph, file)].filter((dep) => INTAKE.test(dep)), [], file);
  }
});

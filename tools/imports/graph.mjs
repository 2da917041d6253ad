// The page's import graph, read from the sources: which module imports which,
// the layer every subsystem sits in, and the imports that break the layer
// order or close a cycle. `node tools/imports/graph.mjs` prints it.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SRC = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../src');

// Lower layers never import higher ones. Subsystems of one layer may use
// each other as long as the subsystems themselves form no cycle.
export const LAYERS = [
  ['base'],
  ['knowledge'],
  ['frame'],
  ['engine'],
  ['interventions', 'reference', 'capture', 'assistant', 'company'],
  ['app'],
];

export function layerOf(subsystem) {
  return LAYERS.findIndex((names) => names.includes(subsystem));
}

// Static imports and re-exports, side-effect imports and dynamic imports of
// a literal path; comments are dropped first so a commented-out import is
// not counted.
const IMPORT = /\b(?:import|export)\s[^;'"`]*?\bfrom\s*['"]([^'"]+)['"]|\bimport\s*\(\s*['"]([^'"]+)['"]\s*\)|^\s*import\s*['"]([^'"]+)['"]/gm;

function stripComments(source) {
  return source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"`\\])\/\/.*$/gm, '$1');
}

export function importsOf(source) {
  return [...stripComments(source).matchAll(IMPORT)].map((m) => m[1] ?? m[2] ?? m[3]);
}

function listModules(dir, found = []) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) listModules(full, found);
    else if (entry.name.endsWith('.js')) found.push(full);
  }
  return found;
}

// Module paths relative to src/, each with the src-relative paths it imports.
// Package imports (tesseract, the barcode reader) are left out.
export function readGraph(src = SRC) {
  const graph = new Map();
  for (const file of listModules(src).sort()) {
    const from = path.relative(src, file).split(path.sep).join('/');
    const targets = importsOf(readFileSync(file, 'utf8'))
      .filter((specifier) => specifier.startsWith('.'))
      .map((specifier) => path.posix.normalize(path.posix.join(path.posix.dirname(from), specifier)));
    graph.set(from, targets);
  }
  return graph;
}

export const subsystemOf = (module) => module.split('/')[0];

// Every import that reaches a higher layer, or a module in no layer.
export function layerBreaches(graph) {
  const breaches = [];
  for (const [from, targets] of graph) {
    for (const to of targets) {
      const own = layerOf(subsystemOf(from));
      const other = layerOf(subsystemOf(to));
      if (own < 0 || other < 0 || other > own) breaches.push(`${from} → ${to}`);
    }
  }
  return breaches;
}

// Strongly connected groups of more than one node (Tarjan), each a cycle.
export function cycles(graph) {
  let next = 0;
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const found = [];
  const visit = (node) => {
    index.set(node, next);
    low.set(node, next);
    next += 1;
    stack.push(node);
    onStack.add(node);
    for (const target of graph.get(node) ?? []) {
      if (!graph.has(target)) continue;
      if (!index.has(target)) {
        visit(target);
        low.set(node, Math.min(low.get(node), low.get(target)));
      } else if (onStack.has(target)) {
        low.set(node, Math.min(low.get(node), index.get(target)));
      }
    }
    if (low.get(node) !== index.get(node)) return;
    const group = [];
    let member;
    do {
      member = stack.pop();
      onStack.delete(member);
      group.push(member);
    } while (member !== node);
    if (group.length > 1 || (graph.get(node) ?? []).includes(node)) found.push(group.sort());
  };
  for (const node of graph.keys()) if (!index.has(node)) visit(node);
  return found;
}

// The same graph folded to subsystems: which subsystem uses which.
export function subsystemGraph(graph) {
  const folded = new Map();
  for (const [from, targets] of graph) {
    const own = subsystemOf(from);
    if (!folded.has(own)) folded.set(own, []);
    for (const to of targets) {
      const other = subsystemOf(to);
      if (other !== own && !folded.get(own).includes(other)) folded.get(own).push(other);
    }
  }
  return folded;
}

// Imports that name a module that does not exist.
export function missingTargets(graph) {
  return [...graph].flatMap(([from, targets]) => targets.filter((to) => !graph.has(to)).map((to) => `${from} → ${to}`));
}

function print() {
  const graph = readGraph();
  const wanted = process.argv[2];
  const folded = subsystemGraph(graph);
  console.log('Layers, lowest first:');
  for (const names of LAYERS) console.log(`  ${names.map((n) => `${n} → ${(folded.get(n) ?? []).sort().join(', ') || '—'}`).join('\n  ')}`);
  for (const [from, targets] of graph) {
    if (wanted && !from.startsWith(wanted)) continue;
    console.log(`${from}\n${targets.map((to) => `    ${to}`).join('\n')}`);
  }
  const problems = [...layerBreaches(graph), ...missingTargets(graph), ...cycles(graph).map((c) => `cycle: ${c.join(' ↔ ')}`)];
  console.log(problems.length ? `\nProblems:\n  ${problems.join('\n  ')}` : '\nNo layer breach, no cycle.');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) print();

// The page's two scripts. The first (assets/app.js) holds what start-up and
// the home screen need; the later one (assets/app-later.js) every other
// screen's code, loaded once start-up is done (src/app/later-load.js).
//
// Each module is in exactly one of them. The first script leaves a table of
// its modules on the global object; the later script reaches any of those
// modules through that table, so both share one copy of every module and
// of its state. The later script's page-wide function names are compiled
// into the first, which stands in for them until the later script has run.
import { build } from 'esbuild';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const FIRST_SCRIPT = 'assets/app.js';
export const LATER_SCRIPT = 'assets/app-later.js';
// Read by the first script and written by it alone.
const MODULE_TABLE = "globalThis[Symbol.for('kalvira.page-modules')]";

function pageModulesOf(metafile) {
  return Object.keys(metafile.inputs).filter((input) => input.startsWith('src/'));
}

// The page-wide function names the later script publishes and the first
// does not, read from the two tables themselves.
async function laterFunctionNames(root) {
  const load = (rel) => import(pathToFileURL(path.join(root, rel)).href);
  const [{ GLOBAL_FUNCTIONS }, { FIRST_FUNCTIONS }] = await Promise.all([
    load('src/app/globals.js'), load('src/app/first-globals.js'),
  ]);
  return Object.keys(GLOBAL_FUNCTIONS).filter((name) => !(name in FIRST_FUNCTIONS)).sort();
}

// The first script's entry: the page entry, then the table of every module
// it holds (whole, so the later script finds every export).
function firstEntry(modules) {
  const imports = modules.map((rel, i) => `import * as m${i} from './${rel}';`).join('\n');
  const table = modules.map((rel, i) => `${JSON.stringify(rel)}: m${i}`).join(',\n');
  return `import './src/app/main.js';\n${imports}\n${MODULE_TABLE} = Object.freeze({\n${table}\n});\n`;
}

// A first-script module as the later script sees it: each export read once
// from the table into a constant of its own. The page's modules export only
// constants and functions (no binding is ever reassigned) and the later
// script runs after the first has finished, so the copies are the values.
// Reading through the table's live namespace instead cost the engine
// (JavaScriptCore) some 50 MB more over 200 diagnoses.
async function tableEntryModule(root, rel) {
  const names = Object.keys(await import(pathToFileURL(path.join(root, rel)).href));
  const entry = `${MODULE_TABLE}[${JSON.stringify(rel)}]`;
  const lines = names.map((name) => (name === 'default'
    ? 'export default $firstScriptModule.default;'
    : `export const ${name} = $firstScriptModule.${name};`));
  return [`const $firstScriptModule = ${entry};`, ...lines].join('\n');
}

// Resolves the later script's imports of a first-script module to its entry
// in the table.
function firstModulesPlugin(root, firstModules) {
  const inFirst = new Set(firstModules);
  return {
    name: 'first-script-modules',
    setup(plugin) {
      plugin.onResolve({ filter: /^\./ }, (args) => {
        const rel = path.relative(root, path.resolve(args.resolveDir, args.path)).split(path.sep).join('/');
        return inFirst.has(rel) ? { path: rel, namespace: 'first-script' } : undefined;
      });
      plugin.onLoad({ filter: /.*/, namespace: 'first-script' }, async (args) => ({
        contents: await tableEntryModule(root, args.path),
        loader: 'js',
      }));
    },
  };
}

export async function buildPageScripts(root, common) {
  const laterNames = await laterFunctionNames(root);
  const define = { ...common.define, __KALVIRA_LATER_FUNCTIONS__: JSON.stringify(laterNames) };
  // What start-up reaches from the page entry decides what the first script holds.
  const probe = await build({ ...common, define, entryPoints: [path.join(root, 'src/app/main.js')], format: 'iife', metafile: true, absWorkingDir: root });
  const firstModules = pageModulesOf(probe.metafile);
  const first = await build({
    ...common, define, stdin: { contents: firstEntry(firstModules), resolveDir: root, sourcefile: 'first-script.js' }, format: 'iife', metafile: true, absWorkingDir: root,
  });
  const later = await build({
    ...common, entryPoints: [path.join(root, 'src/app/later.js')], format: 'iife', metafile: true, absWorkingDir: root, plugins: [firstModulesPlugin(root, firstModules)],
  });
  const duplicated = pageModulesOf(later.metafile).filter((rel) => firstModules.includes(rel));
  if (duplicated.length) throw new Error(`modules in both page scripts: ${duplicated.join(', ')}`);
  return {
    metafiles: [first.metafile, later.metafile],
    [FIRST_SCRIPT]: first.outputFiles[0].contents,
    [LATER_SCRIPT]: later.outputFiles[0].contents,
  };
}

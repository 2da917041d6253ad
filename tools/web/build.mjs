// Assembles the asset tree that is compiled into the executable:
//   <out>/app/kvr-d9e4c1/  ← content/ + the page, its bundles and style sheet.
// Files are rewritten only when their bytes change so that the packer can
// skip recompressing them; files no longer produced are removed.
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { BUNDLE_OPTIONS } from './bundle-options.mjs';
import { captureLibraryFiles, LAZY_ENTRIES, LAZY_PACKAGES } from './capture-libs.mjs';
import { companyPageFiles } from './company-page.mjs';
import { buildPageScripts } from './page-scripts.mjs';
import { deploymentSettings } from './deployment.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const BASE = 'app/kvr-d9e4c1';
const VERSION = '1.2.4';

function parseArgs(argv) {
  const args = { out: path.join(ROOT, 'build/desktop-dist') };
  for (let i = 0; i < argv.length; i += 1) {
    if (argv[i] === '--out') args.out = path.resolve(argv[++i]);
  }
  return args;
}

async function listFiles(dir, prefix = '') {
  let entries;
  try {
    entries = await readdir(dir, { withFileTypes: true });
  } catch (err) {
    if (err.code === 'ENOENT') return [];
    throw err;
  }
  const files = [];
  for (const entry of entries) {
    const rel = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) files.push(...await listFiles(path.join(dir, entry.name), rel));
    else if (entry.isFile() && !entry.name.startsWith('.')) files.push(rel);
  }
  return files;
}

async function bundleScripts(define) {
  const common = { ...BUNDLE_OPTIONS, define };
  const lazy = Object.entries(LAZY_ENTRIES);
  const [boot, page, overlay, css, ...lazyBuilds] = await Promise.all([
    // The first script of the page: starts the knowledge-base reads while
    // the main bundle is on its way. Kept tiny; it shares state with the
    // main bundle only through what it leaves on the global object. It
    // needs no deployment setting, so none is compiled into it.
    build({ ...common, define: {}, entryPoints: [path.join(ROOT, 'src/app/boot.js')], format: 'iife' }),
    buildPageScripts(ROOT, common),
    // A bundle of its own, loaded deferred in the head: it must work with
    // or without the main script and shares no code with it.
    build({ ...common, entryPoints: [path.join(ROOT, 'src/frame/i18n-overlay/main.js')], format: 'iife' }),
    build({ ...common, entryPoints: [path.join(ROOT, 'src/frame/styles/app.css')], loader: { '.svg': 'dataurl', '.png': 'dataurl' } }),
    // The OCR and barcode libraries: ES modules the page imports the first
    // time a photo or a label is read.
    ...lazy.map(([, entry]) => build({ ...common, define: {}, entryPoints: [path.join(ROOT, entry)], format: 'esm' })),
  ]);
  const { metafiles, ...pageScripts } = page;
  for (const metafile of metafiles) assertNoLazyPackages(metafile);
  return {
    ...Object.fromEntries(lazy.map(([rel], i) => [rel, lazyBuilds[i].outputFiles[0].contents])),
    boot: boot.outputFiles[0].text,
    ...pageScripts,
    'assets/i18n-overlay': overlay.outputFiles[0].contents,
    'assets/app.css': css.outputFiles[0].contents,
  };
}

// A static import of an engine library would put megabytes of code in front
// of every start-up; they are reached only through the lazy entries.
function assertNoLazyPackages(metafile) {
  const pulled = Object.keys(metafile.inputs)
    .filter((input) => LAZY_PACKAGES.some((name) => input.startsWith(`node_modules/${name}/`)));
  if (pulled.length) throw new Error(`the page bundle must not include ${pulled.join(', ')}`);
}

// The first script is written into the page itself: as a file of its own it
// would wait for its own request, which the main bundle's request races.
const BOOT_TAG = '<script src="assets/boot.js"></script>';

function inlineBoot(html, boot) {
  if (!html.includes(BOOT_TAG)) throw new Error(`index.html has no ${BOOT_TAG}`);
  return html.replace(BOOT_TAG, () => `<script>${boot.trim().replaceAll('</', '<\\/')}</script>`);
}

async function collectTree(out) {
  const define = { __KALVIRA_DEPLOYMENT__: JSON.stringify(deploymentSettings(process.env)) };
  const files = new Map();
  for (const rel of await listFiles(path.join(ROOT, 'content'))) {
    files.set(rel, await readFile(path.join(ROOT, 'content', rel)));
  }
  const { boot, ...bundles } = await bundleScripts(define);
  files.set('index.html', Buffer.from(inlineBoot(await readFile(path.join(ROOT, 'src/frame/index.html'), 'utf8'), boot)));
  files.set('desktop-version.json', Buffer.from(`${JSON.stringify({ version: VERSION }, null, 2)}\n`));
  for (const [rel, bytes] of Object.entries(bundles)) files.set(rel, bytes);
  for (const [rel, bytes] of await companyPageFiles(ROOT, define)) files.set(rel, bytes);
  // Kept beside the tree, not in it: the tree holds only what is packed.
  const cacheDir = path.join(path.dirname(out), 'web-cache');
  for (const [rel, bytes] of await captureLibraryFiles(ROOT, cacheDir)) files.set(rel, bytes);
  return files;
}

async function writeIfChanged(file, bytes) {
  try {
    const old = await readFile(file);
    if (Buffer.compare(old, Buffer.from(bytes)) === 0) return false;
  } catch (err) {
    if (err.code !== 'ENOENT') throw err;
  }
  await mkdir(path.dirname(file), { recursive: true });
  await writeFile(file, bytes);
  return true;
}

async function main() {
  const { out } = parseArgs(process.argv.slice(2));
  const treeRoot = path.join(out, BASE);
  const files = await collectTree(out);
  let written = 0;
  for (const [rel, bytes] of files) {
    if (await writeIfChanged(path.join(treeRoot, rel), bytes)) written += 1;
  }
  let removed = 0;
  for (const rel of await listFiles(out)) {
    const inTree = rel.startsWith(`${BASE}/`) && files.has(rel.slice(BASE.length + 1));
    if (!inTree) {
      await rm(path.join(out, rel));
      removed += 1;
    }
  }
  const digest = createHash('sha256');
  for (const rel of [...files.keys()].sort()) digest.update(rel).update(files.get(rel));
  console.log(`asset tree: ${files.size} files (${written} written, ${removed} removed) ${digest.digest('hex').slice(0, 12)}`);
}

main().catch((err) => {
  console.error(`asset tree build failed: ${err.message}`);
  process.exit(1);
});

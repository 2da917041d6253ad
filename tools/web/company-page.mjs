// The company page: a second page of the asset tree (`azienda/`), with a
// script and a style sheet of its own that share nothing with the main
// page's bundles at run time.
import { build } from 'esbuild';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { BUNDLE_OPTIONS } from './bundle-options.mjs';

export const COMPANY_SCRIPT = 'azienda/orbelin-azienda-sync.v1.js';
export const COMPANY_STYLES = 'azienda/azienda.css';
export const COMPANY_PAGE = 'azienda/index.html';

// `define` carries the deployment settings, as for the main page.
export async function companyPageFiles(root, define) {
  const [script, styles, html] = await Promise.all([
    build({ ...BUNDLE_OPTIONS, define, entryPoints: [path.join(root, 'src/company/main.js')], format: 'iife' }),
    build({ ...BUNDLE_OPTIONS, entryPoints: [path.join(root, 'src/company/styles/azienda.css')] }),
    readFile(path.join(root, 'src/company/index.html'), 'utf8'),
  ]);
  for (const rel of [COMPANY_SCRIPT, COMPANY_STYLES]) {
    if (!html.includes(`"${rel}"`)) throw new Error(`${COMPANY_PAGE} does not load ${rel}`);
  }
  return new Map([
    [COMPANY_PAGE, Buffer.from(html)],
    [COMPANY_SCRIPT, script.outputFiles[0].contents],
    [COMPANY_STYLES, styles.outputFiles[0].contents],
  ]);
}

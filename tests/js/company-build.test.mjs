// The company page as the build lays it out: its page, script and style
// sheet, the deployment compiled in, and nothing of the test substitutes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { COMPANY_PAGE, COMPANY_SCRIPT, COMPANY_STYLES, companyPageFiles } from '../../tools/web/company-page.mjs';
import { deploymentSettings } from '../../tools/web/deployment.mjs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const LABEL = 'deployment-label-for-xy\n';

test('the build lays out the company page with the deployment compiled into its script', async () => {
  const rows = [
    ['no settings', {}, []],
    ['relay and label', { KALVIRA_RELAY_URL: 'https://relay.example', KALVIRA_PAIRING_LABEL: LABEL.trimEnd() }, ['https://relay.example', LABEL.trimEnd()]],
  ];
  for (const [label, environment, expected] of rows) {
    const files = await companyPageFiles(ROOT, { __KALVIRA_DEPLOYMENT__: JSON.stringify(deploymentSettings(environment)) });
    assert.deepEqual([...files.keys()].sort(), [COMPANY_STYLES, COMPANY_PAGE, COMPANY_SCRIPT].sort(), label);
    const html = files.get(COMPANY_PAGE).toString();
    assert.match(html, /<base href="\/app\/kvr-d9e4c1\/">/, label);
    const script = Buffer.from(files.get(COMPANY_SCRIPT)).toString();
    assert.match(script, /OrbelinAzienda/, label);
    for (const text of expected) assert.ok(script.includes(text), `${label}: ${text}`);
    for (const substitute of ['consoleSeal', 'consoleOpen', 'startCompanyRelay', LABEL.trimEnd()]) {
      if (!expected.some((text) => text.includes(substitute))) assert.equal(script.includes(substitute), false, `${label}: ${substitute}`);
    }
    assert.ok(files.get(COMPANY_STYLES).length > 0, label);
  }
});

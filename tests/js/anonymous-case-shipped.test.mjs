// A case is blocked when its texts look personal, and the checks of the
// chosen hypothesis travel with it: a knowledge-base check worded like a
// customer reference would keep every case diagnosed through it off the
// server. The shipped checks are read the way the ranking lays them out.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { flattenTreeToChecks, normalizeChecks } from '../../src/engine/results/checks.js';
import { DOMAIN_DATASETS, VOCAB_BLOCKS } from '../../src/knowledge/files.js';
import { buildAnonymousCasePayload } from '../../src/interventions/anonymous-case/payload.js';
import { findAnonymousCasePrivacyIssues } from '../../src/interventions/anonymous-case/validation.js';
import { shippedReader } from './kb-fixture.mjs';

function findings(checks) {
  const payload = buildAnonymousCasePayload({ causa: 'Sonda', soluzione: 'Sostituita' }, { verifica: checks });
  return findAnonymousCasePrivacyIssues(payload);
}

for (const lang of ['it', 'en']) {
  describe(`shipped verification paths (${lang})`, () => {
    const read = shippedReader(lang);

    test('vocabulary hypotheses', () => {
      const blocked = VOCAB_BLOCKS.flatMap((block) => (read(block.path) ?? []).flatMap((entry) => (
        (entry.ipotesi_guasto ?? [])
          .map((hyp, i) => [`${entry.id}#${i}`, findings(normalizeChecks(hyp.verifica))])
          .filter(([, issues]) => issues.length))));
      assert.deepEqual(blocked, []);
    });

    // A check that names the customer would block every case diagnosed
    // through it.
    test('domain troubleshooting trees', () => {
      const blocked = DOMAIN_DATASETS.flatMap((dataset) => (read(dataset.path) ?? [])
        .map((fault) => [fault.fault_id, findings(flattenTreeToChecks(fault.troubleshooting_tree))])
        .filter(([, issues]) => issues.length));
      assert.deepEqual(blocked, []);
    });
  });
}

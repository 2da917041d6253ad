// The assistant key compiled into the page: checked when the page is built,
// and never repeated in the build's error.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deploymentSettings } from '../../tools/web/deployment.mjs';

test('the assistant key: 48 lowercase hexadecimal characters or nothing', () => {
  const good = '0123456789abcdef0123456789abcdef0123456789abcdef';
  assert.equal(deploymentSettings({ KALVIRA_ASSISTANT_KEY: ` ${good} ` }).assistantKey, good);
  assert.equal(deploymentSettings({}).assistantKey, '');
  const bad = [good.toUpperCase(), good.slice(1), `${good}0`, `${good.slice(0, 47)}g`, 'secret-key'];
  for (const key of bad) {
    assert.throws(() => deploymentSettings({ KALVIRA_ASSISTANT_KEY: key }), (err) => {
      assert.match(err.message, /^KALVIRA_ASSISTANT_KEY must be 48 lowercase hexadecimal characters/);
      assert.ok(!err.message.includes(key), 'the key is not repeated');
      return true;
    }, key);
  }
});

// The update notice's version rules and download address.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  bannerText, desktopVersionNewer, downloadUrl, isValidVersion,
} from '../../src/frame/update-check.js';

test('a version is two or three groups of digits', () => {
  for (const [value, valid] of [
    ['1.2', true], ['1.2.4', true], ['10.0.12', true],
    ['1', false], ['1.2.3.4', false], ['v1.2.4', false], ['1.2.x', false], ['1..2', false], [' 1.2.4', false],
    ['1.2.4-beta', false], ['', false], [null, false], [124, false], [undefined, false],
  ]) assert.equal(isValidVersion(value), valid, String(value));
});

test('newer means a larger number at the first difference, missing groups counting as 0', () => {
  for (const [local, remote, newer] of [
    ['1.2.4', '1.2.10', true],
    ['1.2.4', '1.3', true],
    ['1.2.4', '2.0.0', true],
    ['1.2.4', '1.2.4', false],
    ['1.2.4', '1.2.3', false],
    ['1.2.4', '1.1.99', false],
    ['1.2', '1.2.0', false],
    ['1.2', '1.2.1', true],
    ['1.2.0', '1.2', false],
    ['1.2.4', 'v1.3.0', false],
    ['1.2.4', '1.3.0.1', false],
    ['bad', '9.9.9', false],
    ['1.2.4', undefined, false],
  ]) assert.equal(desktopVersionNewer(local, remote), newer, `${local} → ${remote}`);
});

test('the download address is the manifest\'s web address, else the site\'s download section', () => {
  const site = 'https://www.kalvira.example';
  for (const [manifest, expected] of [
    [{ url: 'https://dl.kalvira.example/1.3' }, 'https://dl.kalvira.example/1.3'],
    [{ url: '' }, `${site}/#download`],
    [{}, `${site}/#download`],
    [{ url: 'javascript:alert(1)' }, `${site}/#download`],
    [{ url: 42 }, `${site}/#download`],
  ]) assert.equal(downloadUrl(manifest, site), expected, JSON.stringify(manifest));
  assert.equal(bannerText('1.3.0'), 'Aggiornamento disponibile (v1.3.0) — tocca per scaricarlo');
});

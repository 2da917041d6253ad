// The Debian package installs on this machine with the dependencies it
// declares, and the installed program opens its window under Xvfb. Runs
// when KALVIRA_DEB names the package (./scripts/test builds it first); it
// installs system-wide, so it needs root or sudo, and removes the package
// afterwards.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { access } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { closeWindow, findWindow, launch, startDesktop, windowSize } from './desktop.mjs';

const run = promisify(execFile);
const DEB = process.env.KALVIRA_DEB && path.resolve(process.env.KALVIRA_DEB); // apt-get wants a path, not a name
const asRoot = (command, args) => (os.userInfo().uid === 0 ? run(command, args) : run('sudo', [command, ...args]));

describe('the Debian package', { skip: !DEB && 'KALVIRA_DEB is not set' }, () => {
  let desktop;
  before(async () => {
    await asRoot('env', ['DEBIAN_FRONTEND=noninteractive', 'apt-get', 'install', '-y', '-qq', '--no-install-recommends', DEB]);
    desktop = await startDesktop();
  });
  after(async () => {
    await desktop?.stop();
    await asRoot('dpkg', ['--remove', 'kalvira']).catch(() => {});
  });

  test('installs the program, its menu entry, icons and metadata', async () => {
    const { stdout } = await run('dpkg-query', ['-L', 'kalvira']);
    for (const file of [
      '/usr/bin/kalvira', '/usr/share/applications/it.orbelin.kalvira.desktop',
      '/usr/share/icons/hicolor/scalable/apps/it.orbelin.kalvira.svg', '/usr/share/metainfo/it.orbelin.kalvira.metainfo.xml',
    ]) {
      assert.ok(stdout.split('\n').includes(file), file);
      await access(file);
    }
  });

  test('the installed program opens its window and closes cleanly', async () => {
    const app = launch(desktop, '/usr/bin/kalvira');
    const id = await findWindow(desktop);
    assert.deepEqual(await windowSize(desktop, id), [1180, 780]);
    assert.match(await desktop.x('xprop', ['-id', id, 'WM_CLASS']), /"it\.orbelin\.kalvira"/);
    await closeWindow(desktop, id);
    assert.deepEqual(await app.exit, { code: 0, signal: null });
  });
});

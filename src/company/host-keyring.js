// The desktop host's protected credential storage (the Secret Service keyring
// on Linux), for the two secrets of the company area. Outside the desktop
// window, or when the host has no keyring that answers, hostKeyring() gives
// null and the caller keeps its secrets its own way.
//
// Nothing here writes to the console, and no thrown message carries a secret:
// the host's refusals never include one, and any text that did would be cut.

const NAMES = Object.freeze(['token', 'chiave_e2e']);

function hostCore() {
  const core = globalThis.window?.__KALVIRA_HOST__?.core;
  return typeof core?.invoke === 'function' ? core : null;
}

function keyringError(reason, secret) {
  let text = typeof reason === 'string' ? reason : String(reason?.message ?? reason ?? '');
  if (typeof secret === 'string' && secret) text = text.split(secret).join('…');
  const error = new Error(`keyring: ${text || 'failed'}`);
  error.name = 'HostKeyringError';
  return error;
}

function checkName(name) {
  if (!NAMES.includes(name)) throw keyringError(`unknown credential name (expected ${NAMES.join(' or ')})`);
}

async function call(core, args, secret) {
  try {
    return await core.invoke('credentials', args);
  } catch (reason) {
    throw keyringError(reason, secret);
  }
}

export async function hostKeyring() {
  const core = hostCore();
  if (!core) return null;
  let reply;
  try {
    reply = await core.invoke('credentials', { action: 'available' });
  } catch {
    return null; // a host without the command, or one that refuses it
  }
  if (reply?.available !== true) return null;

  return Object.freeze({
    async store(name, secret) {
      checkName(name);
      if (typeof secret !== 'string' || secret === '') throw keyringError('the secret must be a non-empty text');
      await call(core, { action: 'store', name, secret }, secret);
    },
    async lookup(name) {
      checkName(name);
      const found = await call(core, { action: 'lookup', name });
      return typeof found?.secret === 'string' ? found.secret : null;
    },
    async clear(name) {
      checkName(name);
      await call(core, { action: 'clear', name });
    },
  });
}

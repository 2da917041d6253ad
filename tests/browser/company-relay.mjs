// A stand-in for the company relay and the office console, on loopback,
// for the company page's tests. The console side seals pairing bundles and
// opens envelopes with node's own crypto, so a message the page sends is
// proven readable by an implementation that shares no code with it.
import { createCipheriv, createDecipheriv, createHash, randomBytes, randomUUID } from 'node:crypto';
import { createServer } from 'node:http';

export const TEST_PAIRING_LABEL = 'kalvira-test-label-0001\n';

export function consolePairingKey(label, code) {
  return createHash('sha256').update(Buffer.from(label, 'utf8')).update(Buffer.from(code, 'utf8')).digest();
}

export function consoleSeal(key, value) {
  const nonce = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', key, nonce);
  const body = Buffer.concat([cipher.update(JSON.stringify(value), 'utf8'), cipher.final()]);
  return Buffer.concat([nonce, body, cipher.getAuthTag()]).toString('base64');
}

// Throws on a wrong key or any altered byte, as the console would refuse it.
export function consoleOpen(key, sealedB64) {
  const bytes = Buffer.from(sealedB64, 'base64');
  const decipher = createDecipheriv('aes-256-gcm', key, bytes.subarray(0, 12));
  decipher.setAuthTag(bytes.subarray(bytes.length - 16));
  const plain = Buffer.concat([decipher.update(bytes.subarray(12, bytes.length - 16)), decipher.final()]);
  return JSON.parse(plain.toString('utf8'));
}

const CORS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Headers': 'Authorization, Content-Type',
  'Access-Control-Allow-Methods': 'GET, POST, OPTIONS',
};

function answer(res, status, body) {
  res.writeHead(status, { ...CORS, 'Content-Type': 'application/json' });
  res.end(body === undefined ? '' : JSON.stringify(body));
}

// relay.base: the relay base address; relay.offerPairing({ bundle, sealed,
// expired, tamper, code }) → code;
// relay.nextAnswers: for the coming deliveries, a status to answer, or
// undefined for the normal answer; relay.dropDeliveries: while set, every
// delivery gets no answer, 'hang' keeping nothing, 'lose' keeping the item
// (the browser retries a request whose connection drops, so a single
// dropped request would not be seen by the page);
// relay.received: the deliveries accepted, in order, each once;
// relay.attempts: every delivery request seen, accepted or not.
export async function startCompanyRelay({ label = TEST_PAIRING_LABEL, maxBody = 25 * 1024 * 1024 } = {}) {
  const pairings = new Map();
  const relay = {
    key: randomBytes(32),
    companyId: randomUUID(),
    installationId: randomUUID(),
    tokens: new Set(),
    received: [],
    attempts: [],
    nextAnswers: [],
    dropDeliveries: null,
    pairingRequests: [],
  };
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'OPTIONS') return answer(res, 204);
    if (url.pathname === '/api/sync-v2/pairing.php' && req.method === 'GET') {
      const code = url.searchParams.get('codice');
      relay.pairingRequests.push({ code, deviceId: url.searchParams.get('device_id') });
      const offer = pairings.get(code);
      if (!offer) return answer(res, 404, { error: 'codice_non_valido' });
      if (offer.expired) return answer(res, 410, { error: 'codice_scaduto' });
      pairings.delete(code);
      const token = `tok-${randomBytes(18).toString('hex')}`;
      relay.tokens.add(token);
      let sealed = offer.sealed ?? consoleSeal(consolePairingKey(label, code), offer.bundle);
      if (offer.tamper) {
        const bytes = Buffer.from(sealed, 'base64');
        bytes[20] ^= 0x40;
        sealed = bytes.toString('base64');
      }
      return answer(res, 200, { token, bundle_ct: sealed });
    }
    if (url.pathname === '/api/sync-v2/outbox.php' && req.method === 'POST') {
      const chunks = [];
      let size = 0;
      for await (const chunk of req) {
        size += chunk.length;
        if (size <= maxBody) chunks.push(chunk);
      }
      const auth = req.headers.authorization ?? '';
      const planned = relay.dropDeliveries ?? relay.nextAnswers.shift();
      relay.attempts.push({ planned });
      if (planned === 'hang') {
        req.socket.destroy();
        return undefined;
      }
      if (typeof planned === 'number') return answer(res, planned, planned === 401 ? { error: 'token_non_valido' } : {});
      if (size > maxBody) return answer(res, 413, { error: 'troppo_grande' });
      if (!relay.tokens.has(auth.replace(/^Bearer /, ''))) return answer(res, 401, { error: 'token_non_valido' });
      const form = await new Response(Buffer.concat(chunks), { headers: { 'content-type': req.headers['content-type'] } }).formData();
      const id = form.get('id');
      // A resend after a lost answer carries the same id: kept once.
      if (!relay.received.some((entry) => entry.id === id)) {
        const blob = form.get('blob');
        relay.received.push({
          id,
          fields: [...form.keys()],
          verso: form.get('verso'),
          intent: form.get('intent'),
          blob: blob ? { name: blob.name, type: blob.type, bytes: Buffer.from(await blob.arrayBuffer()) } : null,
        });
      }
      // 'lose': taken in, but the answer never reaches the device.
      if (planned === 'lose') return req.socket.destroy();
      return answer(res, 200, { ok: true });
    }
    return answer(res, 404, { error: 'sconosciuto' });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  relay.base = `http://127.0.0.1:${server.address().port}/api/sync-v2`;
  relay.bundle = (overrides = {}) => ({
    url: relay.base,
    chiave_e2e: relay.key.toString('base64'),
    company_id: relay.companyId,
    installation_id: relay.installationId,
    ...overrides,
  });
  // The console's "pair a phone": a code in six groups of four.
  relay.offerPairing = ({ bundle = relay.bundle(), sealed = null, expired = false, tamper = false, code: given = null } = {}) => {
    const code = given ?? Array.from({ length: 6 }, () => randomBytes(2).toString('hex').toUpperCase()).join('-');
    pairings.set(code, { bundle, sealed, expired, tamper });
    return code;
  };
  relay.open = (intent) => consoleOpen(relay.key, intent);
  relay.stop = () => new Promise((resolve) => {
    server.closeAllConnections?.();
    server.close(resolve);
  });
  return relay;
}

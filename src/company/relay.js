// The two calls of the company relay. A reply outside 200–299 fails with
// the body's `error` code, or "errore_relay_{status}"; a call that gets no
// answer fails with "relay_non_raggiungibile".
// A relay that never answers would hold the delivery run, and every run
// after it, for good; a photo on a slow site link still fits in the time.
export const RELAY_TIMEOUT_MS = 120000;

export async function relayCall(fetchImpl, url, init = {}) {
  let response;
  try {
    const signal = AbortSignal.timeout?.(RELAY_TIMEOUT_MS);
    response = await fetchImpl(url, { cache: 'no-store', credentials: 'omit', signal, ...init });
  } catch {
    const err = new Error('relay_non_raggiungibile');
    err.status = 0;
    throw err;
  }
  const text = await response.text().catch(() => '');
  let body = {};
  if (text) {
    try {
      body = JSON.parse(text);
    } catch {
      body = null;
    }
  }
  if (!response.ok) {
    const code = typeof body?.error === 'string' && /^[a-z0-9_]{1,64}$/.test(body.error)
      ? body.error : `errore_relay_${response.status}`;
    const err = new Error(code);
    err.status = response.status;
    err.body = body;
    throw err;
  }
  if (body === null) {
    const err = new Error('risposta_relay_non_valida');
    err.status = response.status;
    throw err;
  }
  return body;
}

export function pairingExchange(fetchImpl, base, code, deviceId) {
  const query = `codice=${encodeURIComponent(code)}&device_id=${encodeURIComponent(deviceId)}`;
  return relayCall(fetchImpl, `${base}/pairing.php?${query}`, { method: 'GET' });
}

// Field order is the relay's: id, verso, intent, then the file part.
export function deliver(fetchImpl, base, token, { itemId, intent, blob, mimeType }) {
  const form = new FormData();
  form.append('id', itemId);
  form.append('verso', 'a_pc');
  form.append('intent', intent);
  if (blob) form.append('blob', new Blob([blob], { type: mimeType }), itemId);
  return relayCall(fetchImpl, `${base}/outbox.php`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
}

// The company client's operations, published on the page as
// `OrbelinAzienda`. Every failure is an Error whose message is a short code
// (the page words it); no failure message ever carries the token or the key.
import { encryptJson, decryptJson, pairingKey, sha256Hex, fail } from './e2e-crypto.js';
import { buildEnvelope, NOTE_TEXT, NOTE_VOICE, PHOTO, VERTICAL } from './envelope.js';
import { CONFIG_KEY, clearIdentity, loadIdentity, publicIdentity, readVertical, saveIdentity } from './identity.js';
import { addItem, DELIVERED, listItems, putItem, WAITING } from './outbox.js';
import { checkPairingBundle, checkPairingReply, relayBaseUrl } from './pairing-bundle.js';
import { compressImage } from './photo-compress.js';
import { deliver, pairingExchange } from './relay.js';

// What one queued attachment may weigh once compressed; relays refuse
// bodies far larger than a re-encoded photo or a voice note ever is.
export const MAX_ATTACHMENT_BYTES = 20 * 1024 * 1024;
const SYNC_LOCK = 'orbelin_azienda_sincronizza';

function storageFailure(err) {
  if (err?.name === 'QuotaExceededError' || err?.inner?.name === 'QuotaExceededError') fail('spazio_esaurito');
  throw err;
}

export function createCompanyClient({
  storage = globalThis.localStorage,
  secrets,
  fetchImpl = (...args) => globalThis.fetch(...args),
  pairingLabel = '',
  defaultRelay = '',
  now = () => new Date(),
  uuid = () => crypto.randomUUID(),
  compress = compressImage,
}) {
  let running = null;
  let followUp = null;

  const configura = () => {
    const config = { vertical: VERTICAL };
    storage.setItem(CONFIG_KEY, JSON.stringify(config));
    return config;
  };

  const requireIdentity = async () => {
    const identity = await loadIdentity(storage, secrets);
    if (!identity) fail('non_abbinato');
    return identity;
  };

  async function abbina(codice, url) {
    const code = String(codice ?? '').trim();
    if (!code) fail('codice_mancante');
    if (!pairingLabel) fail('pairing_non_configurato');
    const base = relayBaseUrl(String(url ?? '').trim() || defaultRelay);
    const deviceId = uuid();
    const reply = checkPairingReply(await pairingExchange(fetchImpl, base, code, deviceId));
    const bundle = checkPairingBundle(await decryptJson(await pairingKey(pairingLabel, code), reply.bundle_ct), now());
    const identity = { ...bundle, token: reply.token, device_id: deviceId, abbinato_il: now().toISOString() };
    await saveIdentity(storage, secrets, identity);
    return publicIdentity(identity);
  }

  async function queue({ type, payload = {}, reference, attachment = null }) {
    const identity = await requireIdentity();
    const vertical = readVertical(storage);
    if (!vertical) fail('verticale_non_configurata');
    let attachmentMeta = null;
    let bytes = null;
    if (attachment) {
      bytes = await attachment.blob.arrayBuffer();
      if (bytes.byteLength > MAX_ATTACHMENT_BYTES) fail('allegato_troppo_grande');
      attachmentMeta = {
        id: uuid(),
        mime_type: attachment.mimeType,
        size: bytes.byteLength,
        sha256: await sha256Hex(bytes),
      };
    }
    const stamp = now().toISOString();
    const envelope = buildEnvelope({
      eventId: uuid(), identity, vertical, type, payload, reference, attachment: attachmentMeta, occurredAt: stamp,
    });
    const item = {
      item_id: uuid(),
      event_id: envelope.event_id,
      envelope,
      allegatoBlob: bytes,
      allegatoMeta: envelope.attachments?.[0] ?? null,
      stato: WAITING,
      tentativi: 0,
      creato_il: stamp,
      aggiornato_il: stamp,
    };
    await addItem(item).catch(storageFailure);
    return item;
  }

  const inviaNota = (testo, riferimento) => {
    const text = String(testo ?? '').trim();
    if (!text) return Promise.reject(new Error('testo_mancante'));
    return queue({ type: NOTE_TEXT, payload: { text }, reference: riferimento });
  };

  const inviaVoce = (registrazione, riferimento) => {
    if (!registrazione || !registrazione.size) return Promise.reject(new Error('audio_mancante'));
    return queue({
      type: NOTE_VOICE,
      reference: riferimento,
      attachment: { blob: registrazione, mimeType: registrazione.type || 'audio/webm' },
    });
  };

  async function inviaFoto(file, riferimento) {
    if (!file || !file.size) fail('foto_mancante');
    const photo = await compress(file);
    return queue({ type: PHOTO, reference: riferimento, attachment: { blob: photo, mimeType: photo.type || 'image/jpeg' } });
  }

  // One item at a time, oldest first; the first failure stops the run so
  // that the console receives the items in the order they were written.
  async function deliverWaiting() {
    const identity = await requireIdentity();
    let delivered = 0;
    for (const item of await listItems()) {
      if (item.stato !== WAITING) continue;
      try {
        const intent = await encryptJson(identity.chiave_e2e, item.envelope);
        await deliver(fetchImpl, identity.url, identity.token, {
          itemId: item.item_id,
          intent,
          blob: item.allegatoBlob,
          mimeType: item.allegatoMeta?.mime_type,
        });
      } catch (err) {
        const stamp = now().toISOString();
        await putItem({ ...item, tentativi: (item.tentativi || 0) + 1, aggiornato_il: stamp }).catch(() => {});
        const stopped = new Error(`invio_sospeso: ${err.message}`);
        stopped.consegnati = delivered;
        stopped.status = err.status;
        throw stopped;
      }
      const stamp = now().toISOString();
      // Already at the relay: should this write fail, the next run sends the
      // same item id again and the relay drops the copy.
      await putItem({ ...item, stato: DELIVERED, inviato_il: stamp, aggiornato_il: stamp }).catch(() => {});
      delivered += 1;
    }
    return delivered;
  }

  // The button, the back-online event, the timer and a newly queued item
  // may all ask at once. Runs never overlap (other tabs of the page wait
  // too); a request made during a run gets one more run after it, since the
  // run under way may have listed the queue before the newest item.
  function sincronizza() {
    if (running) {
      followUp ??= running.then(
        () => { followUp = null; return sincronizza(); },
        (err) => { followUp = null; throw err; },
      );
      return followUp;
    }
    const locks = globalThis.navigator?.locks;
    const run = locks ? locks.request(SYNC_LOCK, deliverWaiting) : deliverWaiting();
    running = run.finally(() => { running = null; });
    return running;
  }

  return Object.freeze({
    configura,
    identita: async () => publicIdentity(await loadIdentity(storage, secrets)),
    abbinato: async () => Boolean(await loadIdentity(storage, secrets)),
    abbina,
    disattiva: () => clearIdentity(storage, secrets),
    inviaNota,
    inviaVoce,
    inviaFoto,
    comprimiImmagine: (file) => compress(file),
    coda: () => listItems(),
    sincronizza,
    relayPredefinito: defaultRelay,
  });
}

// The company page's screen: pairing when the device is not paired,
// sending and the delivery queue when it is. Italian only, like the
// console it talks to. Texts from the queue, the relay or the user are set
// as text, never as markup.
import { captureEngines } from '../capture/engines.js';
import { parsePairingQr } from './pairing-bundle.js';
import { DELIVERED } from './outbox.js';
import { NOTE_TEXT, NOTE_VOICE, PHOTO } from './envelope.js';
import { MAX_ATTACHMENT_BYTES } from './client.js';

export const BACKGROUND_SYNC_MS = 30000;
const KIND_LABELS = { [NOTE_TEXT]: 'Appunto', [NOTE_VOICE]: 'Nota vocale', [PHOTO]: 'Foto' };
const READER_SETTINGS = {
  facingMode: 'environment', fps: 10, qrbox: { width: 220, height: 220 }, aspectRatio: 1, formats: ['qr_code'],
};

// Queuing failures the technician can act on get words; anything else shows
// its code.
export function queueFailureText(err) {
  const code = err?.message || 'errore';
  if (code === 'spazio_esaurito') return 'Spazio esaurito sul dispositivo: libera spazio e riprova. Niente è andato perso.';
  if (code === 'allegato_troppo_grande') return `File troppo grande per l'invio (massimo ${MAX_ATTACHMENT_BYTES / 1024 / 1024} MB).`;
  if (code === 'non_abbinato') return 'Dispositivo non abbinato.';
  return `Non messo in coda: ${code}.`;
}

export function itemLabel(item) {
  const type = item?.envelope?.type ?? '';
  return KIND_LABELS[type] ?? String(type);
}

const pad = (n) => String(n).padStart(2, '0');
export const hoursMinutes = (iso) => {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : `${pad(date.getHours())}:${pad(date.getMinutes())}`;
};
export const italianDateTime = (iso) => {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return '';
  return `${pad(date.getDate())}/${pad(date.getMonth() + 1)}/${date.getFullYear()} ${hoursMinutes(iso)}`;
};

export function startCompanyPage(client, doc = document) {
  const $ = (id) => doc.getElementById(id);
  const el = {
    back: $('az-back'), network: $('az-network'), pairing: $('az-pairing'), camera: $('az-camera'),
    reader: $('az-reader'), manual: $('az-manual'), code: $('az-code'), relay: $('az-relay'), pair: $('az-pair'),
    pairMsg: $('az-pair-msg'), send: $('az-send'), reference: $('az-reference'), note: $('az-note'),
    sendNote: $('az-send-note'), voice: $('az-voice'), photo: $('az-photo'), photoFile: $('az-photo-file'),
    sendMsg: $('az-send-msg'), queueCard: $('az-queue-card'), pairedAt: $('az-paired-at'), queue: $('az-queue'),
    sync: $('az-sync'), unpair: $('az-unpair'), syncMsg: $('az-sync-msg'),
  };
  let scanner = null;
  let recording = null;
  let paired = false;

  const say = (target, text, tone = '') => {
    target.textContent = text;
    target.className = `az-message${tone ? ` ${tone}` : ''}`;
  };

  function showNetwork() {
    const online = navigator.onLine !== false;
    el.network.textContent = online ? 'in rete' : 'fuori rete';
    el.network.className = `badge ${online ? 'badge-green' : 'badge-amber'}`;
  }

  async function refresh() {
    const identity = await client.identita().catch(() => null);
    paired = Boolean(identity);
    el.pairing.hidden = paired;
    el.send.hidden = !paired;
    el.queueCard.hidden = !paired;
    if (!paired) return;
    el.pairedAt.textContent = `Abbinato il ${italianDateTime(identity.abbinato_il)}. I contenuti arrivano alla console dell'azienda.`;
    const items = await client.coda().catch(() => []);
    const rows = items.slice().reverse().map((item) => {
      const li = doc.createElement('li');
      li.dataset.item = item.item_id;
      const kind = doc.createElement('span');
      kind.className = 'az-kind';
      kind.textContent = itemLabel(item);
      const time = doc.createElement('span');
      time.className = 'az-time';
      time.textContent = hoursMinutes(item.creato_il);
      const chip = doc.createElement('span');
      const sent = item.stato === DELIVERED;
      chip.className = `badge ${sent ? 'badge-green' : 'badge-amber'}`;
      chip.textContent = sent ? 'inviato' : 'in attesa';
      li.append(kind, time, chip);
      return li;
    });
    if (!rows.length) {
      const li = doc.createElement('li');
      li.textContent = 'Niente in coda.';
      rows.push(li);
    }
    el.queue.replaceChildren(...rows);
  }

  // Background deliveries are silent: the queue shows what went out.
  const deliverQuietly = () => client.sincronizza().catch(() => 0).then(refresh);

  async function pair(code, url) {
    if (!String(code ?? '').trim()) {
      say(el.pairMsg, 'Inserisci il codice pairing.', 'err');
      return;
    }
    el.pair.disabled = true;
    el.camera.disabled = true;
    say(el.pairMsg, 'Abbinamento in corso…');
    try {
      await client.abbina(code, url);
      say(el.pairMsg, 'Telefono abbinato.', 'ok');
      el.code.value = '';
      await refresh();
      deliverQuietly();
    } catch (err) {
      say(el.pairMsg, `Non riuscito: ${err.message}. Controlla codice e scadenza.`, 'err');
    } finally {
      el.pair.disabled = false;
      el.camera.disabled = false;
    }
  }

  async function closeCamera() {
    const open = scanner;
    scanner = null;
    el.camera.textContent = 'Inquadra il QR della console';
    if (open) {
      await open.stop().catch(() => {});
      open.clear?.();
    }
    el.reader.hidden = true;
  }

  async function toggleCamera() {
    if (scanner) {
      await closeCamera();
      return;
    }
    try {
      scanner = captureEngines().createCameraScanner(el.reader);
      el.reader.hidden = false;
      el.camera.textContent = 'Chiudi camera';
      await scanner.start(READER_SETTINGS, (text) => {
        const read = parsePairingQr(text);
        if (!read || !scanner) return;
        el.code.value = read.codice;
        if (read.url) el.relay.value = read.url;
        closeCamera();
        pair(el.code.value, el.relay.value);
      });
    } catch (err) {
      if (err?.name === 'AbortError') return;
      await closeCamera();
      say(el.pairMsg, `Camera non disponibile (${err?.message || err}): apri “Inserisci il codice a mano” qui sotto.`, 'err');
    }
  }

  async function queued(action, done, afterQueued = () => {}) {
    try {
      await action();
      afterQueued();
      say(el.sendMsg, done, 'ok');
      await refresh();
      deliverQuietly();
      return true;
    } catch (err) {
      say(el.sendMsg, queueFailureText(err), 'err');
      return false;
    }
  }

  async function sendNote() {
    if (!el.note.value.trim()) {
      say(el.sendMsg, "Scrivi prima l'appunto.", 'err');
      return;
    }
    const text = el.note.value;
    el.sendNote.disabled = true;
    say(el.sendMsg, '');
    // Whatever was typed meanwhile is not the note that went: it stays.
    await queued(() => client.inviaNota(text, el.reference.value), 'Appunto in coda.', () => {
      if (el.note.value === text) el.note.value = '';
    });
    el.sendNote.disabled = false;
  }

  async function toggleVoice() {
    if (recording) {
      const { recorder } = recording;
      recorder.stop();
      return;
    }
    let stream;
    try {
      stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    } catch (err) {
      say(el.sendMsg, `Microfono non disponibile: ${err?.message || err}`, 'err');
      return;
    }
    const chunks = [];
    const recorder = new MediaRecorder(stream);
    recording = { recorder, stream };
    recorder.ondataavailable = (event) => { if (event.data?.size) chunks.push(event.data); };
    recorder.onstop = async () => {
      stream.getTracks().forEach((track) => track.stop());
      recording = null;
      el.voice.textContent = 'Registra nota vocale';
      const blob = new Blob(chunks, { type: recorder.mimeType || 'audio/webm' });
      await queued(() => client.inviaVoce(blob, el.reference.value), 'Nota vocale in coda.');
    };
    recorder.start();
    el.voice.textContent = 'Ferma e metti in coda';
    say(el.sendMsg, 'Registrazione in corso…');
  }

  async function sendPhoto() {
    const file = el.photoFile.files?.[0];
    el.photoFile.value = '';
    if (!file) return;
    el.photo.disabled = true;
    say(el.sendMsg, 'Foto in preparazione…');
    await queued(() => client.inviaFoto(file, el.reference.value), 'Foto in coda.');
    el.photo.disabled = false;
  }

  async function syncNow() {
    el.sync.disabled = true;
    say(el.syncMsg, 'Sincronizzazione…');
    try {
      const count = await client.sincronizza();
      say(el.syncMsg, count ? `${count} contenuti consegnati.` : 'Niente da consegnare.', 'ok');
    } catch (err) {
      say(el.syncMsg, `Consegna sospesa (${err.consegnati ?? 0} consegnati): riprova quando torni in rete.`, 'err');
    } finally {
      el.sync.disabled = false;
      await refresh();
    }
  }

  async function unpair() {
    if (!confirm('Disattivare questo dispositivo? La console non riceverà più nulla da qui.')) return;
    el.unpair.disabled = true;
    try {
      await client.disattiva();
      say(el.pairMsg, '');
      say(el.sendMsg, '');
      say(el.syncMsg, '');
    } catch (err) {
      // The record is gone first, so the pairing card is the one left to speak.
      say(el.pairMsg, `Disattivazione non completata: ${err?.message || err}.`, 'err');
    } finally {
      el.unpair.disabled = false;
    }
    await refresh();
  }

  el.back.addEventListener('click', () => { location.href = 'index.html'; });
  el.camera.addEventListener('click', toggleCamera);
  el.pair.addEventListener('click', () => pair(el.code.value, el.relay.value));
  el.code.addEventListener('keydown', (event) => { if (event.key === 'Enter') pair(el.code.value, el.relay.value); });
  el.sendNote.addEventListener('click', sendNote);
  el.voice.addEventListener('click', toggleVoice);
  el.photo.addEventListener('click', () => el.photoFile.click());
  el.photoFile.addEventListener('change', sendPhoto);
  el.sync.addEventListener('click', syncNow);
  el.unpair.addEventListener('click', unpair);
  globalThis.addEventListener('online', () => {
    showNetwork();
    if (paired) deliverQuietly();
  });
  globalThis.addEventListener('offline', showNetwork);
  setInterval(() => {
    if (paired && navigator.onLine !== false) deliverQuietly();
  }, BACKGROUND_SYNC_MS);

  el.relay.value = client.relayPredefinito;
  showNetwork();
  return refresh().then(() => {
    if (paired && navigator.onLine !== false) deliverQuietly();
  });
}

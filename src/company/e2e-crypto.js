// End-to-end encryption between this device and the company console:
// AES-256-GCM, a fresh 12-byte nonce for every message, 128-bit tag, no
// additional data; the wire form is Base64(nonce ‖ ciphertext ‖ tag). The
// console decrypts with its own implementation, so this layout is a
// contract: change nothing here without the console.
import { concatBytes, fromBase64, toBase64, toHex, utf8 } from './bytes.js';

export const NONCE_BYTES = 12;
export const KEY_BYTES = 32;

// Every failure of the client carries a short code as its message; the
// page shows the code, never a secret.
export function fail(code) {
  throw new Error(code);
}

function subtle() {
  const api = globalThis.crypto?.subtle;
  if (!api) fail('webcrypto_non_disponibile');
  return api;
}

// The end-to-end key as raw bytes; anything but 32 bytes of Base64 is refused.
export function e2eKeyBytes(keyB64) {
  const bytes = fromBase64(keyB64);
  if (!bytes || bytes.length !== KEY_BYTES) fail('chiave_e2e_deve_essere_32_byte');
  return bytes;
}

async function importKey(keyB64, usage) {
  return subtle().importKey('raw', e2eKeyBytes(keyB64), { name: 'AES-GCM' }, false, [usage]);
}

export async function encryptBytes(keyB64, plain) {
  const key = await importKey(keyB64, 'encrypt');
  const nonce = globalThis.crypto.getRandomValues(new Uint8Array(NONCE_BYTES));
  const sealed = await subtle().encrypt({ name: 'AES-GCM', iv: nonce, tagLength: 128 }, key, plain);
  return toBase64(concatBytes(nonce, new Uint8Array(sealed)));
}

export function encryptJson(keyB64, value) {
  return encryptBytes(keyB64, utf8(JSON.stringify(value)));
}

export async function decryptJson(keyB64, sealedB64) {
  const key = await importKey(keyB64, 'decrypt');
  const bytes = fromBase64(sealedB64);
  if (!bytes || bytes.length <= NONCE_BYTES) fail('busta_non_valida');
  let plain;
  try {
    plain = await subtle().decrypt(
      { name: 'AES-GCM', iv: bytes.subarray(0, NONCE_BYTES), tagLength: 128 },
      key,
      bytes.subarray(NONCE_BYTES),
    );
  } catch {
    // A wrong key and an altered message look the same to GCM.
    fail('busta_alterata_o_chiave_errata');
  }
  try {
    return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(plain));
  } catch {
    return fail('busta_non_valida');
  }
}

// The key of the pairing bundle: SHA-256(label ‖ code), both UTF-8.
export async function pairingKey(label, code) {
  const digest = await subtle().digest('SHA-256', concatBytes(utf8(label), utf8(code)));
  return toBase64(new Uint8Array(digest));
}

export async function sha256Hex(bytes) {
  return toHex(await subtle().digest('SHA-256', bytes));
}

// The envelope the console reads and the encryption around it, checked
// against node's own AES-GCM rather than the page's code.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createCipheriv, createDecipheriv, createHash, randomBytes } from 'node:crypto';
import { buildEnvelope, EVENT_TYPES } from '../../src/company/envelope.js';
import { decryptJson, encryptJson, pairingKey } from '../../src/company/e2e-crypto.js';

const IDS = {
  event: '0B6E1D2C-3F4A-4B5C-8D6E-7F8091A2B3C4',
  company: '11111111-2222-4333-8444-555555555555',
  installation: '66666666-7777-4888-9999-AAAAAAAAAAAA',
  device: 'bbbbbbbb-cccc-4ddd-8eee-ffffffffffff',
  attachment: 'cafebabe-0000-4000-8000-000000000001',
};
const IDENTITY = { company_id: IDS.company, installation_id: IDS.installation, device_id: IDS.device, token: 'secret-token' };
const AT = '2026-12-16T10:00:00.000Z';
const base = { eventId: IDS.event, identity: IDENTITY, vertical: 'kalvira', occurredAt: AT };
const SHA = 'ab'.repeat(32);

function nodeOpen(key, sealedB64) {
  const bytes = Buffer.from(sealedB64, 'base64');
  const decipher = createDecipheriv('aes-256-gcm', key, bytes.subarray(0, 12));
  decipher.setAuthTag(bytes.subarray(bytes.length - 16));
  return Buffer.concat([decipher.update(bytes.subarray(12, bytes.length - 16)), decipher.final()]).toString('utf8');
}

function nodeSeal(key, text) {
  const nonce = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', key, nonce);
  const body = Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]);
  return Buffer.concat([nonce, body, cipher.getAuthTag()]).toString('base64');
}

describe('event envelope', () => {
  test('fields in the protocol order, ids lower case, optional parts only when present', () => {
    const head = ['schema_version', 'event_id', 'company_id', 'installation_id', 'device_id', 'actor_id', 'vertical', 'type', 'occurred_at', 'payload'];
    const rows = [
      ['text note', { type: 'note.text.created', payload: { text: 'Pompa rumorosa' } }, head, { text: 'Pompa rumorosa' }],
      ['text note with a reference', { type: 'note.text.created', payload: { text: 'x' }, reference: '  INT-42  ' }, [...head, 'entity'], { text: 'x' }],
      ['photo', { type: 'photo.created', attachment: { id: IDS.attachment, mime_type: 'image/jpeg', size: 10, sha256: SHA } }, [...head, 'attachments'], {}],
      ['voice with a reference', { type: 'note.voice.created', reference: 'R', attachment: { id: IDS.attachment, mime_type: 'audio/webm', size: 3, sha256: SHA } }, [...head, 'entity', 'attachments'], {}],
      ['blank reference', { type: 'note.text.created', payload: { text: 'x' }, reference: '   ' }, head, { text: 'x' }],
    ];
    for (const [label, input, keys, payload] of rows) {
      const envelope = buildEnvelope({ ...base, ...input });
      assert.deepEqual(Object.keys(envelope), keys, label);
      assert.equal(envelope.schema_version, 1, label);
      assert.equal(envelope.event_id, IDS.event.toLowerCase(), label);
      assert.equal(envelope.installation_id, IDS.installation.toLowerCase(), label);
      assert.equal(envelope.actor_id, envelope.device_id, label);
      assert.deepEqual(envelope.payload, payload, label);
      assert.equal(JSON.stringify(envelope).includes('secret-token'), false, label);
    }
  });

  test('the reference becomes an intervention entity cut to 200 characters, never inside a surrogate pair', () => {
    const long = `${'a'.repeat(199)}😀tail`;
    const envelope = buildEnvelope({ ...base, type: 'note.text.created', payload: { text: 'x' }, reference: long });
    assert.deepEqual(envelope.entity, { type: 'intervention', external_id: `${'a'.repeat(199)}😀` });
  });

  test('the attachment object keeps its fields in order', () => {
    const envelope = buildEnvelope({ ...base, type: 'photo.created', attachment: { sha256: SHA, size: 5, mime_type: 'image/png', id: IDS.attachment } });
    assert.deepEqual(Object.keys(envelope.attachments[0]), ['id', 'mime_type', 'size', 'sha256']);
  });

  test('bad ids, types and verticals are refused with their code', () => {
    const rows = [
      [{ eventId: 'nope' }, 'event_id_non_valido'],
      [{ identity: { ...IDENTITY, company_id: '' } }, 'company_id_non_valido'],
      [{ identity: { ...IDENTITY, installation_id: `${IDS.installation}0` } }, 'installation_id_non_valido'],
      [{ identity: { ...IDENTITY, device_id: undefined } }, 'device_id_non_valido'],
      [{ identity: null }, 'company_id_non_valido'],
      [{ type: 'note.deleted' }, 'tipo_evento_non_noto'],
      [{ vertical: 'altro' }, 'verticale_non_nota'],
      [{ type: 'photo.created', attachment: { id: 'x', mime_type: 'image/jpeg', size: 1, sha256: SHA } }, 'attachment_id_non_valido'],
    ];
    for (const [change, expected] of rows) {
      assert.throws(() => buildEnvelope({ ...base, type: 'note.text.created', ...change }), { message: expected }, expected);
    }
  });

  test('every protocol type is known', () => {
    for (const type of EVENT_TYPES) assert.equal(buildEnvelope({ ...base, type }).type, type);
  });
});

describe('envelope encryption', () => {
  const key = randomBytes(32);
  const keyB64 = key.toString('base64');

  test('what the page seals, node opens to the same bytes; a new nonce every time', async () => {
    const envelope = buildEnvelope({ ...base, type: 'note.text.created', payload: { text: 'Résistance coupée — 230 V ✓' } });
    const first = await encryptJson(keyB64, envelope);
    const second = await encryptJson(keyB64, envelope);
    assert.notEqual(first.slice(0, 16), second.slice(0, 16));
    assert.equal(nodeOpen(key, first), JSON.stringify(envelope));
    assert.equal(Buffer.from(first, 'base64').length, 12 + Buffer.byteLength(JSON.stringify(envelope)) + 16);
  });

  test('what node seals, the page opens', async () => {
    assert.deepEqual(await decryptJson(keyB64, nodeSeal(key, '{"a":"è"}')), { a: 'è' });
  });

  test('damaged envelopes, wrong keys and bad keys fail with their code', async () => {
    const sealed = nodeSeal(key, '{"a":1}');
    const flipped = Buffer.from(sealed, 'base64');
    flipped[flipped.length - 20] ^= 1;
    const rows = [
      ['one byte changed', keyB64, flipped.toString('base64'), 'busta_alterata_o_chiave_errata'],
      ['another key', randomBytes(32).toString('base64'), sealed, 'busta_alterata_o_chiave_errata'],
      ['only a nonce', keyB64, randomBytes(12).toString('base64'), 'busta_non_valida'],
      ['not Base64', keyB64, '@@@', 'busta_non_valida'],
      ['not JSON inside', keyB64, nodeSeal(key, 'plain text'), 'busta_non_valida'],
      ['a 31-byte key', randomBytes(31).toString('base64'), sealed, 'chiave_e2e_deve_essere_32_byte'],
    ];
    for (const [label, k, value, expected] of rows) {
      await assert.rejects(decryptJson(k, value), { message: expected }, label);
    }
    await assert.rejects(encryptJson(randomBytes(16).toString('base64'), {}), { message: 'chiave_e2e_deve_essere_32_byte' });
  });

  test('the pairing key is SHA-256 of the label followed by the code', async () => {
    const label = 'orbelin-pairing-label-1\n';
    const expected = createHash('sha256').update(`${label}AB12-CD34-EF56-7890-1234-5678`, 'utf8').digest('base64');
    assert.equal(await pairingKey(label, 'AB12-CD34-EF56-7890-1234-5678'), expected);
  });
});

// The event envelope the console reads: its fields and their order are the
// protocol's, so they are built here in one place.
import { fail } from './e2e-crypto.js';

export const SCHEMA_VERSION = 1;
export const VERTICAL = 'kalvira';
// The protocol's other product lines belong to other applications.
export const KNOWN_VERTICALS = Object.freeze([VERTICAL]);

export const EVENT_TYPES = Object.freeze([
  'intervention.created', 'intervention.updated', 'intervention.assigned', 'intervention.status.changed',
  'message.created', 'note.text.created', 'note.voice.created', 'photo.created', 'document.created',
  'diagnosis.completed', 'material.requested', 'entry.read', 'device.paired', 'device.revoked',
]);

export const NOTE_TEXT = 'note.text.created';
export const NOTE_VOICE = 'note.voice.created';
export const PHOTO = 'photo.created';

export const MAX_REFERENCE_CHARS = 200;

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export function isUuid(value) {
  return typeof value === 'string' && UUID.test(value);
}

function idField(name, value) {
  if (!isUuid(value)) fail(`${name}_non_valido`);
  return value.toLowerCase();
}

// Cut by characters, not UTF-16 units, so that no half of a pair is sent.
export function referenceEntity(reference) {
  const text = String(reference ?? '').trim();
  if (!text) return null;
  return { type: 'intervention', external_id: Array.from(text).slice(0, MAX_REFERENCE_CHARS).join('') };
}

// identity: { company_id, installation_id, device_id }; attachment: the
// object of the attachments list, or null.
export function buildEnvelope({ eventId, identity, vertical, type, payload = {}, reference = '', attachment = null, occurredAt }) {
  const eventIdField = idField('event_id', eventId);
  const companyId = idField('company_id', identity?.company_id);
  const installationId = idField('installation_id', identity?.installation_id);
  const deviceId = idField('device_id', identity?.device_id);
  if (!KNOWN_VERTICALS.includes(vertical)) fail('verticale_non_nota');
  if (!EVENT_TYPES.includes(type)) fail('tipo_evento_non_noto');
  const envelope = {
    schema_version: SCHEMA_VERSION,
    event_id: eventIdField,
    company_id: companyId,
    installation_id: installationId,
    device_id: deviceId,
    actor_id: deviceId,
    vertical,
    type,
    occurred_at: occurredAt,
    payload: { ...payload },
  };
  const entity = referenceEntity(reference);
  if (entity) envelope.entity = entity;
  if (attachment) {
    envelope.attachments = [{
      id: idField('attachment_id', attachment.id),
      mime_type: String(attachment.mime_type),
      size: attachment.size,
      sha256: attachment.sha256,
    }];
  }
  return envelope;
}

// How a stored intervention reads on the history card and the detail.
// Records from a backup file are taken as they are, so every field may be
// missing or of an unexpected kind; these helpers give plain text.
import { HISTORY_TEXTS } from '../intervention-texts.js';
import { SINTOMO_LABELS, TIPO_LABELS } from '../../engine/intake/option-labels.js';

export const TIPO_BADGE_CLASSES = Object.freeze({
  cottura: 'badge-accent',
  lavaggio: 'badge-blue',
  freddo: 'badge-green',
  bevande: 'badge-red',
  horeca: 'badge-amber',
});
export const DEFAULT_TIPO_BADGE_CLASS = 'badge-amber';

export function fieldText(value) {
  if (value === null || value === undefined) return '';
  return String(value);
}

export const hasText = (value) => fieldText(value) !== '';

const labelFrom = (table, value) => (typeof value === 'string' && Object.hasOwn(table, value) ? table[value] : '');

export function tipoLabel(tipo) {
  return labelFrom(TIPO_LABELS, tipo) || fieldText(tipo);
}

export function sintomoLabel(sintomo) {
  return labelFrom(SINTOMO_LABELS, sintomo) || fieldText(sintomo);
}

export function tipoBadgeClass(tipo) {
  return (typeof tipo === 'string' && Object.hasOwn(TIPO_BADGE_CLASSES, tipo))
    ? TIPO_BADGE_CLASSES[tipo] : DEFAULT_TIPO_BADGE_CLASS;
}

export function recordTitle(record) {
  return fieldText(record?.cliente) || fieldText(record?.impianto) || HISTORY_TEXTS.untitled;
}

// Machine code, then its catalogue name; nothing without a code.
export function machineLine(record) {
  const code = fieldText(record?.machine_code);
  if (!code) return '';
  const name = fieldText(record?.machine_name);
  return name ? `${code} · ${name}` : code;
}

export function listOf(value) {
  return Array.isArray(value) ? value : [];
}

// The markup of one reference card in its dialog: header, then each section
// the card holds, in a fixed order. Every value is escaped, so markup in the
// data shows as written. The reset procedure and the quick-maintenance
// procedures follow the sections in a block of their own, folded.
import { escapeHtml } from '../../frame/escape.js';
import { asArray } from '../../knowledge/values.js';
import { memberLabel, referenceText } from '../reference-texts.js';

const text = (value) => escapeHtml(value == null ? '' : String(value));
const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const filledText = (value) => typeof value === 'string' && value.trim() !== '';
const items = (value) => asArray(value).filter(isObject);

function section(key, body, lang) {
  return `<section class="refcard-section" data-section="${key}">`
    + `<h4 class="refcard-heading">${escapeHtml(referenceText(key, lang))}</h4>${body}</section>`;
}

function ledLines(list) {
  return list.map((item) => `<p class="refcard-line"><strong>${text(item.led)}</strong>: ${text(item.significato)}</p>`)
    .join('');
}

const RESET_MEMBERS = [['da_pannello', 'daPannello'], ['da_parametro', 'daParametro'], ['da_plc', 'daPlc']];

function resetLines(reset, lang) {
  return RESET_MEMBERS.filter(([member]) => reset[member] != null)
    .map(([member, key]) => `<p class="refcard-line"><span class="refcard-label">${
      escapeHtml(referenceText(key, lang))}</span> ${text(reset[member])}</p>`).join('');
}

function parameterItems(list) {
  return list.map((item) => `<div class="refcard-item"><div><span class="refcard-code refcard-accent">${
    text(item.codice)}</span> ${text(item.nome)}</div><div class="refcard-sub">${text(item.valore_campo)}${
    item.quando != null ? ` — ${text(item.quando)}` : ''}</div></div>`).join('');
}

// Faults and errors: the code in red and its name, the quick action in green
// below. An error given only with its meaning shows the meaning in the name's
// place, without an action line.
function faultItems(list) {
  return list.map((item) => {
    const name = item.nome ?? item.significato;
    const action = item.azione_rapida != null || item.significato == null
      ? `<div class="refcard-sub refcard-action">${text(item.azione_rapida)}</div>` : '';
    return `<div class="refcard-item"><div><span class="refcard-code refcard-red">${text(item.codice)}</span> ${
      text(name)}</div>${action}</div>`;
  }).join('');
}

function memberLines(object, lang) {
  return Object.entries(object).map(([label, value]) => `<p class="refcard-line"><strong>${
    text(memberLabel(label, lang))}:</strong> ${text(value)}</p>`).join('');
}

function colourChips(object) {
  return `<div class="refcard-chips">${Object.entries(object).map(([colour, meaning]) => `<span class="chip refcard-chip"><strong>${
    text(colour)}</strong>: ${text(meaning)}</span>`).join('')}</div>`;
}

function tipList(list) {
  return `<ul class="refcard-tips">${list.map((tip) => `<li>${text(tip)}</li>`).join('')}</ul>`;
}

// [section key, field, is present, body].
const SECTIONS = [
  ['ledDiagnostici', 'led_diagnostici', (v) => items(v).length > 0, (v) => ledLines(items(v))],
  ['resetFault', 'reset_fault', isObject, (v, lang) => resetLines(v, lang)],
  ['proceduraRiarmo', 'procedura_riarmo', filledText, (v) => `<p class="refcard-text">${text(v)}</p>`],
  ['parametriChiave', 'parametri_chiave', (v) => items(v).length > 0, (v) => parameterItems(items(v))],
  ['faultFrequenti', 'fault_piu_frequenti', (v) => items(v).length > 0, (v) => faultItems(items(v))],
  ['erroriFrequenti', 'errori_piu_frequenti', (v) => items(v).length > 0, (v) => faultItems(items(v))],
  ['connessioniTipiche', 'connessioni_tipiche', (v) => isObject(v) && Object.keys(v).length > 0, memberLines],
  ['cablaggioTipico', 'cablaggio_tipico', (v) => isObject(v) && Object.keys(v).length > 0, memberLines],
  ['coloriM12', 'codici_colore_cavi', (v) => isObject(v) && Object.keys(v).length > 0, (v) => colourChips(v)],
  ['tipCampo', 'tip_campo', (v) => asArray(v).length > 0, (v) => tipList(asArray(v))],
];

// The sections a card shows, by key, in order.
export function refCardSections(card) {
  return SECTIONS.filter(([, field, has]) => has(card?.[field])).map(([key]) => key);
}

function extrasHtml(card, lang) {
  const parts = [];
  if (filledText(card.procedura_reset)) {
    parts.push(`<details class="refcard-extra" data-extra="proceduraReset"><summary>${
      escapeHtml(referenceText('proceduraReset', lang))}</summary><p class="refcard-text">${text(card.procedura_reset)}</p></details>`);
  }
  const maintenance = isObject(card.manutenzione_rapida) ? Object.entries(card.manutenzione_rapida) : [];
  if (maintenance.length) {
    parts.push(`<details class="refcard-extra" data-extra="manutenzioneRapida"><summary>${
      escapeHtml(referenceText('manutenzioneRapida', lang))}</summary>${
      memberLines(card.manutenzione_rapida, lang)}</details>`);
  }
  return parts.join('');
}

export function refCardTitle(card) {
  return `${card?.costruttore ?? ''} — ${card?.famiglia ?? ''}`;
}

export function refCardHtml(card, lang) {
  const doc = card.documento_riferimento != null ? ` ${text(card.documento_riferimento)}` : '';
  const head = '<div class="dialog-head">'
    + `<h3 id="refcard-title" class="dialog-title">${text(refCardTitle(card))}</h3>`
    + `<button type="button" class="dialog-close" aria-label="${escapeHtml(referenceText('close', lang))}"`
    + ' onclick="closeRefCard()">×</button></div>'
    + `<p class="dialog-sub refcard-doc">${escapeHtml(referenceText('doc', lang))}${doc}</p>`;
  const body = SECTIONS.filter(([, field, has]) => has(card[field]))
    .map(([key, field, , draw]) => section(key, draw(card[field], lang), lang)).join('');
  return head + body + extrasHtml(card, lang);
}

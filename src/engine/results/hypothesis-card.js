// The markup of one hypothesis card on the results screen. Every text comes
// from the knowledge base or the form, so every text is escaped here.
import { escapeHtml } from '../../frame/escape.js';
import { localizeLooseText } from '../../frame/i18n.js';
import { expectsMeasurement, quickCompareIds } from './quick-compare.js';
import { resultsText } from './texts.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

const present = (values) => values.map(asText).filter(Boolean);
// Reasons, element names and the engine's own step texts are fixed Italian
// values: each is put in the interface language before the parts are joined.
const localized = (values) => present(values).map((value) => localizeLooseText(value));
// Values passed to inline handlers as JavaScript string literals.
const jsString = (value) => escapeHtml(JSON.stringify(String(value)));

const PROBABILITY_BADGES = {
  alta: { key: 'probabilityHigh', css: 'badge-red' },
  media: { key: 'probabilityMedium', css: 'badge-amber' },
};

const STATE_BADGES = {
  valida: { key: 'stateValid', css: 'badge-green' },
  debole: { key: 'stateToTest', css: 'badge-amber' },
  esclusa: { key: 'stateExcluded', css: 'badge-red' },
};

const CRITICALITY_BADGES = { alta: 'badge-red', media: 'badge-amber', bassa: 'badge-green' };

const isCanonical = (hypothesis) => hypothesis?._certainty === 'canonical';

function probabilityBadge(probabilita) {
  const value = asText(probabilita);
  const known = PROBABILITY_BADGES[value.toLowerCase()];
  if (known) return `<span class="badge ${known.css}">${escapeHtml(resultsText(known.key))}</span>`;
  const label = value ? value.toUpperCase() : resultsText('probabilityUnknown');
  return `<span class="badge badge-blue">${escapeHtml(label)}</span>`;
}

// A hypothesis the decision layer never judged is still to be tested.
function stateBadge(state) {
  const badge = STATE_BADGES[state] ?? STATE_BADGES.debole;
  return `<span class="badge ${badge.css}">${escapeHtml(resultsText(badge.key))}</span>`;
}

function header(hypothesis, position, open) {
  const badges = [probabilityBadge(hypothesis.probabilita), stateBadge(hypothesis._state)];
  if (isCanonical(hypothesis)) badges.push(`<span class="badge badge-accent">${escapeHtml(resultsText('canonical'))}</span>`);
  const origin = localized([hypothesis._blockLabel, hypothesis._elemento]).join(' · ');
  const fits = present([...asArray(hypothesis._brands).slice(0, 2), ...asArray(hypothesis._models).slice(0, 2)]);
  const reasons = localized(asArray(hypothesis._applicability)).slice(0, 3);
  // A header is the card's button: focusable, answering Enter and Space, and
  // saying whether the card is open.
  return `<div class="ipotesi-header" role="button" tabindex="0" aria-expanded="${open}"`
    + ` aria-controls="ip-${position}-body" onclick="toggleIpotesi(${position})">`
    + `<div class="ipotesi-headline"><div class="ipotesi-badges">${badges.join('')}</div>`
    + `<span class="ipotesi-arrow">${open ? '▲' : '▼'}</span></div>`
    + (origin ? `<div class="ipotesi-origin">${escapeHtml(origin)}</div>` : '')
    + `<div class="ipotesi-title">${escapeHtml(hypothesis.causa)}</div>`
    + (hypothesis._historyHit ? `<div class="ipotesi-history">${escapeHtml(resultsText('historyHit'))}</div>` : '')
    + (fits.length ? `<div class="ipotesi-fits">${escapeHtml(fits.join(' · '))}</div>` : '')
    + (reasons.length
      ? `<div class="ipotesi-reasons">${escapeHtml(resultsText('coherence') + reasons.join(' · '))}</div>`
      : '')
    + '</div>';
}

function labelled(css, labelKey, value) {
  return `<div class="${css}"><span class="ipotesi-label">${escapeHtml(resultsText(labelKey))}</span>${
    escapeHtml(value)}</div>`;
}

function checkHtml(check, position) {
  const step = asText(check?.step);
  const [expected, anomalous, instrument] = [check?.valore_atteso, check?.valore_anomalo, check?.strumento]
    .map((value) => localizeLooseText(asText(value)));
  const ids = quickCompareIds(position, step);
  // A reading such as "Contatto chiuso" is checked by eye, not measured.
  const compare = expectsMeasurement(check)
    ? `<div class="quick-compare"><input type="text" id="${escapeHtml(ids.input)}" class="input qc-input mono"`
      + ` placeholder="${escapeHtml(resultsText('measuredValue'))}" autocomplete="off"`
      + ` onchange="quickCompare(${position}, ${jsString(step)})">`
      + `<span id="${escapeHtml(ids.result)}" class="qc-result"></span></div>`
    : '';
  return `<li class="check-item"><input type="checkbox" id="${escapeHtml(`chk-${position}-${step}`)}">`
    + '<div class="check-body">'
    + `<label for="${escapeHtml(`chk-${position}-${step}`)}" class="check-action">${
      escapeHtml(localizeLooseText(asText(check?.azione)))}</label>`
    + (instrument ? `<div class="check-tool">🔧 ${escapeHtml(instrument)}</div>` : '')
    + (expected ? `<div class="check-expected">${escapeHtml(resultsText('expected') + expected)}</div>` : '')
    + (anomalous ? `<div class="check-anomalous">${escapeHtml(resultsText('anomalous') + anomalous)}</div>` : '')
    + compare
    + '</div></li>';
}

function sparePartHtml(part) {
  const code = asText(part?.codice);
  const lead = part?.lead_time_gg;
  const criticality = asText(part?.criticita);
  return '<li class="ricambio-item">'
    + `<strong>${escapeHtml(part?.descrizione)}</strong>`
    + (code ? ` <code class="ricambio-code mono" role="button" tabindex="0" title="${escapeHtml(resultsText('clickToCopy'))}"`
      + ` onclick="copyRicambioCode(${jsString(code)})">${escapeHtml(code)}</code>` : '')
    + (lead !== null && lead !== undefined && lead !== ''
      ? ` <span class="ricambio-lead">${escapeHtml(resultsText('leadTime', { days: lead }))}</span>` : '')
    + (criticality ? ` <span class="badge ${CRITICALITY_BADGES[criticality.toLowerCase()] ?? ''}">${
      escapeHtml(criticality.toUpperCase())}</span>` : '')
    + '</li>';
}

function body(hypothesis, position, extras) {
  const parts = [];
  const conditions = present(asArray(hypothesis.condizioni));
  if (conditions.length) parts.push(`<div class="ipotesi-conditions">💡 ${escapeHtml(conditions.join(' · '))}</div>`);
  const test = hypothesis._discriminatingTest;
  if (asText(test?.azione)) {
    parts.push(labelled('ipotesi-test', 'discriminatingTest', asText(test.azione)));
    if (asText(test.strumento)) parts.push(labelled('ipotesi-test-tool', 'instrument', asText(test.strumento)));
  }
  const exclusions = localized(asArray(hypothesis._strongExclusions));
  if (exclusions.length) parts.push(labelled('ipotesi-exclusions', 'excludedBy', exclusions.join(' · ')));
  const checks = asArray(hypothesis.verifica);
  if (checks.length) parts.push(`<ol class="check-list">${checks.map((c) => checkHtml(c, position)).join('')}</ol>`);
  if (asText(hypothesis.esclusione)) {
    parts.push(labelled('ipotesi-ruleout', 'quickRuleOut', localizeLooseText(asText(hypothesis.esclusione))));
  }
  if (hypothesis._hasTree) {
    parts.push(`<div class="tree-box"><div class="tree-box-title">${escapeHtml(resultsText('guidedPath'))}</div>`
      + `<div id="tree-nav-${position}" class="tree-nav"></div></div>`);
  }
  const spares = asArray(hypothesis._ricambi).filter((p) => asText(p?.descrizione));
  if (spares.length) {
    parts.push(`<div class="ricambi-box"><div class="ipotesi-label">${escapeHtml(resultsText('spareParts'))}</div>`
      + `<ul class="ricambi-list">${spares.map(sparePartHtml).join('')}</ul></div>`);
  }
  // Diagram, fault-map and reference-card buttons, already markup.
  if (extras) parts.push(`<div class="ipotesi-links btn-row">${extras}</div>`);
  parts.push(actions(hypothesis, position));
  return parts.join('');
}

function actions(hypothesis, position) {
  const excluded = hypothesis._state === 'esclusa';
  const confirm = `<button type="button" class="btn ${excluded ? 'btn-secondary' : 'btn-green'} btn-sm"`
    + ` onclick="selectCausa(${position})">${escapeHtml(resultsText(excluded ? 'confirmAnyway' : 'thisIsTheCause'))}</button>`;
  const exclude = `<button type="button" class="btn btn-danger btn-sm btn-icon" title="${
    escapeHtml(resultsText('exclude'))}" onclick="escludiIpotesi(${position})">✗</button>`;
  const report = typeof globalThis.openFeedback === 'function'
    ? `<button type="button" class="btn btn-ghost btn-sm" title="${escapeHtml(resultsText('reportTooltip'))}"`
      + ` onclick="openFeedback(${position})">${escapeHtml(resultsText('report'))}</button>`
    : '';
  return `<div class="ipotesi-actions btn-row">${confirm}${exclude}${report}</div>`;
}

// `extras`: the markup of the reference buttons that other screens offer
// for this hypothesis (may be empty).
export function hypothesisCardHtml(hypothesis, position, { open = false, extras = '' } = {}) {
  const classes = ['card', 'ipotesi-card'];
  if (open) classes.push('open');
  if (hypothesis._state === 'esclusa') classes.push('ipotesi-excluded');
  if (isCanonical(hypothesis)) classes.push('ipotesi-canonical');
  return `<div id="ip-${position}" class="${classes.join(' ')}">${header(hypothesis, position, open)}`
    + `<div id="ip-${position}-body" class="ipotesi-body">${body(hypothesis, position, extras)}</div></div>`;
}

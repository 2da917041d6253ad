// The one recommended first action above the list: the first hypothesis
// still standing and the check that best tells it apart.
import { escapeHtml } from '../../frame/escape.js';
import { t } from '../../frame/i18n.js';
import { resultsText, stateLine } from './texts.js';
import { asArray } from '../../knowledge/values.js';

// When every hypothesis is ruled out the first is still recommended: the
// technician needs somewhere to start.
export function pickFastLane(list) {
  const hypotheses = asArray(list);
  if (!hypotheses.length) return null;
  let position = hypotheses.findIndex((h) => h?._state !== 'esclusa');
  if (position < 0) position = 0;
  const hypothesis = hypotheses[position];
  const check = hypothesis._discriminatingTest ?? asArray(hypothesis.verifica)[0] ?? null;
  return { position, hypothesis, check };
}

export function renderFastLane(list) {
  const box = document.getElementById('s3-fastlane');
  if (!box) return;
  const pick = pickFastLane(list);
  if (!pick) {
    box.innerHTML = '';
    return;
  }
  const { position, hypothesis, check } = pick;
  const heading = (hypothesis._certainty === 'canonical' ? `${resultsText('canonical')} · ` : '') + t('first_action');
  const action = String(check?.azione ?? '').trim() || t('open_first_hyp');
  box.innerHTML = '<div class="card card-emphasis fastlane-card">'
    + `<div class="fastlane-heading">${escapeHtml(heading)}</div>`
    + `<div class="fastlane-cause">${escapeHtml(hypothesis.causa)}</div>`
    + (hypothesis._state ? `<div class="fastlane-state">${escapeHtml(stateLine(hypothesis._state))}</div>` : '')
    + `<p class="fastlane-action">${escapeHtml(action)}</p>`
    + '<div class="btn-row">'
    + `<button type="button" class="btn btn-primary btn-sm" onclick="selectCausa(${position})">${escapeHtml(t('use_hypothesis'))}</button>`
    + `<button type="button" class="btn btn-secondary btn-sm" onclick="openIpotesi(${position})">${escapeHtml(t('open_details'))}</button>`
    + '</div></div>';
}

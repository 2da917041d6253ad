// The markup of the fault-map dialog: the fault itself, and the box in
// which its troubleshooting tree is walked one node at a time.
import { escapeHtml } from '../../frame/escape.js';
import { t } from '../../frame/i18n.js';
import { DOMAIN_DATASETS } from '../../knowledge/files.js';
import { asArray } from '../../knowledge/values.js';
import { DATASET_LABELS_EN, referenceText } from '../reference-texts.js';

const text = (value) => escapeHtml(value == null ? '' : String(value));
// Values travel as JavaScript string literals inside the attribute.
export const jsString = (value) => escapeHtml(JSON.stringify(String(value ?? '')));

export function datasetLabel(datasetId, lang) {
  if (lang !== 'it' && DATASET_LABELS_EN[datasetId]) return DATASET_LABELS_EN[datasetId];
  return DOMAIN_DATASETS.find((dataset) => dataset.id === datasetId)?.label || datasetId;
}

function mappingChips(mapping) {
  const entries = mapping && typeof mapping === 'object' && !Array.isArray(mapping) ? Object.entries(mapping) : [];
  if (!entries.length) return '';
  return `<div class="faultmap-chips">${entries.map(([maker, row]) => `<span class="chip faultmap-chip">${
    text(maker)}: ${text(row?.code)} — ${text(row?.name)}</span>`).join('')}</div>`;
}

export const WALK_BOX_ID = 'faultmap-walk';

export function faultMapHtml(fault, datasetId, lang, hasWalk) {
  const causes = asArray(fault.common_causes);
  return '<div class="dialog-head">'
    + `<h3 id="faultmap-title" class="dialog-title">${text(fault.standard_symptom)}</h3>`
    + `<button type="button" class="dialog-close" aria-label="${escapeHtml(referenceText('close', lang))}"`
    + ' onclick="closeFaultMapOverlay()">×</button></div>'
    + `<p class="dialog-sub faultmap-meta">${text(datasetLabel(datasetId, lang))} · ${text(fault.severity)}</p>`
    + (fault.description != null ? `<p class="faultmap-description">${text(fault.description)}</p>` : '')
    + (causes.length ? `<div class="faultmap-causes"><strong>${escapeHtml(referenceText('causeComuni', lang))}</strong>`
      + `<ul>${causes.map((cause) => `<li>${text(cause)}</li>`).join('')}</ul></div>` : '')
    + mappingChips(fault.manufacturers_mapping)
    + (hasWalk ? `<div class="tree-box faultmap-walk-box"><div class="tree-box-title">${
      escapeHtml(referenceText('guidedWalk', lang))}</div><div id="${WALK_BOX_ID}" class="tree-nav" aria-live="polite"></div></div>` : '');
}

export function walkNodeHtml(view, lang) {
  const head = view.resolution
    ? `<span class="badge badge-green faultmap-solution">${escapeHtml(referenceText('soluzione', lang))}</span>` : '';
  const options = view.options.map((option) => `<button type="button" class="btn btn-secondary btn-sm tree-option"${
    option.enabled ? '' : ' disabled'} onclick="faultMapNavTo(${jsString(option.next)})">→ ${text(option.label)}</button>`)
    .join('');
  const back = view.canGoBack
    ? `<button type="button" class="btn btn-ghost btn-sm tree-back faultmap-back" onclick="faultMapNavBack()">← ${
      escapeHtml(t('previous_step', lang))}</button>` : '';
  return `${head}<p class="tree-text" data-node="${escapeHtml(view.id)}">${text(view.text)}</p>`
    + (options ? `<div class="tree-options">${options}</div>` : '') + back;
}

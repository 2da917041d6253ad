// Contextual fault maps: the domain datasets kept in memory, up to two of
// their faults proposed under a hypothesis, and the dialog in which one
// fault is read and its troubleshooting tree walked, with a way back.
import { escapeHtml } from '../frame/escape.js';
import { closeLayer, focusableIn, openLayer } from '../frame/keyboard.js';
import { languageState } from '../base/language.js';
import { DOMAIN_DATASETS } from '../knowledge/files.js';
import { asTrimmedText } from '../knowledge/values.js';
import { fetchVocabolario } from '../knowledge/vocabolario.js';
import { matchFaultMaps } from './maps/map-matching.js';
import {
  faultMapHtml, jsString, walkNodeHtml, WALK_BOX_ID,
} from './maps/map-view.js';
import {
  startWalk, walkBack, walkForward, walkView,
} from './maps/map-walk.js';
import { referenceText } from './reference-texts.js';
import { referenceState } from './state.js';

export const FAULTMAP_OVERLAY_ID = 'faultmap-overlay';
const FAULTMAP_CONTENT_ID = 'faultmap-content';

// Each dataset in order; one that cannot be read, or is not a list, is left
// out and the others still load. An open map is redrawn in the new language.
export async function loadFaultMaps() {
  const store = {};
  for (const dataset of DOMAIN_DATASETS) {
    let data = null;
    try {
      data = await fetchVocabolario(dataset.path);
    } catch (err) {
      console.warn(`Fault maps: ${dataset.path} could not be read`, err);
      continue;
    }
    if (Array.isArray(data)) store[dataset.id] = data;
    else console.warn(`Fault maps: ${dataset.path} is missing or is not a list`);
  }
  referenceState.faultMapCache = store;
  redrawOpenFaultMap();
}

export function clearFaultMaps() {
  referenceState.faultMapCache = {};
}

export function findRelevantFaultMaps(hypothesis) {
  return matchFaultMaps(referenceState.faultMapCache, hypothesis);
}

export function renderFaultMapButtons(hypothesis) {
  return findRelevantFaultMaps(hypothesis).map(({ fault, datasetId }) => `<button type="button"`
    + ` class="btn btn-secondary btn-sm faultmap-btn" data-faultmap="${escapeHtml(fault.fault_id)}"`
    + ` title="${escapeHtml(referenceText('mapButtonTitle'))}"`
    + ` onclick="openFaultMapOverlay(${jsString(datasetId)}, ${jsString(fault.fault_id)})">`
    + `🗒 ${escapeHtml(fault.standard_symptom ?? '')}</button>`).join('');
}

const overlay = () => document.getElementById(FAULTMAP_OVERLAY_ID);

function findFault(datasetId, faultId) {
  const list = referenceState.faultMapCache[datasetId];
  if (!Array.isArray(list)) return null;
  return list.find((fault) => fault && asTrimmedText(fault.fault_id) === String(faultId ?? '')) ?? null;
}

function drawFault(fault, datasetId, walk) {
  const content = document.getElementById(FAULTMAP_CONTENT_ID);
  if (!content) return false;
  content.innerHTML = faultMapHtml(fault, datasetId, languageState.currentLang, Boolean(walk));
  return true;
}

// Draws node `id` of the open walk as its current node; an id the tree does
// not have draws nothing.
export function renderFaultMapTreeNode(id) {
  const walk = referenceState.faultMapWalk;
  if (!walk?.nodes.has(String(id))) return;
  walk.current = String(id);
  const box = document.getElementById(WALK_BOX_ID);
  const view = walkView(walk);
  if (box && view) box.innerHTML = walkNodeHtml(view, languageState.currentLang);
}

export function openFaultMapOverlay(datasetId, faultId) {
  const fault = findFault(datasetId, faultId);
  const layer = overlay();
  if (!fault || !layer) return;
  const walk = startWalk(fault.troubleshooting_tree);
  if (!drawFault(fault, datasetId, walk)) return;
  referenceState.openFaultMap = { datasetId, faultId: String(faultId) };
  referenceState.faultMapWalk = walk;
  if (walk) renderFaultMapTreeNode(walk.current);
  layer.classList.add('show');
  openLayer(layer, closeFaultMapOverlay);
}

export function closeFaultMapOverlay() {
  const layer = overlay();
  if (!layer) return;
  layer.classList.remove('show');
  closeLayer(layer);
}

// After a step the pressed button is gone: the focus goes to the first
// control of the new node, so the walk goes on from the keyboard.
function focusWalk() {
  const box = document.getElementById(WALK_BOX_ID);
  if (box) focusableIn(box)[0]?.focus();
}

export function faultMapNavTo(id) {
  const walk = referenceState.faultMapWalk;
  if (!walkForward(walk, id)) return;
  renderFaultMapTreeNode(walk.current);
  focusWalk();
}

export function faultMapNavBack() {
  const walk = referenceState.faultMapWalk;
  if (!walkBack(walk)) return;
  renderFaultMapTreeNode(walk.current);
  focusWalk();
}

// A language change reloads the store while the dialog may be on show: the
// same fault is drawn from the new language, on the same node of its walk.
function redrawOpenFaultMap() {
  if (typeof document === 'undefined') return;
  const open = referenceState.openFaultMap;
  const layer = overlay();
  if (!layer?.classList.contains('show') || !open) return;
  const fault = findFault(open.datasetId, open.faultId);
  if (!fault) {
    closeFaultMapOverlay();
    return;
  }
  const old = referenceState.faultMapWalk;
  const fresh = startWalk(fault.troubleshooting_tree);
  if (!drawFault(fault, open.datasetId, fresh) || !fresh) return;
  const known = (id) => fresh.nodes.has(id);
  if (old && known(old.current)) {
    fresh.current = old.current;
    fresh.history = old.history.filter(known);
  }
  referenceState.faultMapWalk = fresh;
  renderFaultMapTreeNode(fresh.current);
}

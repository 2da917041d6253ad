// The guided path inside a hypothesis card: a domain fault's troubleshooting
// tree walked one question at a time, with a way back. One walk per card,
// keyed by the card's position in the list on show.
import { escapeHtml } from '../../frame/escape.js';
import { t } from '../../frame/i18n.js';
import { resultsState } from './state.js';
import { resultsText } from './texts.js';
import { asArray } from '../../knowledge/values.js';

const nodeId = (node) => (node?.node_id == null ? '' : String(node.node_id));

// → a walk standing on the tree's first node, or null for an empty tree.
export function createTreeNav(tree) {
  const nodes = new Map();
  for (const node of asArray(tree)) {
    if (node && typeof node === 'object' && !nodes.has(nodeId(node))) nodes.set(nodeId(node), node);
  }
  const first = asArray(tree).find((node) => node && typeof node === 'object');
  if (!first) return null;
  return { tree: asArray(tree), nodes, current: nodeId(first), history: [] };
}

// Going forward to a node the tree does not have would strand the walk, so
// it changes nothing (its button is disabled anyway).
export function treeNavForward(nav, targetId) {
  const target = String(targetId ?? '');
  if (!nav?.nodes.has(target)) return false;
  nav.history.push(nav.current);
  nav.current = target;
  return true;
}

export function treeNavBackward(nav) {
  if (!nav?.history.length) return false;
  nav.current = nav.history.pop();
  return true;
}

const NODE_KINDS = { RESOLUTION: 'resolution', WARNING: 'warning' };

// What the current node shows: a resolution ends the path, so it offers no
// way forward even when the file lists options for it.
export function treeNodeView(nav) {
  const node = nav?.nodes.get(nav.current);
  if (!node) return null;
  const kind = NODE_KINDS[String(node.type ?? '').toUpperCase()] ?? 'check';
  const options = kind === 'resolution' ? [] : asArray(node.options).map((option) => ({
    label: option?.label == null ? '' : String(option.label),
    next: option?.next_node_id == null ? '' : String(option.next_node_id),
    enabled: nav.nodes.has(String(option?.next_node_id ?? '')),
  }));
  return {
    id: nav.current, kind, text: node.text == null ? '' : String(node.text), options, canGoBack: nav.history.length > 0,
  };
}

const KIND_LINES = {
  resolution: { key: 'nodeResolution', css: 'tree-kind-resolution' },
  warning: { key: 'nodeWarning', css: 'tree-kind-warning' },
  check: { key: 'nodeCheck', css: 'tree-kind-check' },
};

// Node ids travel as JavaScript string literals inside the attribute.
const jsString = (value) => escapeHtml(JSON.stringify(String(value)));

export function treeNodeHtml(view, position) {
  const line = KIND_LINES[view.kind];
  const options = view.options.map((option) => `<button type="button" class="btn btn-secondary btn-sm tree-option"${
    option.enabled ? '' : ' disabled'} onclick="navigateTree(${position}, ${jsString(option.next)})">→ ${
    escapeHtml(option.label)}</button>`).join('');
  const back = view.canGoBack
    ? `<button type="button" class="btn btn-ghost btn-sm tree-back" onclick="treeNavBack(${position})">← ${
      escapeHtml(t('previous_step'))}</button>`
    : '';
  return `<div class="tree-kind ${line.css}">${escapeHtml(resultsText(line.key))}</div>`
    + `<p class="tree-text">${escapeHtml(view.text)}</p>`
    + (options ? `<div class="tree-options">${options}</div>` : '')
    + back;
}

function drawTreeNav(position) {
  const box = document.getElementById(`tree-nav-${position}`);
  const view = treeNodeView(resultsState.treeNavStates[position]);
  if (box && view) box.innerHTML = treeNodeHtml(view, position);
}

export function initTreeNav(position, tree) {
  const nav = createTreeNav(tree);
  if (!nav) return;
  resultsState.treeNavStates[position] = nav;
  drawTreeNav(position);
}

// A node the tree does not have shows nothing and changes nothing.
export function renderTreeNode(position, targetId) {
  const nav = resultsState.treeNavStates[position];
  const target = String(targetId ?? '');
  if (!nav?.nodes.has(target)) return;
  nav.current = target;
  drawTreeNav(position);
}

export function navigateTree(position, targetId) {
  if (treeNavForward(resultsState.treeNavStates[position], targetId)) drawTreeNav(position);
}

export function treeNavBack(position) {
  if (treeNavBackward(resultsState.treeNavStates[position])) drawTreeNav(position);
}

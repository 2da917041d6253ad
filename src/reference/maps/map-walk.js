// The walk through a fault's troubleshooting tree: the node on show and the
// nodes visited before it, most recent last, so every step can be undone.
import { asArray } from '../../knowledge/values.js';

const nodeId = (node) => (node?.node_id == null ? '' : String(node.node_id));
const isNode = (node) => node !== null && typeof node === 'object';

// → a walk standing on the tree's first node, or null when it has none.
export function startWalk(tree) {
  const list = asArray(tree);
  if (!isNode(list[0])) return null;
  const nodes = new Map();
  for (const node of list) {
    if (isNode(node) && !nodes.has(nodeId(node))) nodes.set(nodeId(node), node);
  }
  return { nodes, current: nodeId(list[0]), history: [] };
}

// A node the tree does not have changes nothing (its button is disabled).
export function walkForward(walk, targetId) {
  const target = String(targetId ?? '');
  if (!walk?.nodes.has(target)) return false;
  walk.history.push(walk.current);
  walk.current = target;
  return true;
}

export function walkBack(walk) {
  if (!walk?.history.length) return false;
  walk.current = walk.history.pop();
  return true;
}

// What the current node shows. A resolution ends the walk, so it offers no
// way on even when the file gives it options; a warning reads like an action.
export function walkView(walk) {
  const node = walk?.nodes.get(walk.current);
  if (!node) return null;
  const resolution = String(node.type ?? '').toUpperCase() === 'RESOLUTION';
  const options = resolution ? [] : asArray(node.options).filter(isNode).map((option) => ({
    label: option.label == null ? '' : String(option.label),
    next: option.next_node_id == null ? '' : String(option.next_node_id),
    enabled: walk.nodes.has(String(option.next_node_id ?? '')),
  }));
  return {
    id: walk.current,
    resolution,
    text: node.text == null ? '' : String(node.text),
    options,
    canGoBack: walk.history.length > 0,
  };
}

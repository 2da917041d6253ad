// Walking a troubleshooting tree inside a hypothesis card.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  createTreeNav, treeNavBackward, treeNavForward, treeNodeHtml, treeNodeView,
} from '../../src/engine/results/tree-nav.js';

// Stored out of branch order on purpose: the walk follows the options.
const TREE = [
  { node_id: 'A', type: 'ACTION', text: 'Gas presente?', options: [{ label: 'Sì', next_node_id: 'B' }, { label: 'No', next_node_id: 'R1' }] },
  { node_id: 'R1', type: 'RESOLUTION', text: 'Apri il rubinetto', options: [{ label: 'Ancora?', next_node_id: 'A' }] },
  { node_id: 'B', type: 'WARNING', text: 'Attenzione <fiamma>', options: [{ label: 'Scintilla', next_node_id: 'R2' }, { label: 'Manca', next_node_id: 'ZZ' }] },
  { node_id: 'R2', type: 'RESOLUTION', text: 'Sostituisci la candeletta' },
];

describe('guided path', () => {
  test('an empty or missing tree gives no walk', () => {
    for (const tree of [[], null, undefined, [null]]) assert.equal(createTreeNav(tree), null);
  });

  test('starts on the first stored node with no way back', () => {
    const view = treeNodeView(createTreeNav(TREE));
    assert.equal(view.id, 'A');
    assert.equal(view.kind, 'check');
    assert.equal(view.canGoBack, false);
    assert.deepEqual(view.options.map((o) => [o.label, o.enabled]), [['Sì', true], ['No', true]]);
  });

  test('two steps forward, two back: first node again, back button gone', () => {
    const nav = createTreeNav(TREE);
    assert.ok(treeNavForward(nav, 'B'));
    assert.ok(treeNavForward(nav, 'R2'));
    assert.deepEqual(nav.history, ['A', 'B']);
    assert.equal(treeNodeView(nav).canGoBack, true);
    assert.ok(treeNavBackward(nav));
    assert.ok(treeNavBackward(nav));
    assert.equal(nav.current, 'A');
    assert.equal(treeNodeView(nav).canGoBack, false);
    assert.equal(treeNavBackward(nav), false, 'nothing left to go back to');
    assert.equal(nav.current, 'A');
  });

  test('an option pointing at a missing node is disabled and leads nowhere', () => {
    const nav = createTreeNav(TREE);
    treeNavForward(nav, 'B');
    const view = treeNodeView(nav);
    assert.equal(view.kind, 'warning');
    assert.deepEqual(view.options.map((o) => [o.next, o.enabled]), [['R2', true], ['ZZ', false]]);
    assert.equal(treeNavForward(nav, 'ZZ'), false);
    assert.equal(nav.current, 'B');
    assert.deepEqual(nav.history, ['A']);
  });

  test('a resolution offers no options even when the file lists some', () => {
    const nav = createTreeNav(TREE);
    treeNavForward(nav, 'R1');
    const view = treeNodeView(nav);
    assert.equal(view.kind, 'resolution');
    assert.deepEqual(view.options, []);
    const html = treeNodeHtml(view, 4);
    assert.doesNotMatch(html, /navigateTree/);
    assert.match(html, /treeNavBack\(4\)/);
    assert.match(html, /RISOLUZIONE/);
  });

  test('node texts and ids are escaped in the markup', () => {
    const nav = createTreeNav([
      { node_id: 'A', type: 'ACTION', text: '<img src=x onerror=alert(1)>', options: [{ label: '<b>x</b>', next_node_id: 'q"); alert(1); ("' }] },
      { node_id: 'q"); alert(1); ("', type: 'RESOLUTION', text: 'ok' },
    ]);
    const html = treeNodeHtml(treeNodeView(nav), 0);
    assert.doesNotMatch(html, /<img|<b>/);
    assert.match(html, /navigateTree\(0, &quot;q\\&quot;\); alert\(1\); \(\\&quot;&quot;\)/);
  });
});

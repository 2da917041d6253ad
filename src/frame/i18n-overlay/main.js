// The translation overlay: a script of its own, loaded deferred in the
// page's head, that rewords common interface words and attributes in the
// current language whatever wrote them. It shares nothing with the main
// bundle; the two meet only in the document.
import { buildOverlayDictionary, resolveOverlayLang, translateOverlayText } from './dictionary.js';

// A language's lookup is built when a run first needs it: the page starts
// in one language, and the other may never be chosen.
const dictionaries = {};

function dictionaryOf(lang) {
  dictionaries[lang] ??= buildOverlayDictionary(lang);
  return dictionaries[lang];
}

// Code and inert markup are never reworded. Elements carrying `data-t` get
// their text from the page's keyed strings on every pass; rewording them
// here would only start a tug of war over capitals ("Intervention history"
// against "Intervention History").
const SKIPPED_ELEMENTS = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE']);
const TRANSLATED_ATTRIBUTES = ['placeholder', 'title', 'aria-label', 'alt', 'value'];
const ATTRIBUTE_SELECTOR = TRANSLATED_ATTRIBUTES.map((name) => `[${name}]`).join(',');
// A `value` is shown as text only on these inputs; anywhere else it is the
// field's content or a form value.
const LABELLED_INPUT_TYPES = new Set(['button', 'submit', 'reset']);
const NON_BLANK = /\S/;

// `lang`: the language of the last run over the whole page; `pending`: the
// nodes that brought text since the last run; `reworded`: the elements whose
// worded attributes were set since.
const overlay = {
  running: false, scheduled: false, observer: null, lang: null, pending: new Set(), reworded: new Set(),
};

function readStored(key) {
  return localStorage.getItem(key);
}

// Text the user typed or imported sits under translate="no" and is shown as
// written ("camera" in a customer's site is not the camera).
const UNTRANSLATED = '[translate="no"]';

// Elements whose text the walk leaves alone, with everything below them.
function rejectsText(el) {
  return SKIPPED_ELEMENTS.has(el.nodeName) || el.hasAttribute('data-t') || el.getAttribute('translate') === 'no';
}

// A plain recursive walk: a tree walker with a filter calls back into
// script for every node, which at start-up costs several times the walk.
function translateTexts(root, dictionary) {
  for (let node = root.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === Node.TEXT_NODE) {
      const next = translateOverlayText(node.data, dictionary);
      if (next !== null) node.data = next;
    } else if (node.nodeType === Node.ELEMENT_NODE && !rejectsText(node)) {
      translateTexts(node, dictionary);
    }
  }
}

function translatesAttribute(el, name) {
  if (SKIPPED_ELEMENTS.has(el.nodeName) || el.closest(UNTRANSLATED)) return false;
  if (name === 'value') return el.nodeName === 'INPUT' && LABELLED_INPUT_TYPES.has(el.type);
  if (name === 'placeholder') return !el.hasAttribute('data-t-placeholder');
  return true;
}

function translateAttributes(elements, dictionary) {
  for (const el of elements) {
    for (const name of TRANSLATED_ATTRIBUTES) {
      const value = el.getAttribute(name);
      if (value === null) continue;
      // Most values have no translation; the ancestry check comes second.
      const next = translateOverlayText(value, dictionary);
      if (next !== null && translatesAttribute(el, name)) el.setAttribute(name, next);
    }
  }
}

// Where the walk from the body never takes a text.
const TEXT_OUT_OF_REACH = `${[...SKIPPED_ELEMENTS].join(',')},[data-t],${UNTRANSLATED}`;

const withWordedAttributes = (root) => {
  const elements = [...root.querySelectorAll(ATTRIBUTE_SELECTOR)];
  if (root.matches(ATTRIBUTE_SELECTOR)) elements.push(root);
  return elements;
};

// A node that brought text, on its own: what the run over the whole page
// would have done with it and below it.
function translateNode(node, dictionary) {
  if (!node.isConnected) return;
  if (node.nodeType === Node.TEXT_NODE) {
    if (!node.parentElement || node.parentElement.closest(TEXT_OUT_OF_REACH)) return;
    const next = translateOverlayText(node.data, dictionary);
    if (next !== null) node.data = next;
    return;
  }
  if (!node.closest(TEXT_OUT_OF_REACH)) translateTexts(node, dictionary);
  translateAttributes(withWordedAttributes(node), dictionary);
}

// A node below another that brought text is covered by that one's walk.
function hasPendingAncestor(node) {
  for (let up = node.parentNode; up; up = up.parentNode) {
    if (overlay.pending.has(up)) return true;
  }
  return false;
}

// The whole page at the start and whenever the language has changed since
// the last run; otherwise only what was added or rewritten since, so that
// a busy screen does not cost a walk over every screen at every frame.
function run() {
  overlay.running = true;
  try {
    const root = document.documentElement;
    const lang = resolveOverlayLang(readStored, root.lang);
    if (root.lang !== lang) root.lang = lang;
    const { body } = document;
    if (!body) return;
    const dictionary = dictionaryOf(lang);
    if (lang !== overlay.lang) {
      translateTexts(body, dictionary);
      translateAttributes(body.querySelectorAll(ATTRIBUTE_SELECTOR), dictionary);
      overlay.lang = lang;
    } else {
      for (const node of overlay.pending) {
        if (!hasPendingAncestor(node)) translateNode(node, dictionary);
      }
      translateAttributes([...overlay.reworded].filter((el) => el.isConnected), dictionary);
    }
  } finally {
    overlay.pending.clear();
    overlay.reworded.clear();
    // Its own rewording needs no further run.
    overlay.observer?.takeRecords();
    overlay.running = false;
  }
}

function scheduleRun() {
  if (overlay.running || overlay.scheduled) return;
  overlay.scheduled = true;
  requestAnimationFrame(() => {
    overlay.scheduled = false;
    run();
  });
}

// Keeps the nodes of a change that bring text (or a worded attribute);
// true when there is one.
function collectText(record) {
  if (record.type === 'attributes') {
    overlay.reworded.add(record.target);
    return true;
  }
  if (record.type === 'characterData') {
    if (!NON_BLANK.test(record.target.data)) return false;
    overlay.pending.add(record.target);
    return true;
  }
  let brought = false;
  for (const node of record.addedNodes) {
    if (node.nodeType === Node.ELEMENT_NODE || (node.nodeType === Node.TEXT_NODE && NON_BLANK.test(node.data))) {
      overlay.pending.add(node);
      brought = true;
    }
  }
  return brought;
}

function start() {
  run();
  overlay.observer = new MutationObserver((records) => {
    let brought = false;
    for (const record of records) brought = collectText(record) || brought;
    if (brought) scheduleRun();
  });
  overlay.observer.observe(document.body, {
    childList: true, characterData: true, subtree: true, attributes: true, attributeFilter: TRANSLATED_ATTRIBUTES,
  });
}

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', start, { once: true });
} else {
  start();
}

// Translation of everything the page shows: keyed elements, placeholders,
// tooltips, accessible names and every visible text node, in the current
// language. A pass visits the
// whole body, so passes are coalesced to one per display frame and write
// only what actually changes.
import { localizeLooseText, t } from './i18n.js';
import { languageState } from '../base/language.js';
import { translationState } from './state.js';

// Script and style text is code, and a multi-line field's text is what the
// technician typed.
const UNTRANSLATED_PARENTS = new Set(['SCRIPT', 'STYLE', 'TEXTAREA']);
const NON_BLANK = /\S/;

// The text `current` should become, or null when it is right as it is.
// While the target still shows what a pass wrote, the text that pass
// started from is translated again; a text written by anyone else is taken
// as the new original.
function retranslate(memory, target, current) {
  const seen = memory.get(target);
  const fromPass = seen !== undefined && seen.shown === current;
  const source = fromPass ? seen.source : current;
  const next = localizeLooseText(source);
  if (next === current) {
    if (seen !== undefined && !fromPass) memory.delete(target);
    return null;
  }
  memory.set(target, { source, shown: next });
  return next;
}

// A keyed element normally holds one text node: rewriting that node in
// place is much cheaper than replacing the element's children.
function setElementText(el, text) {
  const only = el.firstChild;
  if (only !== null && only === el.lastChild && only.nodeType === Node.TEXT_NODE) {
    if (only.data !== text) only.data = text;
  } else if (el.textContent !== text) {
    el.textContent = text;
  }
}

function translateKeyedElements(body) {
  for (const el of body.querySelectorAll('[data-t]')) setElementText(el, t(el.dataset.t) + (el.dataset.tSuffix ?? ''));
  for (const el of body.querySelectorAll('[data-t-placeholder]')) {
    const text = t(el.dataset.tPlaceholder);
    if (el.getAttribute('placeholder') !== text) el.setAttribute('placeholder', text);
  }
}

// Placeholders, tooltips, accessible names and image descriptions read like
// the text around them; an element the technician's text sits in keeps its
// attributes.
const TRANSLATED_ATTRIBUTES = ['placeholder', 'title', 'aria-label', 'alt'];

function translateAttributes(body) {
  for (const name of TRANSLATED_ATTRIBUTES) {
    const memory = translationState.shownAttributes[name];
    for (const el of body.querySelectorAll(`[${name}]`)) {
      if (el.closest('[translate="no"]')) continue;
      const next = retranslate(memory, el, el.getAttribute(name));
      if (next !== null) el.setAttribute(name, next);
    }
  }
}

// Text the user typed or imported sits under translate="no" and is shown as
// written. A plain walk down the children: a tree walker with a filter
// calls back into script for every element, which costs the engine more
// than the walk itself.
function translateTextNodes(parent) {
  for (let node = parent.firstChild; node; node = node.nextSibling) {
    if (node.nodeType === Node.ELEMENT_NODE) {
      if (node.getAttribute('translate') !== 'no') translateTextNodes(node);
      continue;
    }
    if (node.nodeType !== Node.TEXT_NODE) continue;
    const { data } = node;
    if (!NON_BLANK.test(data) || UNTRANSLATED_PARENTS.has(parent.nodeName)) continue;
    const next = retranslate(translationState.shownTexts, node, data);
    if (next !== null) node.data = next;
  }
}

export function applyTranslations() {
  if (translationState.running) return;
  translationState.running = true;
  try {
    const root = document.documentElement;
    if (root.lang !== languageState.currentLang) root.lang = languageState.currentLang;
    const { body } = document;
    if (!body) return;
    translateKeyedElements(body);
    translateAttributes(body);
    translateTextNodes(body);
  } finally {
    // The pass's own writes are already translated: dropping their records
    // keeps them from asking for another pass.
    translationState.observer?.takeRecords();
    translationState.running = false;
  }
}

export function queueTranslationPass() {
  if (translationState.frameRequest !== null) return;
  translationState.frameRequest = requestAnimationFrame(() => {
    translationState.frameRequest = null;
    applyTranslations();
  });
}

export function initTranslationObserver() {
  if (translationState.observer || !document.body) return;
  const observer = new MutationObserver(() => {
    if (!translationState.running) queueTranslationPass();
  });
  observer.observe(document.body, {
    childList: true, characterData: true, subtree: true, attributeFilter: TRANSLATED_ATTRIBUTES,
  });
  translationState.observer = observer;
}

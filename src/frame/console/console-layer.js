// The console layout of wide windows: at 960 px and wider the phone-style
// page gets a fixed sidebar built from the menu, line icons in place of
// emoji, a launcher-style home screen and denser controls (console.css,
// scoped to `body.desk-console`). Below that width it takes itself apart
// and leaves the page as it was; icons already drawn stay.
import { escapeHtml } from '../escape.js';
import { navTo, navToSection, setNavigationListener } from '../navigation.js';
import { translationState } from '../state.js';
import {
  firstCodePoint, hasIcon, HOME_BUTTON_ICONS, iconSvg, isDecorative, stripVariation,
} from './icons.js';

export const CONSOLE_MEDIA = '(min-width: 960px)';
export const CONSOLE_CLASS = 'desk-console';
export const SIDEBAR_ID = 'desk-sidebar';
export const OBSERVER_DELAY_MS = 200;
export const HOME_TAGLINE = 'Diagnosi guidata, prontuari tecnici e strumenti, anche offline. '
  + 'Parti da una diagnosi o salta alla sezione che ti serve.';

// The tiles the console adds to the home screen, in order. The assistant's
// label is a keyed string; the others are rows of the exact-text table.
const HOME_TILES = [
  { icon: 0x1f4d6, label: 'Vocabolario tecnico', open: () => navToSection('vocabolario') },
  { icon: 0x1f5c2, label: 'Fault map', open: () => navToSection('faultmap') },
  { icon: 0x1f4cb, label: 'Schemi tecnici', open: () => navToSection('schemi') },
  { icon: 0x1f4c4, label: 'Schede costruttore', open: () => navToSection('refcards') },
  { icon: 0x1f916, label: 'Assistente AI', key: 'ai_title', open: () => navTo('s10') },
];

const layer = {
  setUp: false,
  on: false,
  observer: null,
  timer: null,
};

const sidebar = () => document.getElementById(SIDEBAR_ID);

// ---- emoji → icons ------------------------------------------------------

// Each icon's markup is parsed once; the page shows some forty of them as
// soon as it starts, and copying a parsed icon costs a fraction of parsing it.
const parsedIcons = new Map();

function iconNodes(codePoint) {
  let parsed = parsedIcons.get(codePoint);
  if (!parsed) {
    parsed = document.createElement('template');
    parsed.innerHTML = iconSvg(codePoint);
    parsedIcons.set(codePoint, parsed);
  }
  return parsed.content.cloneNode(true);
}

// The emoji stays in the element's text, hidden, for whatever reads it.
function iconInto(el, codePoint) {
  const emoji = document.createElement('span');
  emoji.className = 'desk-emoji';
  emoji.hidden = true;
  emoji.textContent = el.textContent;
  el.replaceChildren(iconNodes(codePoint));
  el.append(emoji);
  el.setAttribute('data-desk-ic', '');
}

// A button's text node loses its emoji in place; what the translation pass
// remembers of it loses the same emoji, so that a language change still
// rewrites the rest of the label. The emoji stays in the label's text, in a
// hidden element after the icon, so the label's text reads as before.
function stripLeadingSymbol(value) {
  const text = String(value ?? '').trimStart();
  const first = firstCodePoint(text);
  if (first === undefined) return text;
  return text.slice(String.fromCodePoint(first).length).replace(/^\uFE0F/, '').trim();
}

function replaceButtonEmoji(el) {
  const node = el.firstChild;
  if (!node || node !== el.lastChild || node.nodeType !== Node.TEXT_NODE) return;
  const text = stripVariation(node.data);
  const codePoint = firstCodePoint(text);
  if (codePoint === undefined || !isDecorative(codePoint) || !hasIcon(codePoint)) return;
  const seen = translationState.shownTexts.get(node);
  const lead = node.data.trimStart().match(/^.\uFE0F?/u)[0];
  node.data = ` ${stripLeadingSymbol(text)}`;
  if (seen) translationState.shownTexts.set(node, { source: ` ${stripLeadingSymbol(seen.source)}`, shown: node.data });
  const icon = document.createElement('span');
  icon.className = 'desk-ic';
  icon.append(iconNodes(codePoint));
  const emoji = document.createElement('span');
  emoji.className = 'desk-emoji';
  emoji.hidden = true;
  emoji.textContent = lead;
  el.insertBefore(icon, node);
  el.insertBefore(emoji, node);
  el.setAttribute('data-desk-ic', '');
}

export function replaceEmoji(root = document.body) {
  if (!root) return;
  for (const el of root.querySelectorAll('.icon:not([data-desk-ic]), .search-icon:not([data-desk-ic])')) {
    const codePoint = firstCodePoint(stripVariation(el.textContent));
    if (codePoint !== undefined && hasIcon(codePoint)) iconInto(el, codePoint);
  }
  for (const el of root.querySelectorAll('.btn:not([data-desk-ic]), .intake-tab:not([data-desk-ic]), .desk-tile:not([data-desk-ic])')) {
    if (el.childElementCount === 0) replaceButtonEmoji(el);
  }
}

// ---- sidebar --------------------------------------------------------------

function actionOf(el) {
  return el.getAttribute('onclick') ?? '';
}

// Menu entries, labels and dividers the sidebar copies: the company entry
// goes with its label and the divider before that; the app switcher goes alone.
export function sidebarSources(menu) {
  const parts = [...menu.querySelectorAll('.nav-item, .nav-section, .nav-divider')];
  const skipped = new Set();
  parts.forEach((el, i) => {
    if (!el.classList.contains('nav-item')) return;
    const action = actionOf(el);
    if (action.includes('launcher.html')) skipped.add(el);
    if (!action.includes('azienda/')) return;
    skipped.add(el);
    const label = parts[i - 1];
    if (label?.classList.contains('nav-section')) {
      skipped.add(label);
      const divider = parts[i - 2];
      if (divider?.classList.contains('nav-divider')) skipped.add(divider);
    }
  });
  return parts.filter((el) => !skipped.has(el));
}

function sidebarEntries() {
  return [...(sidebar()?.querySelectorAll('.nav-item') ?? [])];
}

// Every entry whose action names the screen or section in quotes is
// marked; "'s1'" marks both Home and Settings.
export function markSidebar(target) {
  const needle = `'${target}'`;
  for (const entry of sidebarEntries()) entry.classList.toggle('desk-active', actionOf(entry).includes(needle));
}

function copyEntry(source) {
  const copy = source.cloneNode(true);
  const icon = copy.querySelector('.nav-icon');
  if (icon) {
    const codePoint = firstCodePoint(stripVariation(icon.textContent));
    if (codePoint !== undefined && hasIcon(codePoint)) iconInto(icon, codePoint);
  }
  if (copy.classList.contains('nav-item')) {
    // Runs after the entry's own action, which may have marked another.
    copy.addEventListener('click', () => {
      for (const entry of sidebarEntries()) entry.classList.remove('desk-active');
      copy.classList.add('desk-active');
    });
  }
  return copy;
}

function buildSidebar() {
  sidebar()?.remove();
  const menu = document.querySelector('.nav-drawer');
  if (!menu) return;
  const aside = document.createElement('aside');
  aside.id = SIDEBAR_ID;
  aside.setAttribute('aria-label', 'Menu');
  const brand = document.createElement('div');
  brand.className = 'desk-brand';
  const logo = document.querySelector('#s1 .home-logo');
  if (logo) brand.appendChild(logo.cloneNode(false));
  aside.appendChild(brand);
  for (const source of sidebarSources(menu)) aside.appendChild(copyEntry(source));
  document.body.prepend(aside);
  markSidebar('s1');
}

// ---- home screen -------------------------------------------------------------

function homeGrid() {
  return document.querySelector('#s1 .home-buttons');
}

function tileButton(tile) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'btn btn-secondary desk-tile';
  button.setAttribute('data-desk-ic', '');
  const key = tile.key ? ` data-t="${escapeHtml(tile.key)}"` : '';
  button.innerHTML = `<span class="desk-ic">${iconSvg(tile.icon)}</span>`
    + `<span class="desk-label"${key}>${escapeHtml(tile.label)}</span>`;
  button.addEventListener('click', tile.open);
  return button;
}

function prepareHomeButton(button) {
  const key = button.dataset.t;
  const codePoint = HOME_BUTTON_ICONS[key];
  if (!codePoint || button.hasAttribute('data-desk-prep')) return;
  let text = stripVariation(button.textContent);
  const first = firstCodePoint(text);
  if (first !== undefined && isDecorative(first)) text = stripLeadingSymbol(text);
  const suffix = button.getAttribute('data-t-suffix');
  const label = document.createElement('span');
  label.className = 'desk-label';
  label.dataset.t = key;
  if (suffix !== null) label.setAttribute('data-t-suffix', suffix);
  label.textContent = text;
  const icon = document.createElement('span');
  icon.className = 'desk-ic desk-prep';
  icon.append(iconNodes(codePoint));
  button.replaceChildren(icon, label);
  button.removeAttribute('data-t');
  button.removeAttribute('data-t-suffix');
  button.setAttribute('data-desk-prep', key);
}

function prepareHome() {
  const grid = homeGrid();
  if (!grid) return;
  if (!document.querySelector('#s1 .desk-tagline')) {
    const tagline = document.createElement('p');
    tagline.className = 'desk-tagline';
    tagline.textContent = HOME_TAGLINE;
    const hero = document.querySelector('#s1 .home-hero');
    if (hero) hero.after(tagline);
    else grid.before(tagline);
  }
  if (!grid.hasAttribute('data-desk-tiles')) {
    grid.append(...HOME_TILES.map(tileButton));
    grid.setAttribute('data-desk-tiles', '');
  }
  for (const button of document.querySelectorAll('#s1 button[data-t]')) prepareHomeButton(button);
}

function undoHome() {
  document.querySelector('#s1 .desk-tagline')?.remove();
  const grid = homeGrid();
  if (grid) {
    for (const tile of grid.querySelectorAll('.desk-tile')) tile.remove();
    grid.removeAttribute('data-desk-tiles');
  }
  for (const button of document.querySelectorAll('#s1 [data-desk-prep]')) {
    const label = button.querySelector('.desk-label');
    button.dataset.t = button.getAttribute('data-desk-prep');
    const suffix = label?.getAttribute('data-t-suffix');
    if (suffix !== null && suffix !== undefined) button.setAttribute('data-t-suffix', suffix);
    button.textContent = label?.textContent ?? '';
    button.removeAttribute('data-desk-prep');
  }
}

// ---- observer ------------------------------------------------------------------

function refreshAfterChanges() {
  layer.timer = null;
  if (!layer.on) return;
  replaceEmoji(document.body);
  prepareHome();
}

function startObserver() {
  if (layer.observer) return;
  layer.observer = new MutationObserver(() => {
    clearTimeout(layer.timer);
    layer.timer = setTimeout(refreshAfterChanges, OBSERVER_DELAY_MS);
  });
  layer.observer.observe(document.body, { childList: true, subtree: true });
}

function stopObserver() {
  layer.observer?.disconnect();
  layer.observer = null;
  clearTimeout(layer.timer);
  layer.timer = null;
}

// ---- switching -------------------------------------------------------------------

export function applyConsoleLayer(on) {
  layer.on = on;
  if (on) {
    document.body.classList.add(CONSOLE_CLASS);
    buildSidebar();
    setNavigationListener(markSidebar);
    prepareHome();
    replaceEmoji(document.body);
    startObserver();
    return;
  }
  stopObserver();
  setNavigationListener(null);
  sidebar()?.remove();
  undoHome();
  document.body.classList.remove(CONSOLE_CLASS);
}

export function isConsoleOn() {
  return layer.on;
}

// Once per page, when the document is there.
export function initConsoleLayer() {
  if (layer.setUp || typeof window.matchMedia !== 'function') return;
  layer.setUp = true;
  const media = window.matchMedia(CONSOLE_MEDIA);
  applyConsoleLayer(media.matches);
  media.addEventListener('change', (event) => applyConsoleLayer(event.matches));
}


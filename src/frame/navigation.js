// Screen changes. Every change goes through navigateTo so that the target
// screen is refreshed and translated the same way whatever started it.
// What a screen does when it is shown belongs to the subsystem that draws
// it: each registers that here from its own wiring, so the frame knows no
// screen's content.
import { closeNavDrawer } from './drawer.js';
import { queueTranslationPass } from './translation-pass.js';

export const SECTION_OPEN_DELAY_MS = 150;

// Told of every screen or section change before it happens (the console
// layout marks its sidebar entries by it); at most one.
let navigationListener = null;

export function setNavigationListener(listener) {
  navigationListener = typeof listener === 'function' ? listener : null;
}

// Run on every screen change, with the screen shown, before that screen's
// own refresh (a subsystem frees what only its screens keep on show).
const anyScreenHooks = [];
// Run when their screen is shown, in the order they were registered.
const screenHooks = new Map();
// The screen whose sections menu entries open directly, and how it opens one.
let sectionScreen = null;
// A section asked for before that screen's code had joined the page.
let pendingSection = null;
// The screen last shown and how many of its hooks ran then; code that joins
// later runs only the hooks it added.
let lastShown = null;

export function onAnyScreenEnter(hook) {
  anyScreenHooks.push(hook);
}

export function onScreenEnter(screenId, hook) {
  if (!screenHooks.has(screenId)) screenHooks.set(screenId, []);
  screenHooks.get(screenId).push(hook);
}

export function registerSectionScreen(screenId, openSection) {
  sectionScreen = { screenId, openSection };
}

function showScreen(screenId) {
  const target = document.getElementById(screenId);
  if (!target?.classList.contains('screen')) {
    console.error('Unknown screen', screenId);
    return;
  }
  for (const screen of document.querySelectorAll('.screen')) {
    screen.classList.toggle('active', screen === target);
  }
  window.scrollTo(0, 0);
  for (const hook of anyScreenHooks) hook(screenId);
  const hooks = screenHooks.get(screenId) ?? [];
  lastShown = { screenId, hooksRun: hooks.length };
  for (const hook of hooks) hook();
  queueTranslationPass();
}

// For code that joins the page after start-up, once it has registered
// everything: a section asked for meanwhile is opened now; otherwise the
// hooks added since the screen on show was entered run. The home screen as
// the page opens was drawn by start-up, not by navigation.
export function refreshActiveScreen() {
  if (pendingSection !== null && sectionScreen) {
    const sectionId = pendingSection;
    pendingSection = null;
    navToSection(sectionId);
    return;
  }
  const active = document.querySelector('.screen.active');
  if (!active || lastShown?.screenId !== active.id) return;
  const added = (screenHooks.get(active.id) ?? []).slice(lastShown.hooksRun);
  lastShown.hooksRun += added.length;
  for (const hook of added) hook();
  if (added.length) queueTranslationPass();
}

export function navigateTo(screenId) {
  navigationListener?.(screenId);
  showScreen(screenId);
}

export function navTo(screenId) {
  closeNavDrawer();
  navigateTo(screenId);
}

export function navToSection(sectionId) {
  if (!sectionScreen) {
    closeNavDrawer();
    pendingSection = sectionId;
    return;
  }
  // Told of the section, not of the screen it lies on.
  navigationListener?.(sectionId);
  closeNavDrawer();
  showScreen(sectionScreen.screenId);
  const { openSection } = sectionScreen;
  // The delay lets the screen settle before the section scrolls into view.
  setTimeout(() => openSection(sectionId), SECTION_OPEN_DELAY_MS);
}

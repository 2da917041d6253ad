// Screen changes. Every change goes through navigateTo so that the target
// screen is refreshed and translated the same way whatever started it.
import { closeNavDrawer } from './drawer.js';
import { toast } from './toast.js';
import { queueTranslationPass } from './translation-pass.js';
import { loadIpotesi } from '../engine/results/ranking.js';
import { releasePhotoPreviews } from '../interventions/photos.js';
import { renderStorico, updateStats } from '../interventions/history.js';
import { renderToolExplorer } from '../interventions/tools.js';
import { buildIndex } from '../reference/browse-index.js';
import { renderLearnList } from '../reference/lessons.js';
import { referenceState } from '../reference/state.js';

export const SECTION_OPEN_DELAY_MS = 150;

// Told of every screen or section change before it happens (the console
// layout marks its sidebar entries by it); at most one.
let navigationListener = null;

export function setNavigationListener(listener) {
  navigationListener = typeof listener === 'function' ? listener : null;
}

// Screens whose photos stay on show; leaving for any other frees them.
const PHOTO_SCREENS = new Set(['s4', 's6']);

// The build a first visit started, so that a section shortcut waits for it.
let browseIndexBuild = Promise.resolve();

async function buildBrowseIndex() {
  try {
    await buildIndex();
  } catch (err) {
    console.error('Build index failed', err);
    toast('Errore caricamento contenuti tecnici');
  }
}

function ensureBrowseIndex() {
  if (referenceState.indexData) return browseIndexBuild;
  browseIndexBuild = buildBrowseIndex();
  return browseIndexBuild;
}

const SCREEN_REFRESH = {
  s1: () => updateStats(),
  s3: () => loadIpotesi(),
  // Counters first: they follow the stored list whenever the history shows.
  s5: () => {
    updateStats();
    renderStorico();
  },
  s7: () => renderToolExplorer(),
  s8: () => ensureBrowseIndex(),
  s9: () => renderLearnList(),
};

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
  if (!PHOTO_SCREENS.has(screenId)) releasePhotoPreviews();
  SCREEN_REFRESH[screenId]?.();
  queueTranslationPass();
}

export function navigateTo(screenId) {
  navigationListener?.(screenId);
  showScreen(screenId);
}

export function navTo(screenId) {
  closeNavDrawer();
  navigateTo(screenId);
}

function findBrowseSection(sectionId) {
  return [...document.querySelectorAll('.idx-section')].find((el) => el.dataset.section === sectionId);
}

// A section counts as open when it carries the class `open`; its header
// is clicked rather than the class set so that the browse index's own
// toggle runs. The delay lets the screen settle; a first visit's build
// still under way is waited for.
function openBrowseSection(sectionId) {
  const section = findBrowseSection(sectionId);
  if (!section) return;
  if (!section.classList.contains('open')) section.querySelector('.idx-section-header')?.click();
  section.scrollIntoView({ behavior: 'smooth', block: 'start' });
}

export function navToSection(sectionId) {
  // Told of the section, not of the screen it lies on.
  navigationListener?.(sectionId);
  closeNavDrawer();
  showScreen('s8');
  setTimeout(() => browseIndexBuild.then(() => openBrowseSection(sectionId)), SECTION_OPEN_DELAY_MS);
}

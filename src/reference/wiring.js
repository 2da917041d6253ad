// What the reference screens do when they are shown: the browse index (s8)
// is built on its first visit and opens a section a menu entry asks for; the
// lessons list (s9) is drawn afresh.
import { onScreenEnter, registerSectionScreen } from '../frame/navigation.js';
import { toast } from '../frame/toast.js';
import { buildIndex } from './browse-index.js';
import { renderLearnList } from './lessons.js';
import { referenceState } from './state.js';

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

function findBrowseSection(sectionId) {
  return [...document.querySelectorAll('.idx-section')].find((el) => el.dataset.section === sectionId);
}

// A section counts as open when it carries the class `open`; its header
// is clicked rather than the class set so that the browse index's own
// toggle runs. A first visit's build still under way is waited for.
async function openBrowseSection(sectionId) {
  await browseIndexBuild;
  const section = findBrowseSection(sectionId);
  if (!section) return;
  if (!section.classList.contains('open')) section.querySelector('.idx-section-header')?.click();
  section.scrollIntoView({ behavior: 'smooth', block: 'start' });
}

export function wireReference() {
  onScreenEnter('s8', ensureBrowseIndex);
  onScreenEnter('s9', renderLearnList);
  registerSectionScreen('s8', openBrowseSection);
}

// Switching the language: everything read or drawn in the old language is
// dropped, reloaded and redrawn in the new one.
import { t } from '../frame/i18n.js';
import { findLang, LANG_STORAGE_KEY } from '../base/languages.js';
import { updateLangSelector } from '../frame/language-selector.js';
import { languageState } from '../base/language.js';
import { toast } from '../frame/toast.js';
import { applyTranslations } from '../frame/translation-pass.js';
import { loadIpotesi } from '../engine/results/ranking.js';
import { renderStorico, updateStats, viewIntervento } from '../interventions/history/history.js';
import { updateSharingStatusUI } from '../interventions/sharing.js';
import { interventionsState } from '../interventions/state.js';
import { renderToolExplorer } from '../interventions/tools/finder.js';
import { clearKnowledgeCache } from '../knowledge/catalogue.js';
import { loadCatalogoContext } from '../engine/intake/suggestions.js';
import { buildIndex, clearBrowseIndex } from '../reference/browse-index.js';
import { clearFaultMaps, loadFaultMaps } from '../reference/fault-maps.js';
import { clearLearnIndex, refreshLearnView } from '../reference/lessons.js';
import { clearRefCards, loadRefCards } from '../reference/ref-cards.js';

// Everything that holds data of one language.
const LANGUAGE_CACHES = [clearKnowledgeCache, clearRefCards, clearFaultMaps, clearBrowseIndex, clearLearnIndex];

// Reloaded at once, in this order: the fault maps and reference cards read
// through the catalogue's file cache.
const LANGUAGE_RELOADS = [
  ['knowledge-base catalogue', loadCatalogoContext],
  ['fault maps', loadFaultMaps],
  ['reference cards', loadRefCards],
];

async function rebuildBrowseIndex() {
  try {
    await buildIndex();
  } catch (err) {
    console.error('Build index failed', err);
    toast(t('error_retry'));
  }
}

function redrawViewedIntervento() {
  const id = interventionsState.viewingInterventoId;
  if (id !== null && id !== undefined) viewIntervento(id);
}

// What each screen redraws when it is on show during a language change.
const LOCALIZED_REDRAW = {
  s1: () => {
    updateStats();
    // The settings panel's sharing status is written in the current language.
    updateSharingStatusUI();
  },
  s3: () => loadIpotesi(),
  s5: () => renderStorico(),
  s6: () => redrawViewedIntervento(),
  s7: () => renderToolExplorer(),
  s8: () => rebuildBrowseIndex(),
  s9: () => refreshLearnView(),
};

// Redraws the visible screen, then translates the page. A redraw that
// finishes later (the browse index) is translated by the observer when it
// lands; its promise is returned for callers that need to wait for it.
export function refreshLocalizedViews() {
  const screen = document.querySelector('.screen.active');
  const redrawn = Promise.resolve(LOCALIZED_REDRAW[screen?.id]?.());
  applyTranslations();
  return redrawn;
}

// Without storage the choice lasts until the window closes; the caller
// says so.
const LANG_NOT_SAVED = 'Lingua cambiata solo per questa sessione: non è stato possibile salvarla.';

function storeLang(lang) {
  try {
    localStorage.setItem(LANG_STORAGE_KEY, lang);
    return true;
  } catch (err) {
    console.warn('Language choice not saved', err);
    return false;
  }
}

async function reloadLanguageData() {
  for (const [name, load] of LANGUAGE_RELOADS) {
    try {
      await load();
    } catch (err) {
      console.error(`Language reload failed: ${name}`, err);
    }
  }
}

export async function setLanguage(lang) {
  const chosen = findLang(lang);
  if (!chosen || chosen.code === languageState.currentLang) return;
  languageState.currentLang = chosen.code;
  const stored = storeLang(chosen.code);
  // Static texts change at once, before the reload gives the overlay (which
  // follows the stored choice) a frame in which to reword them first.
  applyTranslations();
  for (const clear of LANGUAGE_CACHES) clear();
  await reloadLanguageData();
  // A later choice made while this one was loading has taken over.
  if (languageState.currentLang !== chosen.code) return;
  updateLangSelector();
  refreshLocalizedViews();
  toast(stored ? chosen.label : LANG_NOT_SAVED);
}

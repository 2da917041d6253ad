// The page-wide names the first screen needs: the frame's operations and
// tables, the knowledge base's text rules and the home screen's own buttons,
// with every state variable.
// The names of the other screens come with their own script
// (app/later.js); until then each stands in for itself (app/later-load.js).
import { closeNavDrawer, openLauncher, toggleNavDrawer } from '../frame/drawer.js';
import { escapeHtml } from '../frame/escape.js';
import { EXACT_TEXT_TRANSLATIONS } from '../frame/exact-texts.js';
import { apriEsterno } from '../frame/external-link.js';
import {
  formatLocalizedDate, getCurrentLocale, getInitialLang, localizeLooseText, t,
} from '../frame/i18n.js';
import { createUuid, sanitizeTag } from '../frame/identifiers.js';
import { initLangSelector, toggleLangMenu, updateLangSelector } from '../frame/language-selector.js';
import { AVAILABLE_LANGS, LANG_STORAGE_KEY } from '../base/languages.js';
import { navigateTo, navTo, navToSection } from '../frame/navigation.js';
import { compactObject } from '../frame/records.js';
import { openSettingsPanel, openSettingsPanelSoon, toggleSettingsPanel } from '../frame/settings-panel.js';
import { getLangPath } from '../base/language.js';
import { TEXT_PATTERNS } from '../frame/text-patterns.js';
import { toast } from '../frame/toast.js';
import {
  applyTranslations, initTranslationObserver, queueTranslationPass,
} from '../frame/translation-pass.js';
import { UI_STRINGS } from '../frame/ui-strings.js';
import { desktopUpdateCheck, desktopVersionNewer } from '../frame/update-check.js';
import { resolveAppApiUrl, resolveAppAssetUrl } from '../base/urls.js';
import { KNOWLEDGE_CONSTANTS, KNOWLEDGE_FUNCTIONS } from '../knowledge/globals.js';
import { startNuovaDiagnosi } from '../engine/intake/form.js';
import { toggleAnonymousSharing } from '../interventions/sharing.js';
import { exposeState } from './page-state.js';

export const FIRST_FUNCTIONS = {
  // Frame
  navigateTo,
  navTo,
  navToSection,
  toggleNavDrawer,
  closeNavDrawer,
  openLauncher,
  toggleSettingsPanel,
  openSettingsPanel,
  openSettingsPanelSoon,
  toast,
  apriEsterno,
  resolveAppApiUrl,
  resolveAppAssetUrl,
  createUuid,
  compactObject,
  sanitizeTag,
  escapeHtml,
  desktopUpdateCheck,
  desktopVersionNewer,
  // Localisation
  getInitialLang,
  getLangPath,
  initLangSelector,
  updateLangSelector,
  toggleLangMenu,
  t,
  applyTranslations,
  queueTranslationPass,
  initTranslationObserver,
  localizeLooseText,
  getCurrentLocale,
  formatLocalizedDate,
  ...KNOWLEDGE_FUNCTIONS,
  // The home screen's buttons whose code start-up holds anyway; the backup
  // buttons wait for the later script.
  startNuovaDiagnosi,
  toggleAnonymousSharing,
};

// Tables other scripts read by name; never reassigned.
export const FIRST_CONSTANTS = {
  AVAILABLE_LANGS,
  LANG_STORAGE_KEY,
  UI_STRINGS,
  EXACT_TEXT_TRANSLATIONS,
  TEXT_PATTERNS,
  ...KNOWLEDGE_CONSTANTS,
};

export function exposeFirstGlobals(target = globalThis) {
  Object.assign(target, FIRST_FUNCTIONS, FIRST_CONSTANTS);
  exposeState(target);
}

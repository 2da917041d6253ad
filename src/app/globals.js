// Everything the page's inline handlers and other scripts reach by name.
// State variables are accessor properties over their subsystem's state
// record, so `window.currentIpotesi = x` and module code share one value.
import { closeNavDrawer, openLauncher, toggleNavDrawer } from '../frame/drawer.js';
import { escapeHtml } from '../frame/escape.js';
import { EXACT_TEXT_TRANSLATIONS } from '../frame/exact-texts.js';
import { apriEsterno } from '../frame/external-link.js';
import {
  formatLocalizedDate, getCurrentLocale, getInitialLang, localizeLooseText, t,
} from '../frame/i18n.js';
import { createUuid, sanitizeTag } from '../frame/identifiers.js';
import { refreshLocalizedViews, setLanguage } from './language-change.js';
import { initLangSelector, toggleLangMenu, updateLangSelector } from '../frame/language-selector.js';
import { AVAILABLE_LANGS, LANG_STORAGE_KEY } from '../base/languages.js';
import { navigateTo, navTo, navToSection } from '../frame/navigation.js';
import { compactObject } from '../frame/records.js';
import { openSettingsPanel, openSettingsPanelSoon, toggleSettingsPanel } from '../frame/settings-panel.js';
import { getLangPath, languageState } from '../base/language.js';
import { TEXT_PATTERNS } from '../frame/text-patterns.js';
import { toast } from '../frame/toast.js';
import {
  applyTranslations, initTranslationObserver, queueTranslationPass,
} from '../frame/translation-pass.js';
import { UI_STRINGS } from '../frame/ui-strings.js';
import { desktopUpdateCheck, desktopVersionNewer } from '../frame/update-check.js';
import { resolveAppApiUrl, resolveAppAssetUrl } from '../base/urls.js';
import { KNOWLEDGE_CONSTANTS, KNOWLEDGE_FUNCTIONS, KNOWLEDGE_STATE } from '../knowledge/globals.js';
import { ENGINE_CONSTANTS, ENGINE_FUNCTIONS, ENGINE_STATE } from '../engine/globals.js';
import { INTERVENTIONS_CONSTANTS, INTERVENTIONS_FUNCTIONS, INTERVENTIONS_STATE } from '../interventions/globals.js';
import { CAPTURE_CONSTANTS, CAPTURE_FUNCTIONS, CAPTURE_STATE } from '../capture/globals.js';
import { REFERENCE_CONSTANTS, REFERENCE_FUNCTIONS, REFERENCE_STATE } from '../reference/globals.js';
import { ASSISTANT_CONSTANTS, ASSISTANT_FUNCTIONS, ASSISTANT_STATE } from '../assistant/globals.js';

export const GLOBAL_FUNCTIONS = {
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
  setLanguage,
  refreshLocalizedViews,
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
  // Subsystems
  ...KNOWLEDGE_FUNCTIONS,
  ...ENGINE_FUNCTIONS,
  ...INTERVENTIONS_FUNCTIONS,
  ...CAPTURE_FUNCTIONS,
  ...REFERENCE_FUNCTIONS,
  ...ASSISTANT_FUNCTIONS,
};

// Tables other scripts read by name; never reassigned.
export const GLOBAL_CONSTANTS = {
  AVAILABLE_LANGS,
  LANG_STORAGE_KEY,
  UI_STRINGS,
  EXACT_TEXT_TRANSLATIONS,
  TEXT_PATTERNS,
  ...KNOWLEDGE_CONSTANTS,
  ...ENGINE_CONSTANTS,
  ...INTERVENTIONS_CONSTANTS,
  ...CAPTURE_CONSTANTS,
  ...REFERENCE_CONSTANTS,
  ...ASSISTANT_CONSTANTS,
};

export const GLOBAL_STATE = [
  [languageState, ['currentLang']],
  ...KNOWLEDGE_STATE,
  ...ENGINE_STATE,
  ...INTERVENTIONS_STATE,
  ...CAPTURE_STATE,
  ...REFERENCE_STATE,
  ...ASSISTANT_STATE,
];

export function exposeGlobals(target = globalThis) {
  Object.assign(target, GLOBAL_FUNCTIONS, GLOBAL_CONSTANTS);
  for (const [store, names] of GLOBAL_STATE) {
    for (const name of names) {
      Object.defineProperty(target, name, {
        get: () => store[name],
        set: (value) => {
          store[name] = value;
        },
        enumerable: true,
        configurable: true,
      });
    }
  }
}

// Everything the page's inline handlers and other scripts reach by name.
// State variables are accessor properties over their subsystem's state
// record, so `window.currentIpotesi = x` and module code share one value.
import { closeNavDrawer, openLauncher, toggleNavDrawer } from './drawer.js';
import { escapeHtml } from './escape.js';
import { apriEsterno } from './external-link.js';
import {
  applyTranslations, getInitialLang, initLangSelector, initTranslationObserver, queueTranslationPass,
} from './i18n.js';
import { createUuid, sanitizeTag } from './identifiers.js';
import { navigateTo, navTo, navToSection } from './navigation.js';
import { compactObject } from './records.js';
import { openSettingsPanel, openSettingsPanelSoon, toggleSettingsPanel } from './settings-panel.js';
import { frameState } from './state.js';
import { toast } from './toast.js';
import { desktopUpdateCheck } from './update-check.js';
import { resolveAppApiUrl, resolveAppAssetUrl } from './urls.js';
import * as text from '../knowledge/text.js';
import { loadCatalogoContext } from '../knowledge/catalogue.js';
import { knowledgeState } from '../knowledge/state.js';
import { resetTriage, startNuovaDiagnosi } from '../engine/intake.js';
import { loadIpotesi } from '../engine/ranking.js';
import { engineState } from '../engine/state.js';
import { renderStorico, updateStats } from '../interventions/history.js';
import { openDB } from '../interventions/photo-store.js';
import { releasePhotoPreviews } from '../interventions/photos.js';
import { scheduleAnonymousCaseSync, updateSharingStatusUI } from '../interventions/sharing.js';
import { interventionsState } from '../interventions/state.js';
import { startDiagnosticTimer } from '../interventions/timer.js';
import { renderToolExplorer } from '../interventions/tools.js';
import { captureState } from '../capture/state.js';
import { buildIndex } from '../reference/browse-index.js';
import { loadFaultMaps } from '../reference/fault-maps.js';
import { renderLearnList } from '../reference/lessons.js';
import { loadRefCards } from '../reference/ref-cards.js';
import { initSchemaZoom, loadSchemaIndex, refitOpenSchema } from '../reference/schema-viewer.js';
import { referenceState } from '../reference/state.js';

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
  // Text primitives
  normalizeText: text.normalizeText,
  containsToken: text.containsToken,
  containsStem: text.containsStem,
  containsAnyStem: text.containsAnyStem,
  containsNegatedToken: text.containsNegatedToken,
  containsNegatedStem: text.containsNegatedStem,
  matchesNormalized: text.matchesNormalized,
  containsKeywords: text.containsKeywords,
  canonicalBrand: text.canonicalBrand,
  matchesBrand: text.matchesBrand,
  matchesBrandCollection: text.matchesBrandCollection,
  isGenericBrandSet: text.isGenericBrandSet,
  pickCandidateByText: text.pickCandidateByText,
  sanitizeText: text.sanitizeText,
  sanitizeLongText: text.sanitizeLongText,
  localeSort: text.localeSort,
  uniqueValues: text.uniqueValues,
  // Localisation
  getInitialLang,
  initLangSelector,
  initTranslationObserver,
  applyTranslations,
  queueTranslationPass,
  // Knowledge base and diagnosis
  loadCatalogoContext,
  resetTriage,
  startNuovaDiagnosi,
  loadIpotesi,
  // Interventions
  openDB,
  releasePhotoPreviews,
  startDiagnosticTimer,
  updateStats,
  renderStorico,
  updateSharingStatusUI,
  scheduleAnonymousCaseSync,
  renderToolExplorer,
  // Reference and learning
  loadSchemaIndex,
  refitOpenSchema,
  initSchemaZoom,
  loadFaultMaps,
  loadRefCards,
  buildIndex,
  renderLearnList,
};

export const GLOBAL_STATE = [
  [frameState, ['currentLang']],
  [engineState, [
    'triageData', 'selectedMachineId', 'selectedComponentId', 'currentIpotesi', 'currentVisibleIpotesi',
    'historyBoostEnabled', 'lastDiagnosticContext', 'selectedCausa',
  ]],
  [knowledgeState, ['catalogoContext', 'assetCatalog']],
  [interventionsState, [
    'chiusuraData', 'viewingInterventoId', 'diagnosticTimerState', 'db', 'pendingToolId', 'toolCatalogCache',
  ]],
  [captureState, ['extractionReviewState']],
  [referenceState, ['indexData']],
];

export function exposeGlobals(target = globalThis) {
  Object.assign(target, GLOBAL_FUNCTIONS);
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

// Start-up order. Later steps rely on earlier ones, so the sequence is
// fixed and each step is awaited before the next. A step that needs nothing
// from the steps before it may start early and run alongside them; its turn
// then waits for the work already under way.
import { bindNavDrawer } from '../frame/drawer.js';
import { bindKeyboard } from '../frame/keyboard.js';
import { getInitialLang } from '../frame/i18n.js';
import { initLangSelector } from '../frame/language-selector.js';
import { removeServiceWorkers } from '../frame/service-workers.js';
import { languageState } from '../base/language.js';
import { applyTranslations, initTranslationObserver } from '../frame/translation-pass.js';
import { initConsoleLayer } from '../frame/console/console-layer.js';
import { desktopUpdateCheck } from '../frame/update-check.js';
import { resetTriage } from '../engine/intake/form.js';
import { buildCatalogoContext, prefetchKnowledgeBase } from '../knowledge/catalogue.js';
import { refreshSuggestionLists } from '../engine/intake/suggestions.js';
import { dropEarlyReads, keepEarlyReadsFor } from '../knowledge/early-reads.js';
import { updateStats } from '../interventions/history/history.js';
import { openDB } from '../interventions/photos/store.js';
import { scheduleAnonymousCaseSync, updateSharingStatusUI } from '../interventions/sharing.js';
import { createDiagnosticTimerState, interventionsState } from '../interventions/state.js';
import { loadFaultMaps } from '../reference/fault-maps.js';
import { loadRefCards } from '../reference/ref-cards.js';
import { initSchemaZoom, loadSchemaIndex, refitOpenSchema } from '../reference/schema-viewer.js';
import { loadLaterScreens } from './later-load.js';

const ONLINE_SYNC_DELAY_MS = 200;
const STARTUP_SYNC_DELAY_MS = 800;
const ORIENTATION_REFIT_DELAY_MS = 100;

// A failed step marked `survivable` is logged and the sequence goes on.
// Only the photo database is: without it the technician loses photos, but
// the catalogue, translations and diagnosis must still come up rather than
// leave a dead page.
// A step marked `background` starts as the sequence starts and is not
// waited for: its mark comes when it ends, and a failure is logged. The
// photo database is: no later step reads it (every photo operation waits
// for the opening itself), and in a fresh profile the storage engine can
// take longer to create it than the whole rest of start-up.
// A step marked `early` starts as the sequence starts and is waited for at
// its turn. The catalogue is: building it behind the steps before it would
// add their times to its own.
// Steps marked `afterReady` fill in what the home screen does not show
// (the settings panel is closed, the form and the statistics are other
// screens) and read the stored lists, which takes a while once the history
// is long. The form's suggestion lists are among them: they are the first
// to read the catalogue's sorted lists, and sorting loads the engine's
// collation data, tens of milliseconds on a cold page. They run, in their
// order, after 'app-ready' (see runStartupSequence).
export const STARTUP_STEPS = [
  { name: 'photo database', run: openDB, survivable: true, background: true },
  { name: 'knowledge-base catalogue', run: buildCatalogoContext, early: true },
  { name: 'diagram index', run: loadSchemaIndex },
  { name: 'fault maps', run: loadFaultMaps },
  { name: 'reference cards', run: loadRefCards },
  { name: 'language selector', run: initLangSelector },
  {
    name: 'translations',
    run: () => {
      initTranslationObserver();
      applyTranslations();
    },
  },
  { name: 'suggestion lists', run: refreshSuggestionLists, afterReady: true },
  { name: 'sharing status', run: updateSharingStatusUI, afterReady: true },
  { name: 'diagnosis form', run: resetTriage, afterReady: true },
  { name: 'history statistics', run: updateStats, afterReady: true },
  { name: 'case sync', run: () => scheduleAnonymousCaseSync(STARTUP_SYNC_DELAY_MS), afterReady: true },
];

// Early steps start one task later, once the handlers registered for the
// same document-ready event (diagram zoom, console layer) have run, as they
// would while the first step waits. A failure of an early step counts at its
// turn, exactly as if it had started then.
function startEarly(step) {
  const work = new Promise((resolve) => { setTimeout(resolve, 0); }).then(() => step.run());
  work.catch(() => {}); // met at the step's turn
  return () => work;
}

function startInBackground(step) {
  new Promise((resolve) => { resolve(step.run()); })
    .then(
      () => globalThis.performance?.mark?.(`startup: ${step.name}`),
      (err) => console.error(`Start-up step failed: ${step.name}`, err),
    );
}

// Each step leaves a performance mark at its end (in list order, early steps
// included; a background step's when it ends), so the benchmark can tell
// where start-up time goes.
export async function runStartupSteps(steps) {
  for (const step of steps.filter((s) => s.background)) startInBackground(step);
  const started = new Map(steps.filter((step) => step.early).map((step) => [step, startEarly(step)]));
  for (const step of steps.filter((s) => !s.background)) {
    const run = started.get(step) ?? step.run;
    if (!step.survivable) {
      await run();
    } else {
      try {
        await run();
      } catch (err) {
        console.error(`Start-up step failed: ${step.name}`, err);
      }
    }
    globalThis.performance?.mark?.(`startup: ${step.name}`);
  }
}

// The steps the home screen needs, the 'app-ready' mark, then the rest one
// task later: the page draws the home screen and answers input first.
export async function runStartupSequence(steps) {
  await runStartupSteps(steps.filter((step) => !step.afterReady));
  globalThis.performance?.mark?.('app-ready');
  dropEarlyReads();
  await new Promise((resolve) => { setTimeout(resolve, 0); });
  await runStartupSteps(steps.filter((step) => step.afterReady));
}

export async function runStartup() {
  try {
    await runStartupSequence(STARTUP_STEPS);
  } finally {
    // The other screens' code, once the home screen is up (or start-up has
    // given up: the page must still work).
    loadLaterScreens().catch(() => {});
  }
}

function whenDocumentReady(handler) {
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', handler, { once: true });
  } else {
    handler();
  }
}

// Runs once, while the main script is first evaluated. The start-up
// handler is registered before the diagram zoom set-up so that, while it
// waits for the photo database, the zoom set-up (and the console layer,
// registered by its own script) get their turn on the same event.
export function initialiseFrame() {
  languageState.currentLang = getInitialLang();
  document.documentElement.lang = languageState.currentLang;
  // Both take a while and need nothing from the document; the page's first
  // script has already started the reads and the opening, and these calls
  // take them over. The catalogue is built as soon as its files are in,
  // while the document is still being parsed; the start-up steps then wait
  // only for what is still under way.
  keepEarlyReadsFor(languageState.currentLang);
  prefetchKnowledgeBase();
  openDB().catch(() => {});
  interventionsState.diagnosticTimerState = createDiagnosticTimerState();
  bindKeyboard();
  window.addEventListener('load', () => desktopUpdateCheck());
  whenDocumentReady(() => {
    runStartup().catch((err) => console.error('Start-up failed', err));
  });
  // The script runs from the head: the menu exists once the document is parsed.
  whenDocumentReady(() => bindNavDrawer());
  whenDocumentReady(() => initConsoleLayer());
  window.addEventListener('online', () => scheduleAnonymousCaseSync(ONLINE_SYNC_DELAY_MS));
  window.addEventListener('resize', () => refitOpenSchema());
  window.addEventListener('orientationchange', () => setTimeout(refitOpenSchema, ORIENTATION_REFIT_DELAY_MS));
  whenDocumentReady(() => initSchemaZoom());
  removeServiceWorkers();
}

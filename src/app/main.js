// Entry of the page bundle: the page-wide names first (inline handlers use
// them as soon as the document is live), then each subsystem's part in
// navigation and in the diagnosis, then start-up.
import { exposeGlobals } from './globals.js';
import { setLanguage } from './language-change.js';
import { initialiseFrame } from './startup.js';
import { wireCapture } from '../capture/wiring.js';
import { wireEngine } from '../engine/wiring.js';
import { setLanguageChoice } from '../frame/language-selector.js';
import { wireInterventions } from '../interventions/wiring.js';
import { wireReference } from '../reference/wiring.js';

exposeGlobals();
setLanguageChoice(setLanguage);
wireInterventions();
wireEngine();
wireCapture();
wireReference();
initialiseFrame();

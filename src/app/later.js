// Entry of the later page script (see later-load.js): every screen's code
// the home screen does not need. It publishes the page-wide names over their
// stand-ins, joins the remaining parts of each subsystem in, and brings the
// screen on show up to date if it was entered before they were there.
import { exposeGlobals } from './globals.js';
import { setLanguage } from './language-change.js';
import { laterScreensArrived } from './later-load.js';
import { wireCapture } from '../capture/wiring.js';
import { wireEngine } from '../engine/wiring.js';
import { setLanguageChoice } from '../frame/language-selector.js';
import { refreshActiveScreen } from '../frame/navigation.js';
import { wireTools } from '../interventions/tools/wiring.js';
import { wireReference } from '../reference/wiring.js';

exposeGlobals();
setLanguageChoice(setLanguage);
wireEngine();
wireTools();
wireCapture();
wireReference();
refreshActiveScreen();
laterScreensArrived();

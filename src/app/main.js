// Entry of the page script: the first screen's page-wide names (inline
// handlers use them as soon as the document is live) with stand-ins for the
// rest, the interventions' part in the diagnosis, then start-up. The other
// screens' code follows in the later script once start-up is done.
import { exposeFirstGlobals } from './first-globals.js';
import { loadLaterScreens, publishLaterStandIns } from './later-load.js';
import { initialiseFrame } from './startup.js';
import { setLanguageChoice } from '../frame/language-selector.js';
import { wireInterventions } from '../interventions/wiring.js';

exposeFirstGlobals();
publishLaterStandIns();
// The language change redraws every screen; a choice made before their
// code is in waits for it.
setLanguageChoice((lang) => loadLaterScreens().then(() => globalThis.setLanguage(lang)));
wireInterventions();
initialiseFrame();

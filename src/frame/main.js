// Entry of the page bundle.
import { exposeGlobals } from './globals.js';
import { initialiseFrame } from './startup.js';

exposeGlobals();
initialiseFrame();

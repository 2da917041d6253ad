// The page's first script, written into the page itself: small, so it runs
// while the main bundle is still arriving. It starts the two slow things
// start-up waits for — opening the photo database and reading the
// knowledge-base files of the language the page will start in — and the
// main bundle takes both over instead of starting its own.
import { CATALOGUE_FILES } from '../knowledge/files.js';
import { startEarlyReads } from '../knowledge/early-reads.js';
import { startEarlyOpen } from '../interventions/photo-db-open.js';
import { getInitialLang, localizedPath } from './lang-rules.js';
import { resolveAppAssetUrl } from './urls.js';

startEarlyOpen();
const lang = getInitialLang();
startEarlyReads(CATALOGUE_FILES.map((path) => resolveAppAssetUrl(localizedPath(path, lang))));

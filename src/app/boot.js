// The page's first script, written into the page itself: small, so it runs
// while the main bundle is still arriving. It starts the slow things
// start-up waits for — opening the photo database and reading the files of
// the language the page will start in — and the main bundle takes them over
// instead of starting its own.
//
// Whatever this script does holds up the parser, and with it the very
// request for the main bundle. So it reads nothing from Web Storage: the
// engine loads the origin's whole storage at the first read, which takes
// tens of milliseconds once the history is long. The reads start in the
// language of a first start (the device's), which a stored choice seldom
// contradicts. The storage is loaded in a task of its own, which runs while
// the parser waits for the main bundle to arrive; if the stored choice
// differs, the reads of the guessed language are cancelled there and
// started again in the chosen one.
import { CATALOGUE_FILES } from '../knowledge/files.js';
import { keepEarlyReadsFor, startEarlyReads } from '../knowledge/early-reads.js';
import { startEarlyOpen } from '../interventions/photos/db-open.js';
import { REFCARD_FILES } from '../reference/cards/card-files.js';
import { SCHEMA_INDEX_PATH } from '../reference/diagrams/schema-index.js';
import {
  firstStartLang, getInitialLang, isPerLanguagePath, localizedPath,
} from '../base/lang-rules.js';
import { resolveAppAssetUrl } from '../base/urls.js';

// Everything start-up reads: the catalogue, the reference cards (both per
// language) and the diagram index (one for both).
const LANGUAGE_FILES = [...CATALOGUE_FILES, ...REFCARD_FILES];

const readsIn = (lang, paths) => paths.map((path) => ({
  url: resolveAppAssetUrl(localizedPath(path, lang)),
  lang: isPerLanguagePath(path) ? lang : null,
}));

startEarlyOpen();
const guessed = firstStartLang();
startEarlyReads([...readsIn(guessed, LANGUAGE_FILES), { url: resolveAppAssetUrl(SCHEMA_INDEX_PATH), lang: null }]);
setTimeout(() => {
  const chosen = getInitialLang();
  if (chosen !== guessed) {
    keepEarlyReadsFor(chosen);
    startEarlyReads(readsIn(chosen, LANGUAGE_FILES.filter(isPerLanguagePath)));
  }
}, 0);

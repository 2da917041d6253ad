// The page's first script, written into the page itself: small, so it runs
// while the main bundle is still arriving. It starts the slow things
// start-up waits for — opening the photo database and reading the files of
// the language the page will start in — and the main bundle takes them over
// instead of starting its own.
import { CATALOGUE_FILES } from '../knowledge/files.js';
import { startEarlyReads } from '../knowledge/early-reads.js';
import { italianCompare } from '../knowledge/lists.js';
import { startEarlyOpen } from '../interventions/photos/db-open.js';
import { REFCARD_FILES } from '../reference/cards/card-files.js';
import { SCHEMA_INDEX_PATH } from '../reference/diagrams/schema-index.js';
import { getInitialLang, localizedPath } from '../base/lang-rules.js';
import { resolveAppAssetUrl } from '../base/urls.js';

startEarlyOpen();
const lang = getInitialLang();
// Everything start-up reads: the catalogue, the reference cards (both per
// language) and the diagram index (one for both).
startEarlyReads([
  ...[...CATALOGUE_FILES, ...REFCARD_FILES].map((path) => resolveAppAssetUrl(localizedPath(path, lang))),
  resolveAppAssetUrl(SCHEMA_INDEX_PATH),
]);
// The catalogue's lists are sorted in Italian collation. The engine loads
// its collation data once per page process, tens of milliseconds, and the
// first collator pays for it; creating one here, while the main bundle is
// still arriving, spares the catalogue build that wait once its files are in.
italianCompare();

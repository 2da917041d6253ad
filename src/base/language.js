// The language the page is shown in, and where a data file of that language
// lives. Held below every subsystem so that the knowledge-base reader and the
// screens follow one value; only the language change writes it.
import { localizedPath } from './lang-rules.js';

export const languageState = {
  currentLang: 'it',
};

export function getLangPath(basePath, lang = languageState.currentLang) {
  return localizedPath(basePath, lang);
}

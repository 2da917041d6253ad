import { LANG_STORAGE_KEY } from '../../base/languages.js';

// Every key the application keeps on the device, so that no module spells
// one by hand. The owners of the values are the modules that import them.
export const STORAGE_KEYS = Object.freeze({
  interventi: 'kalvira_interventi',
  anonymousCases: 'kalvira_anonymous_cases',
  settings: 'kalvira_settings',
  learnProgress: 'kalvira_learn_progress',
  lang: LANG_STORAGE_KEY,
  // Read first by the translation overlay; the application never writes it.
  overlayLang: 'kalvira_lang',
  // IndexedDB databases.
  photoDb: 'kalvira_db',
  aziendaConfig: 'orbelin_azienda_config_v1',
  aziendaIdentita: 'orbelin_azienda_identita_v1',
  aziendaOutbox: 'orbelin_azienda_outbox',
  // The company client's sealed secrets, when the desktop has no keyring.
  aziendaSegreti: 'orbelin_azienda_segreti',
});

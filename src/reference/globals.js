// The reference cards' and fault maps' names other scripts reach on the
// page's global object (hypothesis cards, inline handlers), and the browse
// index's operations.
import {
  buildIndex, closeIdxDetail, filterIndex, openIdxFaultWalk, openIdxItem, openSchemaFromIndex, renderIndex, toggleIdxSection,
} from './browse-index.js';
import { REFCARD_FILES } from './cards/card-files.js';
import { DIAGRAM_FUNCTIONS } from './diagram-globals.js';
import {
  closeFaultMapOverlay, faultMapNavBack, faultMapNavTo, findRelevantFaultMaps, loadFaultMaps, openFaultMapOverlay,
  renderFaultMapButtons, renderFaultMapTreeNode,
} from './fault-maps.js';
import { FAULTMAP_DOMAIN_MAP, VOCABULARY_DOMAIN_DATASETS } from './maps/domain-table.js';
import {
  closeRefCard, findRefCard, loadRefCards, openRefCard, renderRefCardButton,
} from './ref-cards.js';
import { LEARN_FUNCTIONS } from './learn-globals.js';

export const REFERENCE_FUNCTIONS = {
  loadRefCards,
  findRefCard,
  renderRefCardButton,
  openRefCard,
  closeRefCard,
  loadFaultMaps,
  findRelevantFaultMaps,
  renderFaultMapButtons,
  renderFaultMapTreeNode,
  openFaultMapOverlay,
  closeFaultMapOverlay,
  faultMapNavTo,
  faultMapNavBack,
  renderIndex,
  toggleIdxSection,
  filterIndex,
  openIdxItem,
  closeIdxDetail,
  openIdxFaultWalk,
  openSchemaFromIndex,
  ...DIAGRAM_FUNCTIONS,
  buildIndex,
  ...LEARN_FUNCTIONS,
};

export const REFERENCE_CONSTANTS = {
  REFCARD_FILES,
  FAULTMAP_DOMAIN_MAP,
  VOCABULARY_DOMAIN_DATASETS,
};

// The knowledge-base names other scripts reach on the page's global object.
import { DOMAIN_COMPONENT_HINTS } from './component-hints.js';
import {
  COMPONENTS_PATH, DOMAIN_DATASETS, EXTRA_MANUFACTURERS, FAULT_CODE_FILES, FAULT_MAP_PATH, MACHINES_PATH,
  VOCAB_BLOCKS,
} from './files.js';
import * as text from './text.js';
import { fetchVocabolario } from './vocabolario.js';

export const KNOWLEDGE_FUNCTIONS = {
  ...text,
  fetchVocabolario,
};

export const KNOWLEDGE_CONSTANTS = {
  VOCAB_BLOCKS,
  FAULT_CODE_FILES,
  DOMAIN_DATASETS,
  EXTRA_MANUFACTURERS,
  FAULT_MAP_PATH,
  MACHINES_PATH,
  COMPONENTS_PATH,
  DOMAIN_COMPONENT_HINTS,
};

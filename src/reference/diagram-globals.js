// The diagram viewer's names that inline handlers and other scripts reach on
// the page's global object.
import { renderSchemaButtons } from './diagrams/buttons.js';
import { initSchemaZoom, openSchema } from './diagrams/open.js';
import { findRelevantSchemas } from './diagrams/relevance.js';
import { loadSchemaIndex } from './diagrams/schema-index.js';
import {
  closeSchema, fitSchemaInViewport, refitOpenSchema, resetSchemaZoom, setSchemaZoom, toggleSchemaLandscape, zoomSchema,
} from './diagrams/viewer.js';

export const DIAGRAM_FUNCTIONS = {
  loadSchemaIndex,
  findRelevantSchemas,
  renderSchemaButtons,
  openSchema,
  closeSchema,
  zoomSchema,
  setSchemaZoom,
  resetSchemaZoom,
  toggleSchemaLandscape,
  refitOpenSchema,
  fitSchemaInViewport,
  initSchemaZoom,
};

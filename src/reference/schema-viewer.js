// The diagram viewer as start-up and the window's resize handlers know it.
export { loadSchemaIndex } from './diagrams/schema-index.js';
export { initSchemaZoom } from './diagrams/open.js';
export { refitOpenSchema } from './diagrams/viewer.js';

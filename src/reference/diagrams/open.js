// Opening a diagram: the pointer handlers are in place before the dialog
// first shows.
import { installSchemaPointerHandlers } from './pointer.js';
import { showSchema } from './viewer.js';

export function openSchema(id) {
  installSchemaPointerHandlers();
  return showSchema(id);
}

// Start-up installs the handlers as soon as the document is there.
export function initSchemaZoom() {
  installSchemaPointerHandlers();
}

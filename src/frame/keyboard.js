// Keyboard use of the page: elements that act as buttons without being one
// answer Enter and Space; the menu and the dialogs take the focus when they
// open, keep Tab inside while open, close on Escape and give the focus back
// to what opened them.

const FOCUSABLE = 'button:not([disabled]), [href], input:not([disabled]):not([type="hidden"]), '
  + 'select:not([disabled]), textarea:not([disabled]), summary, [tabindex]:not([tabindex="-1"])';

// Open layers, most recent last: { element, close, opener }.
const layers = [];

function shown(el) {
  return el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
}

export function focusableIn(root) {
  return [...root.querySelectorAll(FOCUSABLE)].filter(shown);
}

// A layer (menu or dialog) that has just been shown: the focus goes to its
// first control, or to `first` when given. `close` is how Escape closes it.
export function openLayer(element, close, first = null) {
  if (!element) return;
  const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  const existing = layers.findIndex((layer) => layer.element === element);
  if (existing >= 0) layers.splice(existing, 1);
  layers.push({ element, close, opener });
  (first ?? focusableIn(element)[0])?.focus();
}

// A layer that has just been hidden: the focus, if it was inside, goes back
// to the control that opened it while that is still on show.
export function closeLayer(element) {
  const index = layers.findIndex((layer) => layer.element === element);
  if (index < 0) return;
  const [{ opener }] = layers.splice(index, 1);
  const active = document.activeElement;
  const focusWasInside = !active || active === document.body || element.contains(active);
  if (focusWasInside && opener?.isConnected && shown(opener)) opener.focus();
}

function topLayer() {
  for (let i = layers.length - 1; i >= 0; i -= 1) {
    if (layers[i].element.isConnected && shown(layers[i].element)) return layers[i];
    layers.splice(i, 1);
  }
  return null;
}

// Tab from the last control goes to the first and Shift+Tab back, so the
// focus never wanders behind an open layer.
function keepTabInside(event, layer) {
  const controls = focusableIn(layer.element);
  if (!controls.length) return;
  const first = controls[0];
  const last = controls[controls.length - 1];
  const active = document.activeElement;
  if (!layer.element.contains(active)) {
    event.preventDefault();
    first.focus();
  } else if (event.shiftKey && active === first) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && active === last) {
    event.preventDefault();
    first.focus();
  }
}

const NATIVE_CONTROLS = new Set(['BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'A', 'SUMMARY']);

function onKeyDown(event) {
  if (event.defaultPrevented) return;
  const layer = topLayer();
  if (event.key === 'Escape' && layer) {
    event.preventDefault();
    layer.close();
    return;
  }
  // A dialog shown without taking part in the above still closes on Escape.
  const overlay = event.key === 'Escape' ? [...document.querySelectorAll('.overlay.show')].pop() : null;
  if (overlay) {
    event.preventDefault();
    overlay.classList.remove('show');
    return;
  }
  if (event.key === 'Tab' && layer) {
    keepTabInside(event, layer);
    return;
  }
  const target = event.target;
  if ((event.key === 'Enter' || event.key === ' ') && target instanceof HTMLElement
    && target.getAttribute('role') === 'button' && !NATIVE_CONTROLS.has(target.nodeName)) {
    // Space would scroll the page; Enter on a held key repeats nothing.
    event.preventDefault();
    if (!event.repeat) target.click();
  }
}

export function bindKeyboard() {
  document.addEventListener('keydown', onKeyDown);
}

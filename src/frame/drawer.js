// The slide-in menu. While open it holds the focus; Escape closes it and
// the focus goes back to the menu button.
import { closeLayer, openLayer } from './keyboard.js';

function backdrop() {
  return document.getElementById('nav-drawer-backdrop');
}

// A closed menu is inert at once: while it fades out its entries can be
// neither focused nor clicked.
export function toggleNavDrawer() {
  const el = backdrop();
  if (!el) return;
  const open = el.classList.toggle('open');
  el.inert = !open;
  if (open) openLayer(el, closeNavDrawer);
  else closeLayer(el);
}

export function closeNavDrawer() {
  const el = backdrop();
  if (!el) return;
  el.classList.remove('open');
  el.inert = true;
  closeLayer(el);
}

// Only a click on the dimmed area itself closes the menu; clicks on the
// drawer panel bubble up to the backdrop and must not.
export function bindNavDrawer() {
  const el = backdrop();
  el?.addEventListener('click', (event) => {
    if (event.target === el) closeNavDrawer();
  });
}

// The launcher page of the wider Orbelin suite is not shipped in the
// desktop asset tree, so the entry has nowhere to go and only closes the
// menu. The target name stays in the entry's action: that is how the
// console sidebar recognises the entry and leaves it out.
export function openLauncher(_target) {
  closeNavDrawer();
}

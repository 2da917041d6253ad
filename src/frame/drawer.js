// The slide-in menu.

function backdrop() {
  return document.getElementById('nav-drawer-backdrop');
}

export function toggleNavDrawer() {
  backdrop()?.classList.toggle('open');
}

export function closeNavDrawer() {
  backdrop()?.classList.remove('open');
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

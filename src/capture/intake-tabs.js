// The two tabs of the "Identifica dispositivo" card. Only the chosen tab is
// a Tab stop; the arrow keys, Home and End move between tabs and show the
// one they reach, as tab lists do everywhere.
export const INTAKE_TAB_IDS = Object.freeze(['scanner', 'foto']);

function tabsOf(root = document) {
  return [...root.querySelectorAll('.intake-tab[data-tab]')];
}

export function switchIntakeTab(tabId) {
  if (typeof document === 'undefined' || !INTAKE_TAB_IDS.includes(tabId)) return;
  for (const tab of tabsOf()) {
    const active = tab.dataset.tab === tabId;
    tab.classList.toggle('active', active);
    tab.setAttribute('aria-selected', String(active));
    tab.tabIndex = active ? 0 : -1;
  }
  for (const panel of document.querySelectorAll('.intake-panel[data-tab]')) {
    panel.classList.toggle('active', panel.dataset.tab === tabId);
  }
}

const STEPS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

export function onIntakeTabKeydown(event) {
  const tabs = tabsOf(event.currentTarget ?? document);
  const at = tabs.indexOf(event.target);
  if (at < 0) return;
  let next = null;
  if (event.key in STEPS) next = tabs[(at + STEPS[event.key] + tabs.length) % tabs.length];
  else if (event.key === 'Home') [next] = tabs;
  else if (event.key === 'End') next = tabs[tabs.length - 1];
  if (!next) return;
  event.preventDefault();
  switchIntakeTab(next.dataset.tab);
  next.focus();
}

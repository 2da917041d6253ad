// The settings panel of the home screen.
export const SETTINGS_OPEN_DELAY_MS = 100;

function panel() {
  return document.getElementById('settings-panel');
}

export function toggleSettingsPanel() {
  const el = panel();
  if (el) el.hidden = !el.hidden;
}

export function openSettingsPanel() {
  const el = panel();
  if (el?.hidden) toggleSettingsPanel();
}

// The menu's "Impostazioni" entry navigates home first; the panel opens
// once the home screen is shown.
export function openSettingsPanelSoon() {
  setTimeout(openSettingsPanel, SETTINGS_OPEN_DELAY_MS);
}

// The language selector in the settings panel of the home screen: a button
// showing the current language and a menu with one entry per language.
import { AVAILABLE_LANGS, findLang } from './languages.js';
import { setLanguage } from './language-change.js';
import { frameState } from './state.js';

function langMenu() {
  return document.getElementById('lang-menu');
}

function langOption(lang) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'lang-option';
  button.dataset.lang = lang.code;
  button.textContent = `${lang.flag} ${lang.label}`;
  button.addEventListener('click', () => {
    langMenu()?.classList.remove('show');
    setLanguage(lang.code);
  });
  return button;
}

export function updateLangSelector() {
  const lang = findLang(frameState.currentLang);
  const current = document.getElementById('lang-current');
  if (current && lang) current.textContent = `${lang.flag} ${lang.code.toUpperCase()}`;
  for (const option of langMenu()?.querySelectorAll('.lang-option') ?? []) {
    option.classList.toggle('active', option.dataset.lang === frameState.currentLang);
  }
}

export function initLangSelector() {
  const menu = langMenu();
  if (!menu) return;
  menu.replaceChildren(...AVAILABLE_LANGS.map(langOption));
  updateLangSelector();
}

export function toggleLangMenu() {
  langMenu()?.classList.toggle('show');
}

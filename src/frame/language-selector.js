// The language selector in the settings panel of the home screen: a button
// showing the current language and a menu with one entry per language.
import { AVAILABLE_LANGS, findLang } from '../base/languages.js';
import { closeLayer, openLayer } from './keyboard.js';
import { languageState } from '../base/language.js';

// What choosing a language does; the page's wiring sets it to the language
// change, which in turn updates this selector.
let chooseLanguage = () => {};

export function setLanguageChoice(choose) {
  chooseLanguage = choose;
}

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
    closeLangMenu();
    chooseLanguage(lang.code);
  });
  return button;
}

export function updateLangSelector() {
  const lang = findLang(languageState.currentLang);
  const current = document.getElementById('lang-current');
  if (current && lang) current.textContent = `${lang.flag} ${lang.code.toUpperCase()}`;
  for (const option of langMenu()?.querySelectorAll('.lang-option') ?? []) {
    option.classList.toggle('active', option.dataset.lang === languageState.currentLang);
  }
}

export function initLangSelector() {
  const menu = langMenu();
  if (!menu) return;
  menu.replaceChildren(...AVAILABLE_LANGS.map(langOption));
  updateLangSelector();
}

function closeLangMenu() {
  const menu = langMenu();
  menu?.classList.remove('show');
  closeLayer(menu);
}

// The menu takes the focus while open; Escape closes it.
export function toggleLangMenu() {
  const menu = langMenu();
  if (!menu) return;
  if (!menu.classList.toggle('show')) {
    closeLayer(menu);
    return;
  }
  const current = menu.querySelector('.lang-option.active');
  openLayer(menu, closeLangMenu, current);
}

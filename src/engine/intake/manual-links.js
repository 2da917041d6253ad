// The "Manuali" buttons beside the manufacturer fields. The labels are the
// program's; the addresses are a deployment setting (canonical brand →
// address), so a build without them shows the buttons disabled.
import { deployment } from '../../base/deployment.js';
import { apriEsterno } from '../../frame/external-link.js';
import { toast } from '../../frame/toast.js';
import { canonicalBrand } from '../../knowledge/text.js';

// In lookup order: containment takes the first row that fits.
export const MANUFACTURER_MANUAL_URLS = Object.freeze({
  rational: 'Sito ufficiale Rational',
  winterhalter: 'Sito ufficiale Winterhalter',
  unox: 'Sito ufficiale UNOX',
  'la cimbali': 'Sito ufficiale La Cimbali',
  'electrolux professional': 'Sito ufficiale Electrolux Professional',
  zanussi: 'Sito ufficiale Zanussi Professional',
});

// Manufacturer field → its button; a screen that lacks either is skipped.
export const MANUAL_BUTTONS = Object.freeze([
  { inputId: 'ctx-costruttore', buttonId: 'ctx-manual-link-btn' },
  { inputId: 'chiusura-costruttore', buttonId: 'chiusura-manual-link-btn' },
]);

const MANUAL_TIPS = {
  noBrand: 'Inserisci un costruttore per aprire i manuali',
  notConfigured: 'Nessun link manuali configurato per questo costruttore',
};

const WEB_ADDRESS = /^https?:\/\/\S+$/i;

// The setting may name a brand in any spelling ("Zanussi Professional",
// "RATIONAL"); only web addresses are taken.
function addressFor(key, addresses) {
  if (!addresses || typeof addresses !== 'object') return '';
  const canonical = canonicalBrand(key);
  const found = Object.hasOwn(addresses, key)
    ? addresses[key]
    : Object.entries(addresses).find(([name]) => canonicalBrand(name) === canonical)?.[1];
  const address = typeof found === 'string' ? found.trim() : '';
  return WEB_ADDRESS.test(address) ? address : '';
}

// The rows that have an address: {key, label, url}.
export function manufacturerManualEntries(addresses = deployment.manualLinks) {
  return Object.entries(MANUFACTURER_MANUAL_URLS)
    .map(([key, label]) => ({ key, label, url: addressFor(key, addresses) }))
    .filter((entry) => entry.url);
}

// By canonical brand: the exact key first, else the first row whose key
// contains the brand or is contained in it ("Cimbali" finds "la cimbali",
// "Zanussi" — canonically "zanussi professional" — finds "zanussi").
export function findManufacturerManual(manufacturer, addresses = deployment.manualLinks) {
  const brand = canonicalBrand(manufacturer);
  if (!brand) return null;
  const entries = manufacturerManualEntries(addresses);
  return entries.find((entry) => entry.key === brand)
    ?? entries.find((entry) => entry.key.includes(brand) || brand.includes(entry.key))
    ?? null;
}

export function syncManufacturerManualButtons() {
  if (typeof document === 'undefined') return;
  for (const { inputId, buttonId } of MANUAL_BUTTONS) {
    const button = document.getElementById(buttonId);
    if (!button) continue;
    const text = document.getElementById(inputId)?.value ?? '';
    const entry = findManufacturerManual(text);
    button.disabled = !entry;
    if (entry) button.title = entry.label;
    else button.title = text.trim() ? MANUAL_TIPS.notConfigured : MANUAL_TIPS.noBrand;
  }
}

export function openManufacturerManual(inputId) {
  const text = typeof document === 'undefined' ? '' : document.getElementById(inputId)?.value ?? '';
  const entry = findManufacturerManual(text);
  if (!entry) {
    toast('Nessun link manuali disponibile per questo costruttore');
    return;
  }
  apriEsterno(entry.url);
}

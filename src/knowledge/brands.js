// Manufacturer names arrive in many spellings ("Electrolux", "ELECTROLUX
// PROFESSIONAL", "Allen-Bradley"); every brand comparison is made on one
// canonical form so that catalogues, manuals and the form agree.
import { normalizeText } from './normalize.js';
import { memoizeText } from './text-memo.js';

// Checked in order; the first rule with a fragment contained in the
// normalized name decides.
export const CANONICAL_BRAND_RULES = [
  { fragments: ['electrolux'], brand: 'electrolux professional' },
  { fragments: ['schneider'], brand: 'schneider electric' },
  { fragments: ['allen', 'rockwell'], brand: 'rockwell allen bradley' },
  { fragments: ['murr'], brand: 'murr elektronik' },
  { fragments: ['sew'], brand: 'sew eurodrive' },
  { fragments: ['endress'], brand: 'endress hauser' },
  { fragments: ['mitsubishi'], brand: 'mitsubishi electric' },
  { fragments: ['weidmuller'], brand: 'weidmuller' },
  { fragments: ['la marzocco'], brand: 'la marzocco' },
  { fragments: ['nuova simonelli'], brand: 'nuova simonelli' },
  { fragments: ['zanussi'], brand: 'zanussi professional' },
  { fragments: ['lainox'], brand: 'lainox' },
  { fragments: ['comenda'], brand: 'comenda' },
  { fragments: ['dihr'], brand: 'dihr' },
  { fragments: ['hoshizaki'], brand: 'hoshizaki' },
  { fragments: ['manitowoc'], brand: 'manitowoc' },
  { fragments: ['coldline'], brand: 'coldline' },
  { fragments: ['mareno'], brand: 'mareno' },
];

export const canonicalBrand = memoizeText((name) => {
  const normalized = normalizeText(name);
  if (!normalized) return '';
  const rule = CANONICAL_BRAND_RULES.find(({ fragments }) => fragments.some((f) => normalized.includes(f)));
  return rule ? rule.brand : normalized;
});

// Containment either way, so "Cimbali" matches "La Cimbali".
export function matchesBrand(a, b) {
  const ca = canonicalBrand(a);
  const cb = canonicalBrand(b);
  return Boolean(ca && cb) && (ca.includes(cb) || cb.includes(ca));
}

export function matchesBrandCollection(name, list) {
  return Array.isArray(list) && list.some((item) => matchesBrand(name, item));
}

export function isGenericBrandSet(list) {
  if (!Array.isArray(list) || list.length === 0) return true;
  return list.some((item) => normalizeText(item).includes('generic'));
}

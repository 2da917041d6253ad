import { normalizeText } from './normalize.js';

// Components typical of each domain; a domain fault's hypotheses take the
// first as their element, and a typed component matching any of them lifts
// the domain's faults. The key is matched inside the normalized domain.
export const DOMAIN_COMPONENT_HINTS = [
  { key: 'water steam system', hints: ['elettrovalvola carico acqua', 'sensore livello boiler', 'boiler', 'filtro ingresso acqua'] },
  { key: 'cooking gas system', hints: ['valvola gas', 'candeletta accensione', 'sonda ionizzazione', 'bruciatore'] },
  { key: 'refrigeration system', hints: ['condensatore alettato', 'ventola condensatore', 'pressostato alta pressione', 'compressore'] },
  { key: 'hydraulic drain system', hints: ['pompa scarico', 'tubo scarico', 'pressostato livello', 'sifone scarico'] },
  { key: 'air extraction system', hints: ['girante cappa', 'motore estrazione', 'inverter cappa', 'cinghia trasmissione'] },
  { key: 'espresso machine system', hints: ['flussimetro gruppo', 'elettrovalvola 3 vie', 'gruppo erogatore', 'pompa volumetrica'] },
];

export function getDomainComponentHints(domain) {
  const normalized = normalizeText(domain);
  if (!normalized) return [];
  const row = DOMAIN_COMPONENT_HINTS.find(({ key }) => normalized.includes(key));
  return row ? row.hints : [];
}

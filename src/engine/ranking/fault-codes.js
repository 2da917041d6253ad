// Display codes: comparing codes written in many styles, the best catalogue
// row for a text, the direct catalogue hypotheses, the cross-manufacturer
// map fault, and the canonical fast path (one exact manufacturer + code row).
import { languageState } from '../../base/language.js';
import { canonicalBrand, matchesBrand } from '../../knowledge/brands.js';
import { DOMAIN_DATASETS, FAULT_CODE_FILES, FAULT_MAP_PATH } from '../../knowledge/files.js';
import { matchesNormalized } from '../../knowledge/matching.js';
import { normalizeText } from '../../knowledge/normalize.js';
import { knowledgeState } from '../../knowledge/state.js';
import { memoizeText } from '../../knowledge/text-memo.js';
import { fetchVocabolario, getCachedVocabolario } from '../../knowledge/vocabolario.js';
import { asArray, asTrimmedText as asText } from '../../knowledge/values.js';

const isItalian = (lang) => (lang ?? languageState.currentLang) === 'it';

export const normalizeFaultCode = memoizeText((code) => {
  let c = code.trim().toUpperCase();
  if (!c) return '';
  if (c.startsWith('16#')) c = c.slice(3);
  c = c.replace(/[\s\-_.:#]+/g, '');
  if (c.startsWith('0X')) c = c.slice(2);
  return c;
});

const withoutLetterPrefix = (code) => code.replace(/^[A-Z]+/, '');

export function matchesFaultCode(input, candidate) {
  const a = normalizeFaultCode(input);
  const b = normalizeFaultCode(candidate);
  if (!a || !b) return 0;
  if (a === b) return 10;
  if (a.includes(b) || b.includes(a)) return 8;
  const ra = withoutLetterPrefix(a);
  const rb = withoutLetterPrefix(b);
  if (ra && ra === rb && ra.length >= 3) return 6;
  if (a.length >= 4 && b.length >= 4 && (b.includes(a.slice(0, 4)) || a.includes(b.slice(0, 4)))) return 3;
  return 0;
}

const charClass = (c) => (c === undefined ? 'edge' : /[A-Z]/.test(c) ? 'letter' : /[0-9]/.test(c) ? 'digit' : 'other');

// Whether the part found at `at` inside `whole` stands on its own: each of
// its ends meets the edge of the code or a change between letters, digits
// and other characters ("25" in "SERVICE25", not "E25" in it nor "1" in "E12").
function standsAlone(whole, part, at) {
  const end = at + part.length;
  return charClass(whole[at - 1]) !== charClass(whole[at]) && charClass(whole[end - 1]) !== charClass(whole[end]);
}

function occursAlone(whole, part) {
  for (let at = whole.indexOf(part); at >= 0; at = whole.indexOf(part, at + 1)) {
    if (standsAlone(whole, part, at)) return true;
  }
  return false;
}

// Stricter than the match score, which also ranks near misses: a code the
// technician typed names a map fault only when the two are the same code, or
// one holds the other whole (at least two characters, at a boundary between
// letters and digits). "Service 34" does not name "Service 32", nor "1"
// every code with a 1 in it.
export function isSameFaultCode(typed, candidate) {
  const a = normalizeFaultCode(typed);
  const b = normalizeFaultCode(candidate);
  if (!a || !b) return false;
  if (a === b) return true;
  const [short, long] = a.length < b.length ? [a, b] : [b, a];
  return short.length >= 2 && occursAlone(long, short);
}

// A map fault that was recognised from the typed code (not one a lesson
// opened) and whose code is really the one typed.
export function isRecognisedMapFault(mapMatch, filters = {}) {
  return Boolean(mapMatch) && isSameFaultCode(filters.fault_code, mapMatch.matched_code);
}

export function getFaultCodeBrandKey(entry) {
  return canonicalBrand(entry?.brand || entry?.costruttore || '');
}

export function findBestFaultCodeMatch(value, brand, entries = knowledgeState.catalogoContext.faultCodeEntries) {
  const text = asText(value).replace(/\s+/g, ' ').slice(0, 80);
  if (!text) return null;
  const brandKey = canonicalBrand(brand);
  let best = null;
  for (const entry of asArray(entries)) {
    let score = matchesFaultCode(text, entry.code);
    if (!score) continue;
    if (brandKey && brandKey === getFaultCodeBrandKey(entry)) score += 2;
    if (!best || score > best.score) best = { ...entry, score };
  }
  return best;
}

const familyOf = (row) => asText(row.famiglia) || asText(row.modello);

function catalogueTexts(lang) {
  return isItalian(lang)
    ? {
      check: 'Verifica il fault sul dispositivo',
      investigate: (cause) => `Indaga la causa probabile: ${cause || 'non specificata'}`,
      tool: 'Diagnostica locale',
      expected: 'Causa identificata',
      anomalous: 'Fault persistente',
      ruleOut: 'Se il codice letto a display non coincide, escludi questa ipotesi.',
    }
    : {
      check: 'Check the fault on the device',
      investigate: (cause) => `Investigate the probable cause: ${cause || 'not specified'}`,
      tool: 'Local diagnostics',
      expected: 'Cause identified',
      anomalous: 'Fault persists',
      ruleOut: 'If the code on the display does not match, rule out this hypothesis.',
    };
}

const emptyStep = (step, azione) => ({ step, azione, strumento: '', valore_atteso: '', valore_anomalo: '' });

function catalogueHypothesis(row, filters, lang) {
  const texts = catalogueTexts(lang);
  const family = familyOf(row);
  return {
    causa: `${row.codice} — ${row.descrizione_costruttore ?? ''}`,
    probabilita: 'alta',
    condizioni: [`Fault code ${row.codice} attivo su ${row.costruttore}${family ? ` ${family}` : ''}`],
    verifica: [
      emptyStep(1, asText(row.azione_immediata) || texts.check),
      {
        step: 2,
        azione: texts.investigate(asText(row.causa_probabile)),
        strumento: texts.tool,
        valore_atteso: texts.expected,
        valore_anomalo: texts.anomalous,
      },
    ],
    esclusione: texts.ruleOut,
    _score: 42 + (asText(filters.costruttore) ? 4 : 0) + (asText(filters.modello) ? 4 : 0),
    _source: 'fault_code',
    _blockLabel: 'Fault code diretto',
    _elemento: family || asText(row.costruttore),
    _brands: [row.costruttore],
    _models: family ? [family] : [],
  };
}

// Every catalogue row whose code contains the typed code or lies inside it,
// narrowed by manufacturer and model when given. Fetches the catalogues, so
// the canonical fast path that runs afterwards finds them in the cache.
export async function searchFaultCodeCatalog(filters = {}, { readFile = fetchVocabolario, lang } = {}) {
  const target = normalizeFaultCode(filters.fault_code);
  if (!target) return [];
  const brand = asText(filters.costruttore);
  const model = asText(filters.modello);
  const found = [];
  for (const path of FAULT_CODE_FILES) {
    for (const row of asArray(await readFile(path))) {
      const code = normalizeFaultCode(row?.codice);
      if (!code || !(code.includes(target) || target.includes(code))) continue;
      if (brand && !matchesBrand(brand, row.costruttore)) continue;
      if (model && !matchesNormalized(model, `${familyOf(row)} ${row.descrizione_costruttore ?? ''}`)) continue;
      found.push(catalogueHypothesis(row, filters, lang));
    }
  }
  return found;
}

function firstMatchingMapping(fault, brand) {
  for (const [key, mapping] of Object.entries(fault?.manufacturers_mapping ?? {})) {
    if (matchesBrand(key, brand)) return mapping;
  }
  return null;
}

function enrichmentFrom(fault) {
  return {
    cause: asText(asArray(fault.common_causes)[0]) || asText(fault.description),
    action: asText(asArray(fault.troubleshooting_tree)[0]?.text),
  };
}

const domainDatasets = (readCached, lang) => DOMAIN_DATASETS.map(({ path }) => asArray(readCached(path, lang)));

// Cause and first action of the canonical row from the domain faults that
// carry the same manufacturer code, preferring the map fault's links.
function canonicalEnrichment(row, mapMatch, readCached, lang) {
  const linked = asArray(mapMatch?.linked_domain_faults);
  let found = null;
  for (const dataset of domainDatasets(readCached, lang)) {
    for (const fault of dataset) {
      const mapping = firstMatchingMapping(fault, row.costruttore);
      if (!mapping || matchesFaultCode(mapping.code, row.codice) < 6) continue;
      if (linked.length && !linked.includes(fault.fault_id)) continue;
      found = enrichmentFrom(fault);
      break;
    }
    if (found?.action) break;
  }
  return found;
}

export function findCanonicalMatch(filters = {}, mapMatch = null, { readCached = getCachedVocabolario, lang } = {}) {
  const target = normalizeFaultCode(filters.fault_code);
  const brand = asText(filters.costruttore);
  if (!target || !brand) return null;
  const rows = [];
  for (const path of FAULT_CODE_FILES) {
    for (const row of asArray(readCached(path, lang))) {
      if (matchesBrand(brand, row?.costruttore) && normalizeFaultCode(row.codice) === target) rows.push(row);
    }
  }
  // Two rows with the same code would make the choice a guess.
  if (rows.length !== 1) return null;
  const [row] = rows;
  const enrichment = mapMatch ? canonicalEnrichment(row, mapMatch, readCached, lang) : null;
  const family = familyOf(row);
  const defaultAction = isItalian(lang) ? 'Verifica il fault sul dispositivo' : 'Check the fault on the device';
  const cause = enrichment?.cause || asText(row.causa_probabile) || 'non specificata';
  return {
    causa: `${row.codice} — ${row.descrizione_costruttore ?? ''}`,
    probabilita: 'alta',
    condizioni: [`Fault code ${row.codice} — ${row.costruttore}${family ? ` ${family}` : ''}`],
    verifica: [
      emptyStep(1, enrichment?.action || asText(row.azione_immediata) || defaultAction),
      emptyStep(2, `Causa probabile: ${cause}`),
    ],
    esclusione: asText(row.esclusione),
    _score: 100,
    _source: 'fault_code',
    _certainty: 'canonical',
    _blockLabel: row.costruttore,
    _elemento: family || asText(row.costruttore),
    _brands: [row.costruttore],
    _models: family ? [family] : [],
  };
}

const SYMPTOM_TRANSLATIONS = [
  ['overcurrent', 'Sovracorrente'],
  ['overload', 'Sovraccarico termico'],
  ['communication', 'Perdita nodo / comunicazione'],
  ['wire break', 'Cavo interrotto'],
  // A word start, so every ending of the English word matches.
  ['out of specif', 'Segnale fuori specifica'],
  ['channel discrepancy', 'Discrepanza canali sicurezza'],
];

export function translateMapSymptom(value, lang) {
  if (!isItalian(lang)) return value;
  const normalized = normalizeText(value);
  const row = SYMPTOM_TRANSLATIONS.find(([key]) => normalized.includes(key));
  return row ? row[1] : value;
}

const SEVERITY_LABELS = [
  ['e stop', 'Arresto di sicurezza', 'Safety stop'],
  ['fault stop', 'Fermo macchina', 'Machine stop'],
  ['warning', 'Avviso', 'Warning'],
];

export function translateMapSeverity(value, lang) {
  const normalized = normalizeText(value);
  const row = SEVERITY_LABELS.find(([key]) => normalized.includes(key));
  if (!row) return value;
  return isItalian(lang) ? row[1] : row[2];
}

// The map fault whose manufacturer mapping best explains the typed code.
export function findMapFaultMatch(filters = {}, { readCached = getCachedVocabolario, lang } = {}) {
  const code = asText(filters.fault_code);
  if (!normalizeFaultCode(code)) return null;
  const brand = asText(filters.costruttore);
  let best = null;
  for (const fault of asArray(readCached(FAULT_MAP_PATH, lang))) {
    for (const [key, mapping] of Object.entries(fault?.manufacturers_mapping ?? {})) {
      const codeScore = matchesFaultCode(code, mapping?.code);
      if (codeScore < 3) continue;
      const brandScore = !brand ? 2 : matchesBrand(brand, key) ? 8 : -4;
      const total = 2 * codeScore + brandScore;
      if (!best || total > best.total) best = { fault, key, mapping, total };
    }
  }
  if (!best) return null;
  const { fault, key, mapping, total } = best;
  const match = {
    ...fault,
    matched_brand: key,
    matched_code: mapping.code,
    standard_symptom_it: translateMapSymptom(fault.standard_symptom, lang),
    severity_it: translateMapSeverity(fault.severity, lang),
    _score: total,
  };
  if (mapping.description != null) match.matched_description = mapping.description;
  enrichMapMatch(match, readCached, lang);
  return match;
}

// The map fault a diagnosis shows and ranks with: only one whose code really
// is the typed one.
export function recogniseMapFault(filters = {}, options = {}) {
  const match = findMapFaultMatch(filters, options);
  return isRecognisedMapFault(match, filters) ? match : null;
}

function enrichMapMatch(match, readCached, lang) {
  const linked = asArray(match.linked_domain_faults);
  let fallback = null;
  for (const dataset of domainDatasets(readCached, lang)) {
    for (const fault of dataset) {
      const mapping = firstMatchingMapping(fault, match.matched_brand);
      if (!mapping || matchesFaultCode(mapping.code, match.matched_code) < 6) continue;
      const candidate = enrichmentFrom(fault);
      if (linked.includes(fault.fault_id)) {
        match.causa_probabile = candidate.cause;
        match.azione_immediata = candidate.action;
        fallback = null;
        break;
      }
      if (!fallback) fallback = candidate;
    }
    if (match.azione_immediata) return;
  }
  if (fallback && !match.azione_immediata) {
    match.causa_probabile = fallback.cause;
    match.azione_immediata = fallback.action;
  }
}

// One normalized text per knowledge-base entry, holding everything a typed
// keyword, model, component or code may be found in. Built on first use and
// kept on the cached entry (`_searchText`), so a ranking pass normalizes
// each entry once for the life of the cache.
import { normalizeText } from '../../knowledge/text.js';
import { asArray } from '../../knowledge/values.js';

function joinParts(parts) {
  return normalizeText(parts.filter((part) => part != null && String(part) !== '').join(' '));
}

function memoized(entry, build) {
  if (!entry || typeof entry !== 'object') return '';
  if (typeof entry._searchText !== 'string') entry._searchText = joinParts(build(entry));
  return entry._searchText;
}

function vocabularyCodeParts(code) {
  if (code && typeof code === 'object') {
    return [code.codice, code.costruttore, code.modello, code.famiglia, code.descrizione_costruttore, code.causa_probabile];
  }
  return [code];
}

function vocabularyParts(entry) {
  const element = entry.elemento ?? {};
  return [
    entry.id, entry.dominio, entry.livello_isa95, element.nome, element.descrizione_breve,
    ...asArray(element.sinonimi),
    ...asArray(entry.costruttori_applicabili),
    ...asArray(entry.sintomi_osservabili).map((symptom) => symptom?.descrizione),
    ...asArray(entry.tag),
    entry.note_campo,
    ...asArray(entry.ipotesi_guasto).flatMap((ipotesi) => [
      ipotesi?.causa, ipotesi?.descrizione, ...asArray(ipotesi?.condizioni), ipotesi?.esclusione,
      ...asArray(ipotesi?.verifica).flatMap((check) => [
        check?.azione, check?.esito_atteso, check?.valore_atteso, check?.valore_anomalo, check?.strumento,
      ]),
    ]),
    ...asArray(entry.fault_codes).flatMap(vocabularyCodeParts),
  ];
}

function domainParts(fault) {
  return [
    fault.fault_id, fault.domain, fault.standard_symptom, fault.description, fault.normative_reference,
    ...asArray(fault.common_causes),
    ...Object.entries(fault.manufacturers_mapping ?? {}).flatMap(([brand, mapping]) => [brand, mapping?.code, mapping?.name]),
    ...asArray(fault.troubleshooting_tree).flatMap((node) => [
      node?.text, ...asArray(node?.options).map((option) => option?.label),
    ]),
  ];
}

export function getVocabularySearchText(entry) {
  return memoized(entry, vocabularyParts);
}

export function getDomainSearchText(fault) {
  return memoized(fault, domainParts);
}

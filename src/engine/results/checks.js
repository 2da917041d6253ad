// Verification steps of a hypothesis: the vocabulary's own checks, and the
// troubleshooting tree of a domain fault laid out as a plain sequence.

const asText = (value) => (value == null ? '' : String(value));

// The first value that holds some text; older vocabulary files name the
// same field differently, and an empty newer name must not hide the older.
function firstText(...values) {
  for (const value of values) {
    const text = asText(value);
    if (text.trim()) return text;
  }
  return '';
}

function stepNumber(value) {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() && Number.isFinite(Number(value))) return Number(value);
  return null;
}

// A bare string in a check list is the action itself.
function checkFields(item) {
  if (typeof item === 'string') return { azione: item };
  return item && typeof item === 'object' ? item : {};
}

// Checks are read, never edited, once made: every pass shares the ones made
// from the same knowledge-base list.
const checksBySource = new WeakMap();

function remembered(source, build) {
  let checks = checksBySource.get(source);
  if (!checks) checksBySource.set(source, checks = build());
  return checks;
}

export function normalizeChecks(list) {
  if (!Array.isArray(list)) return [];
  return remembered(list, () => list.map((item, position) => {
    const check = checkFields(item);
    return {
      step: stepNumber(check.step) ?? stepNumber(check.ordine) ?? position + 1,
      azione: firstText(check.azione, check.descrizione),
      strumento: firstText(check.strumento),
      valore_atteso: firstText(check.valore_atteso, check.esito_atteso),
      valore_anomalo: firstText(check.valore_anomalo),
    };
  }));
}

const TREE_FIELD_INSTRUMENT = 'Ispezione / strumenti di campo';
const TREE_RESOLVED = 'Causa identificata e risolta';
const TREE_NEXT_STEP = 'Procedi al passo successivo';

// What a domain fault offers when its tree is empty or missing: a first
// look that applies to any machine.
const TREE_FALLBACK_STEP = Object.freeze({
  step: 1,
  azione: 'Controlla visivamente lo stato della macchina, il carico acqua e gli eventuali allarmi a display.',
  strumento: 'Visivo',
  valore_atteso: 'Condizione coerente col funzionamento',
  valore_anomalo: 'Anomalia visibile o allarme attivo',
});

const isResolution = (node) => asText(node.type).trim().toUpperCase() === 'RESOLUTION';

function optionLabels(node) {
  const options = Array.isArray(node.options) ? node.options : [];
  return options.map((option) => asText(option?.label).trim()).filter(Boolean);
}

// The nodes in the order they are stored, not along the branches: the
// dataset authors list them in the order a technician reads them, and the
// checks must not depend on which answer a branch assumes.
export function flattenTreeToChecks(tree) {
  if (!Array.isArray(tree)) return [{ ...TREE_FALLBACK_STEP }];
  return remembered(tree, () => flattenNodes(tree));
}

function flattenNodes(tree) {
  const nodes = tree.filter((node) => node && typeof node === 'object');
  if (!nodes.length) return [{ ...TREE_FALLBACK_STEP }];
  return nodes.map((node, index) => {
    if (isResolution(node)) {
      return { step: index + 1, azione: asText(node.text), strumento: '', valore_atteso: TREE_RESOLVED, valore_anomalo: '' };
    }
    const labels = optionLabels(node);
    return {
      step: index + 1,
      azione: asText(node.text),
      strumento: TREE_FIELD_INSTRUMENT,
      valore_atteso: labels.length ? labels.join(' / ') : TREE_NEXT_STEP,
      valore_anomalo: '',
    };
  });
}

// The cost of one ranking pass as the results screen runs it: the knowledge
// base already in the page's cache, the interventions in Web Storage, the
// history switch on. Timed in node, whose engine is the page's.
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { recogniseMapFault } from '../../src/engine/ranking/fault-codes.js';
import { queryVocabolario } from '../../src/engine/ranking/query.js';
import { STORAGE_KEYS } from '../../src/interventions/store/store.js';
import { cachedShippedReader } from '../../tests/js/kb-fixture.mjs';

function memoryStorage() {
  const items = new Map();
  return {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => { items.set(key, String(value)); },
    removeItem: (key) => { items.delete(key); },
  };
}

const TYPES = ['cottura', 'freddo', 'lavaggio', 'bevande', 'horeca'];
const CAUSES = [
  'Elettrovalvola carico acqua bloccata dal calcare', 'Sonda camera interrotta', 'Pompa di scarico guasta',
  'Resistenza boiler interrotta', 'Relè di avviamento del compressore guasto', 'Candeletta di accensione sporca',
  'Flussimetro bloccato dal calcare', 'Termostato di sicurezza intervenuto', 'Condensatore alettato intasato',
];

// Closed interventions as the history holds them: a few machines seen often,
// every kind of equipment, causes that repeat.
export function sampleInterventions(count) {
  return Array.from({ length: count }, (_, i) => ({
    id: `bench-${i}`,
    machine_code: `KIT-${String(i % 40).padStart(3, '0')}`,
    tipo_impianto: TYPES[i % TYPES.length],
    sintomo: 'allarme',
    causa: `${CAUSES[i % CAUSES.length]} (${i})`,
    soluzione: 'Sostituito il componente e verificato il ciclo completo',
    timestamp: new Date(Date.UTC(2026, 0, 1) + i * 3600000).toISOString(),
  }));
}

export const BENCH_FILTER_SETS = {
  'full filter set': {
    machine_code: 'KIT-007', tipo_impianto: 'cottura', sintomo: 'allarme', componente: 'elettrovalvola',
    costruttore: 'Rational', modello: 'iCombi Pro', fault_code: 'Service 11',
  },
  'type and symptom': { tipo_impianto: 'lavaggio', sintomo: 'acqua' },
  'symptom alone': { sintomo: 'acqua' },
};

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

async function timePasses(filters, readCached, passes) {
  const mapMatch = recogniseMapFault(filters, { readCached, lang: 'it' });
  const options = { readCached, lang: 'it', historyEnabled: true };
  // Steady state: the engine has compiled the pass and the caches are warm.
  for (let i = 0; i < 200; i += 1) await queryVocabolario(filters, mapMatch, options);
  const times = [];
  for (let i = 0; i < passes; i += 1) {
    const start = performance.now();
    await queryVocabolario(filters, mapMatch, options);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return { median: percentile(times, 0.5), p99: percentile(times, 0.99) };
}

// → printable lines, one per filter set and history size.
export async function rankingFigures({ sizes = [500, 5000], passes = 400 } = {}) {
  const readCached = cachedShippedReader('it');
  const saved = globalThis.localStorage;
  globalThis.localStorage = memoryStorage();
  const lines = [];
  try {
    for (const size of sizes) {
      globalThis.localStorage.setItem(STORAGE_KEYS.interventi, JSON.stringify(sampleInterventions(size)));
      for (const [name, filters] of Object.entries(BENCH_FILTER_SETS)) {
        const { median, p99 } = await timePasses(filters, readCached, passes);
        lines.push(`ranking pass, ${name}, ${size} stored interventions: median ${median.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms`);
      }
    }
  } finally {
    globalThis.localStorage = saved;
  }
  return lines;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const line of await rankingFigures()) console.log(line);
}

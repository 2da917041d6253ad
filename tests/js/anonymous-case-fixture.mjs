// Stand-ins for the page's Web Storage and connection state, and the
// intervention records the sharing tests build cases from.
import { afterEach } from 'node:test';

export function fakeStorage(initial = {}) {
  const values = new Map(Object.entries(initial));
  return {
    values,
    getItem: (key) => (values.has(key) ? values.get(key) : null),
    setItem: (key, value) => values.set(key, String(value)),
  };
}

function setGlobal(name, value) {
  Object.defineProperty(globalThis, name, { value, configurable: true, writable: true });
}

// Installs a fresh storage holding `stored` (key → value, JSON-encoded
// unless already text) and a device that is online unless told otherwise.
export function useDevice(stored = {}, { online = true } = {}) {
  const initial = Object.fromEntries(Object.entries(stored)
    .map(([key, value]) => [key, typeof value === 'string' ? value : JSON.stringify(value)]));
  const storage = fakeStorage(initial);
  setGlobal('localStorage', storage);
  setGlobal('navigator', { onLine: online });
  return {
    storage,
    read: (key) => JSON.parse(storage.values.get(key) ?? 'null'),
  };
}

const savedFetch = globalThis.fetch;
const savedNavigator = Object.getOwnPropertyDescriptor(globalThis, 'navigator');

afterEach(() => {
  delete globalThis.localStorage;
  if (savedNavigator) Object.defineProperty(globalThis, 'navigator', savedNavigator);
  else delete globalThis.navigator;
  globalThis.fetch = savedFetch;
});

// A closed job with everything a good case needs: symptom, cause,
// solution; the customer-side fields must never reach the case.
export const INTERVENTO = Object.freeze({
  id: 1767225600000,
  data: '2026-01-01T00:00:00.000Z',
  tipo_impianto: 'cottura',
  sintomo: 'allarme',
  quando: 'avvio',
  precedenti: 'ricorrente',
  machine_id: 'mach_oven_001',
  machine_code: 'OVN-COMBI-01',
  machine_name: 'Forno combinato cucina',
  machine_site: 'Ristorante Demo',
  machine_area: 'Cucina principale',
  cliente: 'Trattoria Da Mario',
  impianto: 'Linea calda',
  componente: 'Sonda camera',
  costruttore: 'Rational',
  modello: 'iCombi Pro 6-1/1',
  fault_code: 'Service 34.1',
  canonical_fault_id: 'STD-HORECA-001',
  canonical_domain: 'cottura',
  canonical_symptom: 'Errore sonda',
  canonical_severity: 'Blocco',
  causa: 'Sonda camera interrotta',
  soluzione: 'Sostituita la sonda camera',
  ricambi: ['Sonda camera'],
  durata: '1h',
  note: 'Chiamare Mario al 333 1234567, mario@trattoria.it',
  foto: ['photo_1767225600000_abc123'],
  vocabolario_ref: ['H01_COT_001'],
});

export const HYPOTHESIS = Object.freeze({
  causa: 'Sonda camera interrotta',
  verifica: [
    {
      step: 1,
      azione: 'Confrontare la lettura a display con un termometro di riferimento',
      strumento: 'Termometro digitale',
      valore_atteso: 'Differenza < 3°C',
      valore_anomalo: '',
    },
    {
      step: 2,
      azione: 'Misurare la resistenza della sonda a temperatura ambiente',
      strumento: 'Multimetro',
      valore_atteso: 'Circa 1080 Ω',
      valore_anomalo: 'Circuito aperto',
    },
  ],
});

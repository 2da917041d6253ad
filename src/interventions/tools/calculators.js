// The five field calculators as pure functions of the typed values (texts
// or numbers). Each gives either an input message, or the computed lines
// and a status: { error } or { lines: [{ label, value }], status: { tone, text } },
// tone 'ok' (green), 'warn' (amber) or 'error' (red).
import { formatFixed, inRange, isNumber, MAX_TOOL_RESULT, parseDecimal } from './numbers.js';

export const OUT_OF_RANGE_MESSAGE = 'Valore fuori scala: controlla le cifre inserite';
export const EFFICIENCY_RANGE_MESSAGE = "L'efficienza va da 10 a 100 %";

export const WATER_SPECIFIC_HEAT_KJ = 4.186;
// IEC 60751 coefficients of the α = 0.00385 platinum curve.
export const PT_A = 3.9083e-3;
export const PT_B = -5.775e-7;
export const PT_R0 = Object.freeze({ 100: 100, 1000: 1000 });

const ok = (text) => ({ tone: 'ok', text });
const warn = (text) => ({ tone: 'warn', text });
const bad = (text) => ({ tone: 'error', text });

// Reads the values; → { numbers } or { error }. Every value must be a
// number above 0 unless `positive` is false; a figure out of any sane
// range is named as such before the calculator's own message.
function readAll(values, message, { positive = true } = {}) {
  const numbers = values.map(parseDecimal);
  if (numbers.some((n) => isNumber(n) && !inRange(n))) return { error: OUT_OF_RANGE_MESSAGE };
  if (numbers.some((n) => !isNumber(n) || (positive && n <= 0))) return { error: message };
  return { numbers };
}

const resultsFit = (...results) => results.every((value) => inRange(value, MAX_TOOL_RESULT));

function outcome(lines, status, results) {
  return resultsFit(...results) ? { lines, status } : { error: OUT_OF_RANGE_MESSAGE };
}

export function computeWaterFlow({ volume, time } = {}) {
  const read = readAll([volume, time], 'Inserire volume raccolto e tempo misura');
  if (read.error) return read;
  const [litres, seconds] = read.numbers;
  const flow = (litres / seconds) * 60;
  return outcome(
    [{ label: 'Portata reale:', value: `${formatFixed(flow, 2)} L/min` }],
    flow < 3 ? warn('Portata bassa: controlla filtro, rete, elettrovalvola o addolcitore') : ok('Portata calcolata'),
    [flow],
  );
}

export function computeHeatingTime({ volume, start, target, power, efficiency } = {}) {
  const read = readAll([volume, start, target, power, efficiency], 'Inserire volume, temperature, potenza ed efficienza');
  if (read.error) return read;
  const [litres, from, to, kw, percent] = read.numbers;
  if (percent < 10 || percent > 100) return { error: EFFICIENCY_RANGE_MESSAGE };
  const delta = to - from;
  if (delta <= 0) return { error: 'La temperatura target deve essere maggiore di quella iniziale' };
  const energy = (litres * WATER_SPECIFIC_HEAT_KJ * delta) / 3600;
  const hours = energy / ((kw * percent) / 100);
  return outcome(
    [
      { label: 'Energia richiesta:', value: `${formatFixed(energy, 2)} kWh` },
      { label: 'Tempo stimato:', value: `${formatFixed(hours * 60, 0)} min` },
    ],
    hours > 1.5 ? warn('Tempo alto: verifica alimentazione, resistenza o dispersioni') : ok('Tempo stimato coerente'),
    [energy, hours * 60],
  );
}

export function computeHeaterPower({ voltage, resistance } = {}) {
  const read = readAll([voltage, resistance], 'Inserire tensione e resistenza');
  if (read.error) return read;
  const [volts, ohms] = read.numbers;
  const current = volts / ohms;
  const kw = (volts * current) / 1000;
  let status = ok('Valore coerente');
  if (kw < 1) status = warn('Potenza molto bassa: possibile resistenza stanca o errata');
  else if (kw > 6) status = warn('Potenza elevata: controlla protezioni e sezione linea');
  return outcome(
    [
      { label: 'Corrente stimata:', value: `${formatFixed(current, 2)} A` },
      { label: 'Potenza stimata:', value: `${formatFixed(kw, 2)} kW` },
    ],
    status,
    [current, kw],
  );
}

export function computeDoseRate({ ml, time } = {}) {
  const read = readAll([ml, time], 'Inserire volume e tempo di dosaggio');
  if (read.error) return read;
  const [millilitres, seconds] = read.numbers;
  const rate = millilitres / seconds;
  const perMinute = rate * 60;
  return outcome(
    [
      { label: 'Portata dosatore:', value: `${formatFixed(perMinute, 1)} ml/min` },
      { label: 'Equivalente:', value: `${formatFixed(rate, 2)} ml/s` },
    ],
    perMinute < 20 ? warn('Dosaggio lento: verifica tubo, rullo, aria o pescaggio') : ok('Portata di dosaggio calcolata'),
    [perMinute, rate],
  );
}

// Callendar–Van Dusen above 0 °C solved for T; linear below.
export function ptTemperature(ratio) {
  if (ratio >= 1) return (-PT_A + Math.sqrt(PT_A * PT_A - 4 * PT_B * (1 - ratio))) / (2 * PT_B);
  return (ratio - 1) / PT_A;
}

// A reading below 0 Ω is no reading: the probe is not measured yet.
export function computePT({ ohm, type } = {}) {
  const read = readAll([ohm], 'Inserire la resistenza', { positive: false });
  if (read.error) return read;
  const [ohms] = read.numbers;
  if (ohms < 0) return { error: 'Inserire la resistenza' };
  const r0 = PT_R0[String(type ?? '').trim()] ?? PT_R0[100];
  const ratio = ohms / r0;
  const celsius = ptTemperature(ratio);
  let status = ok('Valore plausibile');
  if (ratio > 3) status = bad('Resistenza troppo alta — possibile circuito aperto o sonda degradata');
  else if (ratio < 0.2) status = bad('Resistenza troppo bassa — possibile cortocircuito');
  const ratioLine = { label: 'Rapporto R/R0:', value: formatFixed(ratio, 4) };
  // Far beyond the curve (an open probe) there is no temperature to give,
  // only the reading's verdict.
  if (Number.isNaN(celsius)) return outcome([ratioLine], status, [ratio]);
  return outcome([{ label: 'Temperatura:', value: `${formatFixed(celsius, 1)} °C` }, ratioLine], status, [celsius, ratio]);
}

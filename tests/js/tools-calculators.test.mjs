// The field calculators as a technician checks them on site: known
// readings give the figures he expects, and slips of the keyboard give a
// message, never NaN, Infinity or an exception.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  computeDoseRate, computeHeaterPower, computeHeatingTime, computePT, computeWaterFlow,
  EFFICIENCY_RANGE_MESSAGE, OUT_OF_RANGE_MESSAGE,
} from '../../src/interventions/tools/calculators.js';
import { formatFixed, parseDecimal } from '../../src/interventions/tools/numbers.js';

// The lines as the card reads them, then the status tone and text.
const read = (result) => (result.error
  ? { error: result.error }
  : { lines: result.lines.map(({ label, value }) => `${label} ${value}`), tone: result.status.tone, status: result.status.text });

const HEAT = { volume: '12', start: '18', target: '85', power: '3.0', efficiency: '90' };

// [calculator, inputs, expected]
const WORKED = [
  ['flow 2.5 L in 18 s', computeWaterFlow, { volume: '2.5', time: '18' },
    { lines: ['Portata reale: 8.33 L/min'], tone: 'ok', status: 'Portata calcolata' }],
  ['flow with a decimal comma', computeWaterFlow, { volume: '2,5', time: '18' },
    { lines: ['Portata reale: 8.33 L/min'], tone: 'ok', status: 'Portata calcolata' }],
  ['slow fill: 0.5 L in 20 s', computeWaterFlow, { volume: '0,5', time: '20' },
    { lines: ['Portata reale: 1.50 L/min'], tone: 'warn', status: 'Portata bassa: controlla filtro, rete, elettrovalvola o addolcitore' }],
  ['flow of exactly 3 L/min is normal', computeWaterFlow, { volume: '3', time: '60' },
    { lines: ['Portata reale: 3.00 L/min'], tone: 'ok', status: 'Portata calcolata' }],
  ['12 L boiler from 18 to 85 °C on 3 kW at 90 %', computeHeatingTime, HEAT,
    { lines: ['Energia richiesta: 0.93 kWh', 'Tempo stimato: 21 min'], tone: 'ok', status: 'Tempo stimato coerente' }],
  ['50 L tank on 2 kW takes too long', computeHeatingTime, { ...HEAT, volume: '50', power: '2' },
    { lines: ['Energia richiesta: 3.90 kWh', 'Tempo stimato: 130 min'], tone: 'warn', status: 'Tempo alto: verifica alimentazione, resistenza o dispersioni' }],
  ['element 230 V on 26.5 Ω', computeHeaterPower, { voltage: '230', resistance: '26.5' },
    { lines: ['Corrente stimata: 8.68 A', 'Potenza stimata: 2.00 kW'], tone: 'ok', status: 'Valore coerente' }],
  ['a 3 kW element at 230 V draws about 13 A', computeHeaterPower, { voltage: '230', resistance: '17,63' },
    { lines: ['Corrente stimata: 13.05 A', 'Potenza stimata: 3.00 kW'], tone: 'ok', status: 'Valore coerente' }],
  ['worn element: 230 V on 80 Ω', computeHeaterPower, { voltage: '230', resistance: '80' },
    { lines: ['Corrente stimata: 2.88 A', 'Potenza stimata: 0.66 kW'], tone: 'warn', status: 'Potenza molto bassa: possibile resistenza stanca o errata' }],
  ['400 V on 20 Ω is a big element', computeHeaterPower, { voltage: '400', resistance: '20' },
    { lines: ['Corrente stimata: 20.00 A', 'Potenza stimata: 8.00 kW'], tone: 'warn', status: 'Potenza elevata: controlla protezioni e sezione linea' }],
  ['dosing 18 ml in 12 s', computeDoseRate, { ml: '18', time: '12' },
    { lines: ['Portata dosatore: 90.0 ml/min', 'Equivalente: 1.50 ml/s'], tone: 'ok', status: 'Portata di dosaggio calcolata' }],
  ['dosing 3 ml in 12 s is slow', computeDoseRate, { ml: '3', time: '12' },
    { lines: ['Portata dosatore: 15.0 ml/min', 'Equivalente: 0.25 ml/s'], tone: 'warn', status: 'Dosaggio lento: verifica tubo, rullo, aria o pescaggio' }],
  ['PT100 at 107.8 Ω', computePT, { ohm: '107.8', type: '100' },
    { lines: ['Temperatura: 20.0 °C', 'Rapporto R/R0: 1.0780'], tone: 'ok', status: 'Valore plausibile' }],
  ['PT100 at 138.5 Ω is about 100 °C', computePT, { ohm: '138,5', type: '100' },
    { lines: ['Temperatura: 100.0 °C', 'Rapporto R/R0: 1.3850'], tone: 'ok', status: 'Valore plausibile' }],
  ['PT1000 at 1385 Ω', computePT, { ohm: '1385', type: '1000' },
    { lines: ['Temperatura: 100.0 °C', 'Rapporto R/R0: 1.3850'], tone: 'ok', status: 'Valore plausibile' }],
  ['PT100 at exactly 100 Ω: 0.0, never -0.0', computePT, { ohm: '100', type: '100' },
    { lines: ['Temperatura: 0.0 °C', 'Rapporto R/R0: 1.0000'], tone: 'ok', status: 'Valore plausibile' }],
  ['PT100 in a cold room: 92.16 Ω', computePT, { ohm: '92.16', type: '100' },
    { lines: ['Temperatura: -20.1 °C', 'Rapporto R/R0: 0.9216'], tone: 'ok', status: 'Valore plausibile' }],
  ['PT100 reading 350 Ω', computePT, { ohm: '350', type: '100' },
    { lines: ['Temperatura: 715.3 °C', 'Rapporto R/R0: 3.5000'], tone: 'error', status: 'Resistenza troppo alta — possibile circuito aperto o sonda degradata' }],
  ['PT100 reading 15 Ω', computePT, { ohm: '15', type: '100' },
    { lines: ['Temperatura: -217.5 °C', 'Rapporto R/R0: 0.1500'], tone: 'error', status: 'Resistenza troppo bassa — possibile cortocircuito' }],
  ['PT100 shorted: 0 Ω', computePT, { ohm: '0', type: '100' },
    { lines: ['Temperatura: -255.9 °C', 'Rapporto R/R0: 0.0000'], tone: 'error', status: 'Resistenza troppo bassa — possibile cortocircuito' }],
  ['PT100 at 450 Ω: still on the curve', computePT, { ohm: '450', type: '100' },
    { lines: ['Temperatura: 1062.3 °C', 'Rapporto R/R0: 4.5000'], tone: 'error', status: 'Resistenza troppo alta — possibile circuito aperto o sonda degradata' }],
  ['a PT1000 read as a PT100: beyond the curve, no temperature', computePT, { ohm: '1385', type: '100' },
    { lines: ['Rapporto R/R0: 13.8500'], tone: 'error', status: 'Resistenza troppo alta — possibile circuito aperto o sonda degradata' }],
];

describe('worked readings', () => {
  for (const [name, compute, inputs, expected] of WORKED) {
    test(name, () => assert.deepEqual(read(compute(inputs)), expected));
  }
});

const FLOW_MESSAGE = 'Inserire volume raccolto e tempo misura';
const HEAT_MESSAGE = 'Inserire volume, temperature, potenza ed efficienza';

// [name, calculator, inputs, message]
const REFUSED = [
  ['empty flow fields', computeWaterFlow, { volume: '', time: '' }, FLOW_MESSAGE],
  ['no fields at all', computeWaterFlow, undefined, FLOW_MESSAGE],
  ['zero time', computeWaterFlow, { volume: '2', time: '0' }, FLOW_MESSAGE],
  ['negative volume', computeWaterFlow, { volume: '-2', time: '10' }, FLOW_MESSAGE],
  ['words instead of a number', computeWaterFlow, { volume: 'due litri', time: '10' }, FLOW_MESSAGE],
  ['a number followed by text', computeWaterFlow, { volume: '2 L', time: '10' }, FLOW_MESSAGE],
  ['the infinity sign', computeWaterFlow, { volume: '∞', time: '10' }, FLOW_MESSAGE],
  ['"Infinity" typed out', computeWaterFlow, { volume: 'Infinity', time: '10' }, FLOW_MESSAGE],
  ['1e308 litres', computeWaterFlow, { volume: '1e308', time: '10' }, OUT_OF_RANGE_MESSAGE],
  ['1e999 litres', computeWaterFlow, { volume: '1e999', time: '10' }, OUT_OF_RANGE_MESSAGE],
  ['a time so short the flow has no sense', computeWaterFlow, { volume: '2', time: '1e-300' }, OUT_OF_RANGE_MESSAGE],
  ['start temperature 0 °C', computeHeatingTime, { ...HEAT, start: '0' }, HEAT_MESSAGE],
  ['missing efficiency', computeHeatingTime, { ...HEAT, efficiency: '' }, HEAT_MESSAGE],
  ['efficiency above 100 %', computeHeatingTime, { ...HEAT, efficiency: '150' }, EFFICIENCY_RANGE_MESSAGE],
  ['efficiency below 10 %', computeHeatingTime, { ...HEAT, efficiency: '5' }, EFFICIENCY_RANGE_MESSAGE],
  ['target equal to start', computeHeatingTime, { ...HEAT, target: '18' }, 'La temperatura target deve essere maggiore di quella iniziale'],
  ['target below start', computeHeatingTime, { ...HEAT, target: '10' }, 'La temperatura target deve essere maggiore di quella iniziale'],
  ['-1e308 kW', computeHeatingTime, { ...HEAT, power: '-1e308' }, OUT_OF_RANGE_MESSAGE],
  ['element with no resistance typed', computeHeaterPower, { voltage: '230', resistance: '' }, 'Inserire tensione e resistenza'],
  ['element on 0 Ω', computeHeaterPower, { voltage: '230', resistance: '0' }, 'Inserire tensione e resistenza'],
  ['dosing over 0 s', computeDoseRate, { ml: '18', time: '0' }, 'Inserire volume e tempo di dosaggio'],
  ['dosing "abc"', computeDoseRate, { ml: 'abc', time: '12' }, 'Inserire volume e tempo di dosaggio'],
  ['probe with nothing typed', computePT, { ohm: '', type: '100' }, 'Inserire la resistenza'],
  ['probe with a negative reading', computePT, { ohm: '-5', type: '100' }, 'Inserire la resistenza'],
  ['probe with 1e999 Ω', computePT, { ohm: '1e999', type: '100' }, OUT_OF_RANGE_MESSAGE],
];

describe('input slips give a message', () => {
  for (const [name, compute, inputs, message] of REFUSED) {
    test(name, () => assert.deepEqual(compute(inputs), { error: message }));
  }
});

test('no printed figure is ever NaN, Infinity or in exponent form', () => {
  const samples = ['', '0', '-0', '1', '0,001', '1e-9', '1e9', '999999999', '1e308', '1e999', '∞', 'NaN', ' 7 ', '.5', '5.'];
  const calculators = [
    (a, b) => computeWaterFlow({ volume: a, time: b }),
    (a, b) => computeHeatingTime({ volume: a, start: b, target: '90', power: '3', efficiency: '90' }),
    (a, b) => computeHeaterPower({ voltage: a, resistance: b }),
    (a, b) => computeDoseRate({ ml: a, time: b }),
    (a) => computePT({ ohm: a, type: '1000' }),
  ];
  for (const compute of calculators) {
    for (const a of samples) {
      for (const b of samples) {
        const result = compute(a, b);
        const shown = result.error ?? result.lines.map((line) => line.value).join(' ');
        assert.doesNotMatch(shown, /NaN|Infinity|e[+-]\d/, `${a} / ${b} gave ${shown}`);
      }
    }
  }
});

test('numbers are read with either decimal separator and printed with a point', () => {
  assert.deepEqual(['2,5', '2.5', ' 2,5 ', '+3', '.5', '5,', '1e3', '', '2,5,1', '1.234,5', 'x'].map(parseDecimal),
    [2.5, 2.5, 2.5, 3, 0.5, 5, 1000, NaN, NaN, NaN, NaN]);
  assert.deepEqual([[-0.00001, 1], [-0, 2], [2.005, 1], [-1.25, 1]].map(([v, d]) => formatFixed(v, d)), ['0.0', '0.00', '2.0', '-1.3']);
});

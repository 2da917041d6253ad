// The calculator cards of the tools screen: each "Calcola" reads its card's
// fields, computes, and writes the lines into the card's result area.
import { escapeHtml } from '../../frame/escape.js';
import {
  computeDoseRate, computeHeaterPower, computeHeatingTime, computePT, computeWaterFlow,
} from './calculators.js';

// Tool id → the computation and the field ids it reads, by value name.
export const CALCULATOR_CARDS = Object.freeze({
  'tool-flow': { compute: computeWaterFlow, fields: { volume: 'tool-flow-volume', time: 'tool-flow-time' } },
  'tool-heat-time': {
    compute: computeHeatingTime,
    fields: {
      volume: 'tool-heat-volume', start: 'tool-heat-start', target: 'tool-heat-target', power: 'tool-heat-power',
      efficiency: 'tool-heat-eff',
    },
  },
  'tool-heater': { compute: computeHeaterPower, fields: { voltage: 'tool-heater-v', resistance: 'tool-heater-r' } },
  'tool-dose': { compute: computeDoseRate, fields: { ml: 'tool-dose-ml', time: 'tool-dose-time' } },
  'tool-pt': { compute: computePT, fields: { ohm: 'tool-pt-ohm', type: 'tool-pt-type' } },
});

// Each line its own elements, so that the translation pass rewords the
// label and leaves the figure as it is.
export function toolResultHtml(result) {
  if (result.error) return `<div class="tool-status tool-status-error" role="alert">${escapeHtml(result.error)}</div>`;
  const lines = result.lines.map(({ label, value }) => `<div class="tool-line"><span>${escapeHtml(label)}</span> <strong>${escapeHtml(value)}</strong></div>`);
  const { tone, text } = result.status;
  return `${lines.join('')}<div class="tool-status tool-status-${tone}">${escapeHtml(text)}</div>`;
}

export function runCalculator(toolId) {
  const card = CALCULATOR_CARDS[toolId];
  const area = document.getElementById(`${toolId}-result`);
  if (!card || !area) return null;
  const values = Object.fromEntries(Object.entries(card.fields)
    .map(([name, id]) => [name, document.getElementById(id)?.value ?? '']));
  const result = card.compute(values);
  area.innerHTML = toolResultHtml(result);
  return result;
}

export const calcWaterFlow = () => runCalculator('tool-flow');
export const calcHeatingTime = () => runCalculator('tool-heat-time');
export const calcHeaterPower = () => runCalculator('tool-heater');
export const calcDoseRate = () => runCalculator('tool-dose');
export const calcPT = () => runCalculator('tool-pt');

// Enter in a field of a card computes, as its "Calcola" button does.
export function onToolFieldKey(event) {
  if (event.key !== 'Enter' || event.target?.tagName !== 'INPUT') return;
  const card = event.target.closest('.tool-card');
  if (!card || !CALCULATOR_CARDS[card.id]) return;
  event.preventDefault();
  runCalculator(card.id);
}

// A reading taken on site judged against the expected and anomalous values
// a check gives as free text ("2-4 bar", "tra -10 e -20°C", "< 0,5 bar",
// "Contatto chiuso"), so the technician sees at once whether it is normal.
import { engineState } from '../engine/state.js';

export const QUICK_COMPARE_VERDICTS = Object.freeze({
  ok: Object.freeze({ text: '✓ OK', color: '#4ade80' }),
  check: Object.freeze({ text: '⚠ Verifica', color: '#fbbf24' }),
  anomalous: Object.freeze({ text: '✗ Anomalo', color: '#f87171' }),
});

// A single expected value without a bound accepts readings this close.
export const QUICK_COMPARE_TOLERANCE = 0.15;

const MEASURED_NUMBER = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?/;
const TEXT_NUMBER = /-?\d+[.,]?\d*/g;

// The number the reading starts with; "circa 3 bar" has none and is
// compared as text.
export function readMeasuredNumber(text) {
  const match = MEASURED_NUMBER.exec(String(text ?? '').trim().replace(',', '.'));
  return match ? Number(match[0]) : null;
}

// Every number written in a value text. A "-" right after a digit joins a
// range ("2-4 bar" is 2 and 4), elsewhere it is a sign ("-10 e -20").
export function readTextNumbers(text) {
  const source = String(text ?? '');
  const numbers = [];
  for (const match of source.matchAll(TEXT_NUMBER)) {
    let token = match[0].replace(',', '.');
    if (token.startsWith('-') && /\d/.test(source[match.index - 1] ?? '')) token = token.slice(1);
    numbers.push(Number(token));
  }
  return numbers;
}

const within = (value, numbers) => value >= Math.min(...numbers) && value <= Math.max(...numbers);

function fitsExpected(value, text, numbers) {
  if (numbers.length >= 2) return within(value, numbers);
  const [expected] = numbers;
  if (text.includes('>')) return value > expected;
  if (text.includes('<')) return value < expected;
  return Math.abs(value - expected) <= QUICK_COMPARE_TOLERANCE * Math.abs(expected);
}

function fitsAnomalous(value, text, numbers) {
  if (numbers.length >= 2) return within(value, numbers);
  if (!numbers.length) return false;
  if (text.includes('>')) return value > numbers[0];
  if (text.includes('<')) return value < numbers[0];
  return false;
}

// → one of QUICK_COMPARE_VERDICTS, or null for an empty reading. The
// anomalous range wins over the expected one where both hold.
export function judgeMeasuredValue(measured, expected, anomalous = '') {
  const reading = String(measured ?? '').trim();
  if (!reading) return null;
  const expectedText = String(expected ?? '').toLowerCase();
  const anomalousText = String(anomalous ?? '').toLowerCase();
  const value = readMeasuredNumber(reading);
  const expectedNumbers = readTextNumbers(expectedText);
  if (value !== null && expectedNumbers.length) {
    if (fitsAnomalous(value, anomalousText, readTextNumbers(anomalousText))) return QUICK_COMPARE_VERDICTS.anomalous;
    return fitsExpected(value, expectedText, expectedNumbers) ? QUICK_COMPARE_VERDICTS.ok : QUICK_COMPARE_VERDICTS.check;
  }
  const said = reading.toLowerCase();
  if (expectedText.includes(said) || said.includes('ok') || said.includes('si')) return QUICK_COMPARE_VERDICTS.ok;
  if (anomalousText.includes(said) || said.includes('no') || said.includes('ko')) return QUICK_COMPARE_VERDICTS.anomalous;
  return QUICK_COMPARE_VERDICTS.check;
}

export const quickCompareIds = (position, step) => ({ input: `qc-${position}-${step}`, result: `qcr-${position}-${step}` });

// Run when the reading is committed (Enter or leaving the field) for the
// card at `position` of the list on show and its check numbered `step`.
export function quickCompare(position, step) {
  const ids = quickCompareIds(position, step);
  const input = document.getElementById(ids.input);
  const result = document.getElementById(ids.result);
  if (!input || !result) return;
  const reading = input.value.trim();
  if (!reading) {
    result.textContent = '';
    return;
  }
  const hypothesis = engineState.currentIpotesi[position];
  const check = (Array.isArray(hypothesis?.verifica) ? hypothesis.verifica : [])
    .find((s) => String(s?.step) === String(step));
  if (!check?.valore_atteso) return;
  const verdict = judgeMeasuredValue(reading, check.valore_atteso, check.valore_anomalo);
  result.textContent = verdict.text;
  result.style.color = verdict.color;
}

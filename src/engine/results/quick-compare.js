// A reading taken on site judged against the expected and anomalous values
// a check gives as free text ("2-4 bar", "tra -10 e -20°C", "< 0,5 bar",
// "Contatto chiuso"), so the technician sees at once whether it is normal.
import { engineState } from '../state.js';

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

// A check may give one reading per part of the machine: "Lavaggio 55-65°C,
// risciacquo 80-85°C". Taken as one range that would call 60 °C anomalous
// against "Lavaggio sotto 55°C o risciacquo sotto 80°C" and 70 °C fine, so
// each labelled part is a range of its own. Clauses end at ";", at a comma
// that is not a decimal one, and at "o"/"e"/"or"/"and" before a word.
const CLAUSE_BREAK = /\s*;\s*|\s*,(?!\d)\s*|\s+(?:o|e|or|and|oppure)\s+(?=[a-zà-ù])/i;
const LESS_WORDS = /<|\b(?:sotto|inferiore|meno di|below|under|less than)\b/;
const MORE_WORDS = />|\b(?:sopra|oltre|superiore|più di|piu di|above|over|more than)\b/;
const LABEL_WORDS = /\b(?:tra|fra|da|di|circa|between|about|from|sotto|sopra|oltre|inferiore|superiore|meno|più|piu|below|under|above|over|less|more|than|a)\b/g;

// → [{ text, label, numbers, bound: '<' | '>' | '' }] for the clauses that
// hold a number after a label; one clause alone is no list of ranges.
export function labelledRanges(text) {
  const clauses = String(text ?? '').split(CLAUSE_BREAK).map((clause) => clause.trim()).filter(Boolean);
  const ranges = clauses.map((clause) => {
    const lower = clause.toLowerCase();
    const firstNumber = lower.search(/[-+]?\d/);
    const label = firstNumber > 0
      ? lower.slice(0, firstNumber).replace(/[<>:=≈~]/g, ' ').replace(LABEL_WORDS, ' ').replace(/\s+/g, ' ').trim()
      : '';
    const bound = LESS_WORDS.test(lower) ? '<' : MORE_WORDS.test(lower) ? '>' : '';
    return { text: clause, label, numbers: readTextNumbers(lower), bound };
  }).filter((range) => range.label && range.numbers.length);
  return ranges.length >= 2 ? ranges : [];
}

// A clause's bound ('<', '>' or none) reads as the text of a whole reading.
const inRange = (value, range) => fitsExpected(value, range.bound, range.numbers);

const sameLabel = (a, b) => a.includes(b) || b.includes(a);

// A reading that fits one labelled range is judged against that part only:
// OK unless an anomalous clause of the same part holds. One that fits none
// is anomalous when any anomalous clause holds, else to be checked.
function judgeAgainstRanges(value, ranges, anomalous) {
  const anomalousText = String(anomalous ?? '').toLowerCase();
  const anomalousRanges = labelledRanges(anomalous);
  const fitted = ranges.find((range) => inRange(value, range));
  if (fitted) {
    const bad = anomalousRanges.find((range) => sameLabel(range.label, fitted.label) && inRange(value, range));
    return bad
      ? { verdict: QUICK_COMPARE_VERDICTS.anomalous, range: bad.text }
      : { verdict: QUICK_COMPARE_VERDICTS.ok, range: fitted.text };
  }
  const bad = anomalousRanges.find((range) => inRange(value, range));
  if (bad) return { verdict: QUICK_COMPARE_VERDICTS.anomalous, range: bad.text };
  const anomalousNumbers = readTextNumbers(anomalousText);
  if (!anomalousRanges.length && fitsAnomalous(value, anomalousText, anomalousNumbers)) {
    return { verdict: QUICK_COMPARE_VERDICTS.anomalous, range: '' };
  }
  return { verdict: QUICK_COMPARE_VERDICTS.check, range: '' };
}

// One reading for the whole check: numbers against numbers, else words.
// The anomalous range wins over the expected one where both hold.
function judgeWholeText(reading, value, expected, anomalous) {
  const expectedText = String(expected ?? '').toLowerCase();
  const anomalousText = String(anomalous ?? '').toLowerCase();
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

// → { verdict: one of QUICK_COMPARE_VERDICTS, range: the labelled clause the
// reading was judged against, or '' }, or null for an empty reading.
export function judgeReading(measured, expected, anomalous = '') {
  const reading = String(measured ?? '').trim();
  if (!reading) return null;
  const value = readMeasuredNumber(reading);
  const ranges = value === null ? [] : labelledRanges(expected);
  if (ranges.length) return judgeAgainstRanges(value, ranges, anomalous);
  return { verdict: judgeWholeText(reading, value, expected, anomalous), range: '' };
}

// → one of QUICK_COMPARE_VERDICTS, or null for an empty reading.
export function judgeMeasuredValue(measured, expected, anomalous = '') {
  return judgeReading(measured, expected, anomalous)?.verdict ?? null;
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
  const { verdict, range } = judgeReading(reading, check.valore_atteso, check.valore_anomalo);
  // The verdict alone in its element, so the translation pass knows it; the
  // range is knowledge-base text shown as written.
  const word = document.createElement('span');
  word.textContent = verdict.text;
  result.replaceChildren(word);
  if (range) {
    const which = document.createElement('span');
    which.className = 'qc-range';
    which.setAttribute('translate', 'no');
    which.textContent = ` · ${range}`;
    result.append(which);
  }
  result.style.color = verdict.color;
}

// Only a reading that holds a number can be compared with a measurement.
export function expectsMeasurement(check) {
  return readTextNumbers(check?.valore_atteso).length > 0;
}

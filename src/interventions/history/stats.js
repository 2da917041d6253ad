// The three counters at the top of the history, computed over the whole
// stored list whatever the search shows.
import { recordTime } from '../store/dates.js';
import { DURATA_MAP } from '../store/store.js';
import { HISTORY_TEXTS } from '../intervention-texts.js';

// A class the table does not know, or none, is an hour of work.
export function durataHours(durata) {
  return typeof durata === 'string' && Object.hasOwn(DURATA_MAP, durata) ? DURATA_MAP[durata] : 1;
}

// Same calendar month of the same year, in local time: a job saved on this
// day last year is not "this month".
export function isInMonthOf(record, now) {
  const time = recordTime(record);
  if (!Number.isFinite(time)) return false;
  const date = new Date(time);
  return date.getFullYear() === now.getFullYear() && date.getMonth() === now.getMonth();
}

export function computeStats(list, now = new Date()) {
  const records = Array.isArray(list) ? list : [];
  const totale = records.length;
  const mese = records.filter((record) => isInMonthOf(record, now)).length;
  const hours = records.reduce((sum, record) => sum + durataHours(record?.durata), 0);
  const ore = totale ? `${(hours / totale).toFixed(1)}h` : HISTORY_TEXTS.noValue;
  return { totale, mese, ore };
}

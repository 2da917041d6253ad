// The history screen: the counters over the whole list, and the list as
// filtered by the search box with its average time to diagnosis.
import { computeStats } from './stats.js';
import { filterInterventi } from './search.js';
import { storicoCardHtml, storicoEmptyHtml } from './cards.js';
import { getInterventi, getInterventiSnapshot } from '../store/store.js';
import { renderTdrSummary } from '../closing/tdr-summary.js';

export { viewIntervento } from './detail.js';

const element = (id) => (typeof document === 'undefined' ? null : document.getElementById(id));

function setText(id, text) {
  const el = element(id);
  if (el && el.textContent !== text) el.textContent = text;
}

export function updateStats() {
  const { totale, mese, ore } = computeStats(getInterventiSnapshot());
  setText('stat-totale', String(totale));
  setText('stat-mese', String(mese));
  setText('stat-ore', ore);
}

// The list is read from storage on every keystroke: there is no copy in
// memory that could drift from what is stored.
export function renderStorico() {
  const list = element('storico-list');
  const kept = filterInterventi(getInterventi(), element('search-input')?.value ?? '');
  renderTdrSummary(kept);
  if (!list) return;
  list.innerHTML = kept.length ? kept.map(storicoCardHtml).join('') : storicoEmptyHtml();
}

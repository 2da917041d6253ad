// The markup of the browse index: sections with their groups and items,
// and the detail of a vocabulary or fault-map entry. Everything from the
// knowledge base is escaped; the Italian texts are rows of the page's
// translation tables.
import { escapeHtml } from '../../frame/escape.js';
import { sectionItemCount } from './index-data.js';

export const ITEM_ICONS = Object.freeze({
  vocabolario: '●', faultmap: '⚠', schema: '□', tool: '⚙', refcard: '⚙',
});
export const ITEM_DESC_LENGTH = 80;

export const BROWSE_TEXTS = Object.freeze({
  symptoms: 'Sintomi osservabili:',
  exclusion: 'Esclusione:',
  fieldNotes: 'Note di campo:',
  causes: 'Cause comuni:',
  codes: 'Codici costruttore:',
  guidedWalk: 'Apri percorso guidato →',
  relatedDiagrams: 'Schemi collegati',
});

const PROBABILITY_BADGES = { alta: 'badge-red', media: 'badge-amber' };

const text = (value) => escapeHtml(value === null || value === undefined ? '' : String(value).trim());
const list = (value) => (Array.isArray(value) ? value : []);
const present = (value) => value !== null && value !== undefined && String(value).trim() !== '';

function itemHtml(sectionId, groupName, item, index) {
  const desc = String(item.desc ?? '');
  return `<button type="button" class="idx-item" data-section="${escapeHtml(sectionId)}"`
    + ` data-group="${escapeHtml(groupName)}" data-index="${index}"`
    + ' onclick="openIdxItem(this.dataset.section, this.dataset.group, Number(this.dataset.index))">'
    + `<span class="idx-item-icon" aria-hidden="true">${ITEM_ICONS[item.tipo] ?? '•'}</span>`
    + `<span class="idx-item-text"><span class="idx-item-name">${text(item.nome)}</span>`
    + (desc ? `<span class="idx-item-desc">${text(desc.slice(0, ITEM_DESC_LENGTH))}</span>` : '')
    + '</span><span class="idx-item-arrow" aria-hidden="true">›</span></button>';
}

function groupHtml(sectionId, group) {
  return `<div class="idx-group"><h3 class="idx-group-title">${text(group.group)}</h3>`
    + group.items.map((item, index) => itemHtml(sectionId, group.group, item, index)).join('')
    + '</div>';
}

// Sections start closed; the header is a real button that toggles its body.
export function indexSectionsHtml(sections) {
  return sections.map((section) => `<div class="idx-section" data-section="${escapeHtml(section.id)}">`
    + `<button type="button" class="idx-section-header" aria-expanded="false" onclick="toggleIdxSection(this)">`
    + `<span class="icon">${escapeHtml(section.icon)}</span>`
    + `<span class="idx-section-label">${text(section.label)}</span>`
    + `<span class="idx-section-count">${sectionItemCount(section)}</span>`
    + '<span class="idx-section-arrow" aria-hidden="true">▾</span></button>'
    + `<div class="idx-section-body" hidden>${section.groups.map((group) => groupHtml(section.id, group)).join('')}</div>`
    + '</div>').join('');
}

// "12 contenuti tecnici disponibili", or with a query "3 risultati per "…"",
// the query as typed and never translated.
export function indexStatsHtml(total, visibleCount, typed) {
  if (!present(typed)) return `<span>${total} contenuti tecnici disponibili</span>`;
  return `<span>${visibleCount} risultati per</span> <span translate="no">"${escapeHtml(String(typed))}"</span>`;
}

function stepHtml(step) {
  if (!step || typeof step !== 'object') return '';
  return '<div class="idx-step">'
    + (present(step.azione) ? `<strong>${text(step.azione)}</strong>` : '')
    + (present(step.strumento) ? `<span>🔧 ${text(step.strumento)}</span>` : '')
    + (present(step.valore_atteso) ? `<span class="idx-ok">✓ ${text(step.valore_atteso)}</span>` : '')
    + (present(step.valore_anomalo) ? `<span class="idx-bad">✗ ${text(step.valore_anomalo)}</span>` : '')
    + '</div>';
}

function hypothesisHtml(ipotesi) {
  if (!ipotesi || typeof ipotesi !== 'object') return '';
  const probability = String(ipotesi.probabilita ?? '').trim().toLowerCase();
  return '<div class="card idx-hypothesis">'
    + (probability ? `<span class="badge ${PROBABILITY_BADGES[probability] ?? 'badge-blue'}">${text(probability.toUpperCase())}</span>` : '')
    + (present(ipotesi.causa) ? `<p class="idx-cause">${text(ipotesi.causa)}</p>` : '')
    + list(ipotesi.verifica).map(stepHtml).join('')
    + (present(ipotesi.esclusione) ? `<p class="idx-exclusion"><span>${BROWSE_TEXTS.exclusion}</span> ${text(ipotesi.esclusione)}</p>` : '')
    + '</div>';
}

function bulletList(title, values) {
  const items = list(values).filter(present);
  if (!items.length) return '';
  return `<div class="idx-detail-part"><strong>${title}</strong><ul>${items.map((v) => `<li>${text(v)}</li>`).join('')}</ul></div>`;
}

export function vocabularyDetailHtml(item) {
  const entry = item.entry ?? {};
  const elemento = entry.elemento ?? {};
  const makers = list(entry.costruttori_applicabili).filter(present);
  return (present(elemento.descrizione_breve) ? `<p class="idx-detail-text">${text(elemento.descrizione_breve)}</p>` : '')
    + (makers.length ? `<div class="chip-row">${makers.map((m) => `<span class="chip chip-static">${text(m)}</span>`).join('')}</div>` : '')
    + bulletList(BROWSE_TEXTS.symptoms, list(entry.sintomi_osservabili).map((s) => s?.descrizione))
    + list(entry.ipotesi_guasto).map(hypothesisHtml).join('')
    + (present(entry.note_campo)
      ? `<div class="idx-detail-part"><strong>${BROWSE_TEXTS.fieldNotes}</strong><p>${text(entry.note_campo)}</p></div>` : '');
}

function codesHtml(mapping) {
  if (!mapping || typeof mapping !== 'object' || Array.isArray(mapping)) return '';
  const rows = Object.entries(mapping);
  if (!rows.length) return '';
  return `<div class="idx-detail-part"><strong>${BROWSE_TEXTS.codes}</strong>`
    + rows.map(([maker, row]) => `<p class="idx-code">${text(maker)}: ${text(row?.code)} — ${text(row?.name)}</p>`).join('')
    + '</div>';
}

// `datasetLabel` is the dataset's name in the current language.
export function faultMapDetailHtml(item, datasetLabel) {
  const entry = item.entry ?? {};
  const hasTree = list(entry.troubleshooting_tree).length > 0;
  return `<p class="idx-detail-meta">${text(datasetLabel)} · ${text(item.severity)}</p>`
    + (present(entry.description) ? `<p class="idx-detail-text">${text(entry.description)}</p>` : '')
    + bulletList(BROWSE_TEXTS.causes, entry.common_causes)
    + codesHtml(entry.manufacturers_mapping)
    + (hasTree ? '<button type="button" class="btn btn-secondary idx-walk-btn" onclick="openIdxFaultWalk()">'
      + `${BROWSE_TEXTS.guidedWalk}</button>` : '');
}

// The diagrams a detail proposes; each button leaves the detail for the viewer.
export function relatedDiagramsHtml(entries, lang) {
  if (!entries.length) return '';
  return `<div class="card idx-related"><h3 class="card-title">${BROWSE_TEXTS.relatedDiagrams}</h3><div class="btn-row">`
    + entries.map((entry) => `<button type="button" class="btn btn-secondary btn-sm schema-btn"`
      + ` data-schema-id="${escapeHtml(entry.id)}" onclick="openSchemaFromIndex(this.dataset.schemaId)">`
      + `📑 ${text((lang !== 'it' && entry.titolo_en) || entry.titolo || entry.id)}</button>`).join('')
    + '</div></div>';
}

// A tool's reasons as the page shows them, joined by " · ". A reason made
// of a fixed lead and a value shows them in separate elements: the
// translation pass rewords the lead and an equipment or symptom label; a
// part name or the words it was found by are the technician's and the
// knowledge base's own, shown as written.
import { escapeHtml } from '../../frame/escape.js';
import { TOOL_KEYWORD_REASON, TOOL_REASONS } from './scoring.js';

const LABEL_LEADS = [TOOL_REASONS.type, TOOL_REASONS.symptom];
const WRITTEN_LEADS = [TOOL_REASONS.component, ...Object.values(TOOL_KEYWORD_REASON)];

function reasonHtml(reason) {
  const text = String(reason ?? '');
  const lead = [...LABEL_LEADS, ...WRITTEN_LEADS].find((candidate) => text.startsWith(`${candidate} `));
  if (!lead || text === TOOL_REASONS.anyComponent) return `<span>${escapeHtml(text)}</span>`;
  const rest = escapeHtml(text.slice(lead.length + 1));
  const value = LABEL_LEADS.includes(lead) ? `<span>${rest}</span>` : `<span translate="no">${rest}</span>`;
  return `<span>${escapeHtml(lead)}</span> ${value}`;
}

export function toolReasonsHtml(reasons = []) {
  return reasons.map(reasonHtml).join(' · ');
}

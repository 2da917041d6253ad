// Checks an anonymous case passes before it may leave the device: no
// personal or identifying trace in its texts, and enough content to be
// useful to the ranking.

// Tried in this order; each adds its code once.
export const PRIVACY_PATTERNS = [
  { code: 'email_detected', pattern: /\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b/i },
  { code: 'phone_detected', pattern: /(?:\+?\d[\d\s().-]{7,}\d)/ },
  { code: 'serial_like_detected', pattern: /\b[a-z]{2,}\d{5,}[a-z0-9_-]*\b/i },
  { code: 'identifier_like_detected', pattern: /\b(ticket|commessa|cliente|sig\.|tel\.|mail)\b/i },
];

// Set by the builder, never typed by anyone: a random id and a time stamp
// are full of digits and would read as a telephone number.
const BUILDER_FIELDS = new Set(['schema_version', 'case_id', 'domain', 'created_at']);

function collectStrings(value, out) {
  if (typeof value === 'string') {
    out.push(value);
  } else if (Array.isArray(value)) {
    for (const item of value) collectStrings(item, out);
  } else if (value && typeof value === 'object') {
    for (const item of Object.values(value)) collectStrings(item, out);
  }
  return out;
}

// Every string of the payload but the builder's own, depth first in field
// order, keys left out.
export function privacyText(payload) {
  const out = [];
  if (!payload || typeof payload !== 'object') return '';
  for (const [key, value] of Object.entries(payload)) {
    if (!BUILDER_FIELDS.has(key)) collectStrings(value, out);
  }
  return out.join(' \n');
}

export function findAnonymousCasePrivacyIssues(payload) {
  const text = privacyText(payload);
  return PRIVACY_PATTERNS.filter(({ pattern }) => pattern.test(text)).map(({ code }) => code);
}

function isEmptyList(value) {
  return !Array.isArray(value) || value.length === 0;
}

export const QUALITY_RULES = [
  { code: 'missing_symptoms', fails: (p) => isEmptyList(p.symptoms) },
  { code: 'missing_diagnostic_path', fails: (p) => isEmptyList(p.diagnostic_path) },
  { code: 'missing_root_cause', fails: (p) => !p.root_cause?.component },
  { code: 'missing_solution', fails: (p) => !p.solution?.details },
  { code: 'low_confidence', fails: (p) => p.root_cause?.confidence === 'medium' },
  { code: 'not_resolved', fails: (p) => p.solution?.resolved !== true },
];

export function findAnonymousCaseQualityIssues(payload) {
  const p = payload && typeof payload === 'object' ? payload : {};
  return QUALITY_RULES.filter((rule) => rule.fails(p)).map(({ code }) => code);
}

// Privacy findings first, then quality, each in table order.
export function validateAnonymousCasePayload(payload) {
  return [
    ...findAnonymousCasePrivacyIssues(payload).map((code) => ({ type: 'privacy', code })),
    ...findAnonymousCaseQualityIssues(payload).map((code) => ({ type: 'quality', code })),
  ];
}

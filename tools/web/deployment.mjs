// Deployment settings are read from the build environment and compiled into
// the page. None has a built-in value: an empty setting switches its feature
// off (no update check, no assistant, no ingest, no relay).
const SETTINGS = {
  publicSiteUrl: 'KALVIRA_PUBLIC_SITE_URL',
  assistantKey: 'KALVIRA_ASSISTANT_KEY',
  ingestUrl: 'KALVIRA_INGEST_URL',
  ingestKey: 'KALVIRA_INGEST_KEY',
  relayUrl: 'KALVIRA_RELAY_URL',
  manualLinks: 'KALVIRA_MANUAL_LINKS',
};

// The company pairing label is 24 ASCII bytes ending with a line feed,
// shared with the company console. The variable holds the 23 characters
// before the line feed (a trailing line feed is accepted); spaces count, so
// it is read untrimmed.
export function pairingLabelSetting(value) {
  const text = String(value ?? '').replace(/\r?\n$/, '');
  if (!text) return '';
  if (!/^[\x20-\x7e]{23}$/.test(text)) {
    throw new Error('KALVIRA_PAIRING_LABEL must be 23 printable ASCII characters (the line feed is added)');
  }
  return `${text}\n`;
}

export function deploymentSettings(env) {
  const out = {};
  for (const [name, variable] of Object.entries(SETTINGS)) {
    out[name] = String(env[variable] ?? '').trim();
  }
  out.publicSiteUrl = out.publicSiteUrl.replace(/\/+$/, '');
  // The relay compares the key byte for byte; a mistyped one would only show
  // as refusals in the field. The message never repeats the value.
  if (out.assistantKey && !/^[0-9a-f]{48}$/.test(out.assistantKey)) {
    throw new Error('KALVIRA_ASSISTANT_KEY must be 48 lowercase hexadecimal characters (24 bytes)');
  }
  if (out.manualLinks) {
    try {
      const parsed = JSON.parse(out.manualLinks);
      out.manualLinks = parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
    } catch {
      throw new Error('KALVIRA_MANUAL_LINKS must be a JSON object of brand → address');
    }
  } else {
    out.manualLinks = {};
  }
  out.pairingLabel = pairingLabelSetting(env.KALVIRA_PAIRING_LABEL);
  return out;
}

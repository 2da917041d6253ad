// Deployment settings compiled into the page by the build. Modules run
// unbundled under node's test runner, where the build constant does not
// exist: every setting is then empty, which switches its feature off.
const EMPTY_SETTINGS = {
  publicSiteUrl: '',
  assistantKey: '',
  ingestUrl: '',
  ingestKey: '',
  relayUrl: '',
  pairingLabel: '',
  manualLinks: {},
};

const compiled = typeof __KALVIRA_DEPLOYMENT__ !== 'undefined' ? __KALVIRA_DEPLOYMENT__ : {};

export const deployment = Object.freeze({ ...EMPTY_SETTINGS, ...compiled });

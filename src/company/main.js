// The company page's script (`azienda/orbelin-azienda-sync.v1.js`): the
// client's operations on `OrbelinAzienda`, then the screen.
import { deployment } from '../base/deployment.js';
import { createCompanyClient } from './client.js';
import { defaultRelayUrl } from './pairing-bundle.js';
import { startCompanyPage } from './page.js';
import { createSecretStore } from './secret-store.js';

const client = createCompanyClient({
  secrets: createSecretStore(),
  pairingLabel: deployment.pairingLabel,
  defaultRelay: defaultRelayUrl(deployment.relayUrl),
});
globalThis.OrbelinAzienda = client;
client.configura();

function start() {
  startCompanyPage(client)
    .catch((err) => console.error('Company page failed to start', err))
    .finally(() => performance.mark('azienda-ready'));
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, { once: true });
else start();

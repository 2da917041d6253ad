// The company client's pairing inputs: the QR text, the relay's reply, the
// decrypted bundle, relay addresses and the build's label setting.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkPairingBundle, checkPairingReply, defaultRelayUrl, parsePairingQr, relayBaseUrl,
} from '../../src/company/pairing-bundle.js';
import { pairingLabelSetting } from '../../tools/web/deployment.mjs';

const KEY = Buffer.alloc(32, 7).toString('base64');
const COMPANY = '6F1C2B8E-0D3A-4C55-9A77-1B2C3D4E5F60';
const INSTALLATION = 'a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d';
const GOOD = { url: 'https://relay.example/api/sync-v2/', chiave_e2e: KEY, company_id: COMPANY, installation_id: INSTALLATION };
const NOW = new Date('2026-12-16T10:00:00.000Z');

const code = (fn) => {
  try {
    fn();
  } catch (err) {
    return err.message;
  }
  return 'accepted';
};

describe('pairing bundle', () => {
  test('a good bundle is kept with lower-case ids and the address without its trailing slash', () => {
    assert.deepEqual(checkPairingBundle(GOOD, NOW), {
      url: 'https://relay.example/api/sync-v2',
      chiave_e2e: KEY,
      company_id: COMPANY.toLowerCase(),
      installation_id: INSTALLATION,
    });
  });

  test('malformed, expired and unsafe bundles are refused with their code', () => {
    const rows = [
      ['not an object', 'x', 'bundle_non_valido'],
      ['an array', [GOOD], 'bundle_non_valido'],
      ['null', null, 'bundle_non_valido'],
      ['no address', { ...GOOD, url: undefined }, 'url_relay_non_valido'],
      ['plain http to a remote host', { ...GOOD, url: 'http://relay.example/api' }, 'url_relay_non_valido'],
      ['an address with credentials', { ...GOOD, url: 'https://u:p@relay.example/' }, 'url_relay_non_valido'],
      ['another scheme', { ...GOOD, url: 'javascript:alert(1)' }, 'url_relay_non_valido'],
      ['a 16-byte key', { ...GOOD, chiave_e2e: Buffer.alloc(16).toString('base64') }, 'chiave_e2e_deve_essere_32_byte'],
      ['a key that is not Base64', { ...GOOD, chiave_e2e: `${KEY.slice(0, -2)}!!` }, 'chiave_e2e_deve_essere_32_byte'],
      ['a missing key', { ...GOOD, chiave_e2e: undefined }, 'chiave_e2e_deve_essere_32_byte'],
      ['a company id that is not a UUID', { ...GOOD, company_id: 'acme' }, 'company_id_non_valido'],
      ['a short installation id', { ...GOOD, installation_id: INSTALLATION.slice(1) }, 'installation_id_non_valido'],
      ['an expiry in the past', { ...GOOD, scade_il: '2026-12-16T09:59:59.000Z' }, 'bundle_scaduto'],
      ['an expiry that is not a date', { ...GOOD, scade_il: 'domani' }, 'bundle_non_valido'],
      ['an expiry to come', { ...GOOD, scade_il: '2026-12-16T10:05:00.000Z' }, 'accepted'],
      ['plain http on loopback', { ...GOOD, url: 'http://127.0.0.1:8080/api/sync-v2' }, 'accepted'],
    ];
    for (const [label, bundle, expected] of rows) {
      assert.equal(code(() => checkPairingBundle(bundle, NOW)), expected, label);
    }
  });

  test('the relay reply needs a token and a sealed bundle', () => {
    const rows = [
      [{ token: 't', bundle_ct: 'abc' }, 'accepted'],
      [{ token: '', bundle_ct: 'abc' }, 'risposta_pairing_non_valida'],
      [{ token: 't' }, 'risposta_pairing_non_valida'],
      [{ token: 5, bundle_ct: 'abc' }, 'risposta_pairing_non_valida'],
      [null, 'risposta_pairing_non_valida'],
    ];
    for (const [reply, expected] of rows) assert.equal(code(() => checkPairingReply(reply)), expected, JSON.stringify(reply));
  });
});

describe('pairing QR', () => {
  test('only JSON with a code is a pairing QR', () => {
    const rows = [
      ['{"codice":" AB12-CD34 "}', { codice: 'AB12-CD34' }],
      ['{"codice":"X","url":"https://r.example/api"}', { codice: 'X', url: 'https://r.example/api' }],
      ['{"codice":"X","url":""}', { codice: 'X' }],
      ['{"codice":""}', null],
      ['{"codice":12}', null],
      ['["codice"]', null],
      ['8012345678901', null],
      ['https://example.com/?codice=X', null],
      ['', null],
    ];
    for (const [text, expected] of rows) assert.deepEqual(parsePairingQr(text), expected, text);
  });
});

describe('relay addresses', () => {
  test('typed or bundled relay addresses', () => {
    const rows = [
      ['  https://relay.example/api/sync-v2//  ', 'https://relay.example/api/sync-v2'],
      ['https://relay.example', 'https://relay.example'],
      ['http://localhost:9000/api', 'http://localhost:9000/api'],
      ['http://[::1]:9000/api', 'http://[::1]:9000/api'],
      ['http://10.0.0.5/api', 'url_relay_non_valido'],
      ['https://relay.example/api?x=1', 'url_relay_non_valido'],
      ['relay.example', 'url_relay_non_valido'],
      ['', 'url_relay_non_valido'],
    ];
    for (const [text, expected] of rows) {
      let got;
      try {
        got = relayBaseUrl(text);
      } catch (err) {
        got = err.message;
      }
      assert.equal(got, expected, text);
    }
  });

  test('the deployment names the relay host; the protocol path is added unless given', () => {
    const rows = [
      ['https://relay.example', 'https://relay.example/api/sync-v2'],
      ['https://relay.example/', 'https://relay.example/api/sync-v2'],
      ['https://relay.example/custom/', 'https://relay.example/custom'],
      ['', ''],
      ['not an address', ''],
    ];
    for (const [setting, expected] of rows) assert.equal(defaultRelayUrl(setting), expected, setting);
  });
});

describe('pairing label setting', () => {
  test('23 printable ASCII characters, with the line feed added', () => {
    const label = 'orbelin-pairing-label-1';
    const rows = [
      [label, `${label}\n`],
      [`${label}\n`, `${label}\n`],
      [' padded label with sp  ', ' padded label with sp  \n'],
      ['', ''],
      [undefined, ''],
      ['short', 'error'],
      [`${label}x`, 'error'],
      ['etichetta-di-pairing-è1', 'error'],
    ];
    for (const [value, expected] of rows) {
      let got;
      try {
        got = pairingLabelSetting(value);
      } catch {
        got = 'error';
      }
      assert.equal(got, expected, JSON.stringify(value));
    }
  });
});

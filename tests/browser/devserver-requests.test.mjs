// The development server over a raw socket: it must answer what it cannot
// serve at once, and never read a request body as the next request.
import assert from 'node:assert/strict';
import net from 'node:net';
import { after, before, test } from 'node:test';
import { startDevServer } from './harness.mjs';

let server;
before(async () => {
  server = await startDevServer();
});
after(() => server?.stop());

// Sends `bytes` and collects everything the server writes until it closes.
function exchange(bytes) {
  return new Promise((resolve, reject) => {
    const { port } = new URL(server.origin);
    const socket = net.connect(Number(port), '127.0.0.1', () => socket.write(bytes));
    let reply = '';
    socket.on('data', (chunk) => { reply += chunk.toString('latin1'); });
    socket.on('end', () => resolve(reply));
    socket.on('error', reject);
  });
}

const statusLines = (reply) => reply.match(/^HTTP\/1\.1 \d{3} .*$/gm) ?? [];

const cases = [
  ['a request line that is not HTTP', 'HELLO THERE\r\n', ['HTTP/1.1 400 Bad Request']],
  ['a TLS greeting on the plain port', '\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n', ['HTTP/1.1 400 Bad Request']],
  ['a head that never ends', `GET / HTTP/1.1\r\nX: ${'a'.repeat(70000)}`, ['HTTP/1.1 400 Bad Request']],
  [
    'a POST whose body looks like a request',
    'POST /app/kvr-d9e4c1/index.html HTTP/1.1\r\nContent-Length: 38\r\n\r\nGET /app/kvr-d9e4c1/index.html HTTP/1.1\r\n\r\n',
    ['HTTP/1.1 405 Method Not Allowed'],
  ],
  [
    'two requests with bare line feeds, the second closing',
    'HEAD /app/kvr-d9e4c1/index.html HTTP/1.1\n\nHEAD /missing HTTP/1.1\nConnection: close\n\n',
    ['HTTP/1.1 200 OK', 'HTTP/1.1 404 Not Found'],
  ],
];

for (const [name, bytes, expected] of cases) {
  test(name, async () => assert.deepEqual(statusLines(await exchange(Buffer.from(bytes, 'latin1'))), expected));
}

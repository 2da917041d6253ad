// A stand-in for the vendor's assistant relay and feedback endpoint on the
// loopback address, for the browser tests only. It checks the key header,
// refuses bodies over the relay's 32 KB and answers what the test scripts:
// a canned reply by default, or any status and body, held until the test
// releases it.
import { createServer } from 'node:http';

export const RELAY_KEY = '0123456789abcdef0123456789abcdef0123456789abcdef';
const AI_PATH = '/app/kvr-d9e4c1/api/ai.php';
const FEEDBACK_PATH = '/app/kvr-d9e4c1/api/feedback.php';
const MAX_BODY_BYTES = 32 * 1024;

const CORS = {
  'access-control-allow-origin': '*',
  'access-control-allow-methods': 'POST, OPTIONS',
  'access-control-allow-headers': 'content-type, x-zav-key',
};

export const cannedReply = (reply) => ({ status: 200, body: { success: true, data: { reply } } });

export async function startRelay({ key = RELAY_KEY } = {}) {
  const relay = {
    key,
    asked: [],
    reports: [],
    // Answers for the next requests of each service, in order; then defaults.
    aiAnswers: [],
    feedbackAnswers: [],
    waiters: [],
  };
  const notify = () => {
    for (const waiter of relay.waiters.splice(0)) waiter();
  };

  const server = createServer((request, response) => {
    if (request.method === 'OPTIONS') {
      response.writeHead(204, CORS);
      response.end();
      return;
    }
    const chunks = [];
    let size = 0;
    request.on('data', (chunk) => {
      size += chunk.length;
      chunks.push(chunk);
    });
    request.on('end', async () => {
      const send = (status, body) => {
        response.writeHead(status, { ...CORS, 'content-type': 'application/json' });
        response.end(typeof body === 'string' ? body : JSON.stringify(body));
      };
      const text = Buffer.concat(chunks).toString('utf8');
      const record = { headers: request.headers, bytes: size, body: null };
      try {
        record.body = JSON.parse(text);
      } catch {
        record.body = text;
      }
      if (request.url === AI_PATH) {
        relay.asked.push(record);
        notify();
        if (request.headers['x-zav-key'] !== relay.key) return send(401, { success: false, error: 'unauthorized' });
        if (size > MAX_BODY_BYTES) return send(413, { success: false, error: 'payload_too_large' });
        const answer = relay.aiAnswers.shift() ?? cannedReply(`Risposta alla domanda ${relay.asked.length}`);
        if (answer.hold) await answer.hold;
        if (answer.hang) return undefined;
        return send(answer.status, answer.body);
      }
      if (request.url === FEEDBACK_PATH) {
        relay.reports.push(record);
        notify();
        const answer = relay.feedbackAnswers.shift() ?? { status: 200, body: { success: true } };
        return send(answer.status, answer.body);
      }
      return send(404, { error: 'not_found' });
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  relay.origin = `http://127.0.0.1:${server.address().port}`;
  // Resolves once `count()` reaches `target`.
  relay.until = async (count, target) => {
    while (count() < target) await new Promise((resolve) => relay.waiters.push(resolve));
  };
  relay.stop = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return relay;
}

// The page server as a player drives it through ./run play: it serves on this machine unless
// asked otherwise, prints the addresses a phone on the same network can open, moves on to the
// next free port when its port is taken, and says what is wrong with a bad argument.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { root, site } from './harness.mjs';

const serve = join(root, 'web', 'serve.mjs');
const running = [];
after(() => { for (const p of running) p.kill(); });

// Starts a server and waits until it serves; returns its output so far and the address.
function start(args) {
  const server = spawn(process.execPath, [serve, '--root', site, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  running.push(server);
  return new Promise((resolve, reject) => {
    let text = '';
    const seen = (d) => {
      text += d;
      const m = /serving .* at http:\/\/([^/\s]+):(\d+)\//.exec(text);
      // Give the lines that follow the first one a moment to arrive.
      if (m) setTimeout(() => resolve({ text, host: m[1], port: Number(m[2]) }), 200);
    };
    server.stdout.on('data', seen);
    server.stderr.on('data', seen);
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${text}`)));
  });
}

test('a taken port gives way to the next free one, and the page is served there', async () => {
  const first = await start(['--port', '0']);
  assert.equal(first.host, '127.0.0.1', 'this machine only unless asked');
  const second = await start(['--port', String(first.port)]);
  assert.match(second.text, new RegExp(`port ${first.port} is taken`));
  assert.ok(second.port > first.port, `served at ${second.port}`);
  const page = await fetch(`http://127.0.0.1:${second.port}/index.html`);
  assert.equal(page.status, 200);
});

test('every address of the machine is served only when asked, with the addresses a phone can open', async () => {
  const local = await start(['--port', '0']);
  assert.doesNotMatch(local.text, /on a phone/);
  const open = await start(['--port', '0', '--host', '0.0.0.0']);
  assert.match(open.text, /on a phone on the same network, open:\n(  http:\/\/[\d.]+:\d+\/\n)+|no network address found/);
  assert.equal((await fetch(`http://127.0.0.1:${open.port}/index.html`)).status, 200);
});

test('help exits 0 and a bad argument names itself and exits 2', () => {
  const cases = [
    { args: ['--help'], status: 0, says: /usage: \.\/run play/ },
    { args: ['--port', 'eighty'], status: 2, says: /--port eighty: expected a port number/ },
    { args: ['--port'], status: 2, says: /--port needs a value/ },
    { args: ['--colour', 'blue'], status: 2, says: /unknown argument --colour/ },
  ];
  for (const c of cases) {
    const run = spawnSync(process.execPath, [serve, ...c.args], { encoding: 'utf8' });
    assert.equal(run.status, c.status, c.args.join(' '));
    assert.match(run.stdout + run.stderr, c.says, c.args.join(' '));
  }
});

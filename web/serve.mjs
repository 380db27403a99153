// Serves the built page from one folder, with the right types and gzip, to a browser on this
// machine or (with --host 0.0.0.0) to a phone on the same network. A taken port gives way to the
// next free one.
import { createServer } from 'node:http';
import { spawn } from 'node:child_process';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const USAGE = `usage: ./run play [OPTIONS]  (also ./run web [OPTIONS], or node web/serve.mjs [OPTIONS])
  --root DIR    the folder to serve (default build/web/site)
  --host HOST   the address to listen on (default 127.0.0.1, this machine only);
                0.0.0.0 lets a phone on the same network play, and prints the addresses it can open
  --port PORT   the port, 0 for any free one (default 8080); when it is taken the next free one is used
  --open        open the page in this machine's browser once it is served
  --isolated    make the pages cross-origin isolated, which gives them a clock of microseconds
                rather than a tenth of a millisecond (the benchmarks time frames with it)
  --check       only check these arguments, and exit
  --help        print this and exit`;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
};
// How many ports after a taken one are tried before giving up.
const PORT_TRIES = 20;

function fail(problem) {
  console.error(`serve: ${problem}\n${USAGE}`);
  process.exit(2);
}

function parseOptions(argv) {
  const options = { root: 'build/web/site', host: '127.0.0.1', port: '8080', open: false, check: false, isolated: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--help' || arg === '-h') {
      console.log(USAGE);
      process.exit(0);
    } else if (arg === '--open') {
      options.open = true;
    } else if (arg === '--check') {
      options.check = true;
    } else if (arg === '--isolated') {
      options.isolated = true;
    } else if (arg === '--root' || arg === '--host' || arg === '--port') {
      if (i + 1 >= argv.length) fail(`${arg} needs a value`);
      options[arg.slice(2)] = argv[++i];
    } else {
      fail(`unknown argument ${arg}`);
    }
  }
  if (!/^\d{1,5}$/.test(options.port) || Number(options.port) > 65535)
    fail(`--port ${options.port}: expected a port number from 0 (any free one) to 65535`);
  options.port = Number(options.port);
  if (options.host === '') fail('--host needs an address, such as 127.0.0.1 or 0.0.0.0');
  return options;
}

const options = parseOptions(process.argv.slice(2));
if (options.check) process.exit(0);
const root = resolve(options.root);
try {
  if (!(await stat(root)).isDirectory()) throw new Error();
} catch {
  console.error(`serve: ${root} is not a folder: build the page first (./run web)`);
  process.exit(1);
}
const gzipped = new Map();  // path -> { mtime, body }; the page is a handful of files

async function answer(request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://local').pathname);
  } catch {
    response.writeHead(400).end('bad request');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end('forbidden');
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    response.writeHead(404).end('not found');
    return;
  }
  if (!info.isFile()) {
    response.writeHead(404).end('not found');
    return;
  }
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  if (options.isolated) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
  }
  let body;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    const kept = gzipped.get(file);
    if (kept && kept.mtime === info.mtimeMs) {
      body = kept.body;
    } else {
      body = gzipSync(await readFile(file), { level: 9 });
      gzipped.set(file, { mtime: info.mtimeMs, body });
    }
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  } else {
    body = await readFile(file);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const url = (host, port) => `http://${host.includes(':') ? `[${host}]` : host}:${port}/`;
const everyAddress = (host) => host === '0.0.0.0' || host === '::';

// The addresses other machines on the network reach this one by.
function networkAddresses(host) {
  const found = [];
  for (const entries of Object.values(networkInterfaces())) {
    for (const e of entries || []) {
      if (e.internal) continue;
      if (e.family === 'IPv4' || (host === '::' && e.family === 'IPv6' && !e.address.startsWith('fe80')))
        found.push(e.address);
    }
  }
  return found;
}

function openInBrowser(address) {
  const hasDisplay = process.env.DISPLAY || process.env.WAYLAND_DISPLAY;
  if (!hasDisplay) {
    console.log(`open ${address} in a browser to play`);
    return;
  }
  const opener = spawn('xdg-open', [address], { stdio: 'ignore', detached: true });
  opener.on('error', () => console.log(`open ${address} in a browser to play`));
  opener.unref();
}

function served(server) {
  const port = server.address().port;
  const local = everyAddress(options.host) ? '127.0.0.1' : options.host;
  console.log(`serving ${root} at ${url(local, port)}`);
  if (everyAddress(options.host)) {
    const phones = networkAddresses(options.host);
    if (phones.length === 0) {
      console.log('no network address found: this machine is on no network a phone could reach');
    } else {
      console.log('on a phone on the same network, open:');
      for (const address of phones) console.log(`  ${url(address, port)}`);
      console.log('(every device on that network can open it while this runs; stop it with Ctrl+C)');
    }
  } else if (options.host === '127.0.0.1' || options.host === 'localhost') {
    console.log('this machine only; --host 0.0.0.0 lets a phone on the same network play');
  }
  if (options.open) openInBrowser(url(local, port));
}

// Listens on the asked port, or on the next free one when it is taken.
function listen(port, triesLeft) {
  const server = createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  server.once('error', (e) => {
    if (e.code === 'EADDRINUSE' && port !== 0 && triesLeft > 0 && port < 65535) {
      console.log(`serve: port ${port} is taken (another program listens on it); trying ${port + 1}`);
      listen(port + 1, triesLeft - 1);
      return;
    }
    const why = e.code === 'EADDRINUSE' ? `port ${port} and the ${PORT_TRIES} after ${options.port} are taken`
      : e.code === 'EACCES' ? `port ${port} needs more rights than this user has; try one above 1023`
      : e.code === 'EADDRNOTAVAIL' || e.code === 'ENOTFOUND' ? `${options.host} is not an address of this machine`
      : e.message;
    console.error(`serve: cannot listen on ${options.host}:${port}: ${why}`);
    process.exit(1);
  });
  server.listen(port, options.host, () => served(server));
}

listen(options.port, PORT_TRIES);

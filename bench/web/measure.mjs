// Speed of the web page, printed as one report:
//   the bundle's size (raw and gzip), the time from navigation to the first frame (warm: a new
//   page in a running browser; cold: a browser started for the page), frame times in headless
//   Chromium with a crowd of soldiers on screen, without and with the feedback's effects playing
//   over it (switched off and on in turns on one page, medians compared), how long the first
//   touch holds the page,
//   and Lighthouse mobile audits (the median of a few, with the main-thread tasks that blocked
//   longest).
//   node bench/web/measure.mjs [--site build/web/site] [--soldiers 1000] [--runs 3] [--no-lighthouse]
import { spawn, execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const site = resolve(arg('--site', join(root, 'build', 'web', 'site')));
const soldiers = Number(arg('--soldiers', '1000'));
const audits = Number(arg('--runs', '3'));
const chromiumPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const flags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox', '--mute-audio'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function bundleSizes() {
  const page = ['index.html', 'hexfront.js', 'hexfront.wasm', 'hexfront.data', 'manifest.webmanifest', 'sw.js',
    'icon-192.png', 'icon-512.png'];
  let raw = 0;
  let gz = 0;
  console.log('bundle (raw, gzip -9):');
  for (const name of page) {
    const bytes = readFileSync(join(site, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    console.log(`  ${name.padEnd(22)} ${kb(bytes.length).padStart(11)} ${kb(packed).padStart(11)}`);
  }
  console.log(`  ${'whole page'.padEnd(22)} ${kb(raw).padStart(11)} ${kb(gz).padStart(11)}  (goal: under 1024 KiB compressed)`);
  const font = statSync(join(site, 'hexfront.data')).size;
  return { raw, gz, font };
}

async function startServer() {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((ok, fail) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /at (http:\/\/[^/\s]+)\//.exec(text);
      if (m) ok(m[1]);
    });
    server.on('exit', (c) => fail(new Error(`server stopped (${c})`)));
  });
  return { server, origin };
}

async function firstFrameOf(browser, origin) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  const ms = await page.evaluate(() => window.hexfrontFirstFrameMs);
  await context.close();
  return ms;
}

async function firstFrames(browser, origin, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) times.push(await firstFrameOf(browser, origin));
  console.log(`first frame after navigation, warm: ${times.map((t) => t.toFixed(0)).join(', ')} ms ` +
    `(first load ${times[0].toFixed(0)} ms, median of the rest ${median(times.slice(1)).toFixed(0)} ms; goal under 1000 ms)`);
}

// A browser started for each page, as a phone that opens the game from its home screen.
async function coldFirstFrames(origin, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
    try {
      times.push(await firstFrameOf(browser, origin));
    } finally {
      await browser.close();
    }
  }
  console.log(`first frame after navigation, cold: ${times.map((t) => t.toFixed(0)).join(', ')} ms ` +
    `(median ${median(times).toFixed(0)} ms; goal under 1000 ms)`);
}

async function crowdFrames(browser, origin) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/crowd.html?soldiers=${soldiers}`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  const gaps = await page.evaluate(() => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const until = last + 5000;
    const step = (now) => {
      out.push(now - last);
      last = now;
      if (now < until) requestAnimationFrame(step); else done(out);
    };
    requestAnimationFrame(step);
  }));
  const s = await page.evaluate(() => window.hexfront.state());
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const p95 = [...gaps].sort((a, b) => a - b)[Math.floor(gaps.length * 0.95)];
  console.log(`headless Chromium (SwiftShader, ${phone.viewport.width}x${phone.viewport.height} at ${phone.deviceScaleFactor}x), ` +
    `${soldiers} soldiers: ${mean.toFixed(1)} ms a frame (p95 ${p95.toFixed(1)} ms); game and draw calls ` +
    `${s.timing.averageMs.toFixed(2)} ms of it; ${s.render.drawCalls} draw calls, ${s.render.worldInstances} instances`);
  await context.close();
}

// The effects' cost: one crowd page whose effects are switched off and on in turns, so the
// machine's load falls on both alike; after each switch the effects under way run out (or get
// going) before the frames are read. The goal is the game's own work (game and draw calls)
// within 1.2 times.
async function effectsCost(browser, origin, rounds) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/crowd.html?soldiers=${soldiers}&effects=1`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  // The page runs slowly on a software GPU, so the hook's average of its last ticks would reach
  // back past the switch: each tick's own time is read instead, as the frames come.
  const read = async (on) => {
    await page.evaluate((v) => { window.hexfrontEffects = v; }, on);
    await page.waitForTimeout(1500);  // the effects under way run out, or new ones get going
    return page.evaluate(() => new Promise((done) => {
      const times = [];
      let last = -1;
      const until = performance.now() + 4000;
      const step = () => {
        const t = window.hexfront.state().timing;
        if (t.ticks !== last) {
          last = t.ticks;
          times.push(t.lastMs);
        }
        if (performance.now() < until || times.length < 10) requestAnimationFrame(step);
        else done(times.reduce((a, b) => a + b, 0) / times.length);
      };
      requestAnimationFrame(step);
    }));
  };
  const plain = [];
  const busy = [];
  for (let i = 0; i < rounds; i++) {
    plain.push(await read(false));
    busy.push(await read(true));
  }
  await context.close();
  const a = median(plain);
  const b = median(busy);
  console.log(`effects playing over ${soldiers} soldiers (one page, switched in turns): game and draw calls ` +
    `${a.toFixed(2)} -> ${b.toFixed(2)} ms (median of ${rounds} each, ${(b / a).toFixed(2)}x; goal within 1.2x)`);
}

// How long the page's handlers hold the first touch (the tap that leaves the start screen), from
// a listener before them to one after them; the tap comes a second after the first frame, as a
// player's would.
async function firstTouchOf(browser, origin) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await page.evaluate(() => {
    window.hexfrontTouchMs = {};
    for (const type of ['touchstart', 'touchend']) {
      let began = 0;
      window.addEventListener(type, () => { began = performance.now(); }, { capture: true });
      window.addEventListener(type, () => {
        window.hexfrontTouchMs[type] = (window.hexfrontTouchMs[type] ?? 0) + performance.now() - began;
      });
    }
  });
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  await page.waitForTimeout(1500);
  const ms = await page.evaluate(() => window.hexfrontTouchMs);
  const soundOpen = await page.evaluate(() => window.hexfront.state().soundOpen);
  await context.close();
  return { ms: (ms.touchstart ?? 0) + (ms.touchend ?? 0), soundOpen };
}

async function firstTouches(browser, origin, runs) {
  const times = [];
  let open = 0;
  for (let i = 0; i < runs; i++) {
    const { ms, soundOpen } = await firstTouchOf(browser, origin);
    times.push(ms);
    if (soundOpen) open += 1;
  }
  console.log(`first touch held by the page's handlers: ${times.map((t) => t.toFixed(1)).join(', ')} ms ` +
    `(median ${median(times).toFixed(1)} ms; sound open after it in ${open} of ${runs})`);
}

async function auditOnce(origin) {
  const { default: lighthouse } = await import('lighthouse');
  const { launch } = await import('chrome-launcher');
  const chrome = await launch({ chromePath: chromiumPath, chromeFlags: ['--headless=new', ...flags] });
  try {
    const result = await lighthouse(`${origin}/index.html`, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance'] });
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

async function audit(origin, runs) {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const lhr = await auditOnce(origin);
    if (lhr.runtimeError) console.log(`Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    for (const id of ['largest-contentful-paint', 'total-blocking-time', 'interactive'])
      if (lhr.audits[id]?.errorMessage) console.log(`Lighthouse ${id}: ${lhr.audits[id].errorMessage}`);
    const m = (id) => lhr.audits[id]?.displayValue ?? '?';
    const score = Math.round((lhr.categories.performance.score ?? 0) * 100);
    console.log(`Lighthouse ${lhr.lighthouseVersion} mobile: performance ${score} ` +
      `(FCP ${m('first-contentful-paint')}, LCP ${m('largest-contentful-paint')}, TBT ${m('total-blocking-time')}, ` +
      `CLS ${m('cumulative-layout-shift')}, SI ${m('speed-index')})`);
    results.push({ score, lhr });
  }
  const mid = [...results].sort((a, b) => a.score - b.score)[Math.floor(results.length / 2)];
  console.log(`Lighthouse median of ${runs}: performance ${mid.score}; goal 90 or more`);
  // Where the median run's blocking time came from (its times are on the audit's slowed-down CPU).
  const tasks = mid.lhr.audits['long-tasks']?.details?.items ?? [];
  console.log('  longest main-thread tasks (simulated ms at start): ' + tasks.slice(0, 8)
    .map((t) => `${Math.round(t.duration)} ${t.url.split('/').pop() || t.url}@${Math.round(t.startTime)}`).join(', '));
}

bundleSizes();
const { server, origin } = await startServer();
const browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
try {
  await firstFrames(browser, origin, 5);
  await coldFirstFrames(origin, 5);
  await firstTouches(browser, origin, 5);
  if (readdirSync(site).includes('crowd.html')) await crowdFrames(browser, origin);
  if (readdirSync(site).includes('crowd.html')) await effectsCost(browser, origin, 8);
} finally {
  await browser.close();
}
try {
  if (!process.argv.includes('--no-lighthouse')) await audit(origin, audits);
} finally {
  server.kill();
}

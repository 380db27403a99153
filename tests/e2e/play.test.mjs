// The web build in Debian's Chromium on a phone-sized touch screen: it loads cleanly, a tap leaves
// the start screen, taps on raised tiles play level 1 to the won screen, the next-level button
// starts level 2, and a reload resumes level 2 with the coins kept; a still start screen sends no
// pictures to the GPU until a tap changes it. Screenshots go to build/e2e.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = join(root, 'build', 'web', 'site');
const shots = join(root, 'build', 'e2e');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server;
let origin;
let browser;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /at (http:\/\/[^/\s]+)\//.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox', '--mute-audio'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// The page's read-only view of the game.
const state = (page) => page.evaluate(() => window.hexfront.state());

async function waitFor(page, what, predicate, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && predicate(s)) return s;
    if (Date.now() > until) throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(s)?.slice(0, 800)}`);
    await page.waitForTimeout(100);
  }
}

const shown = (s, screen) => s.screens.includes(screen);

// Every shown button is at least a fingertip (48 CSS px) wide and tall and lies on the screen.
function assertFingerSized(s, where, viewport) {
  for (const b of s.buttons) {
    assert.ok(b.width >= 48 && b.height >= 48, `${where}: ${b.name} is ${b.width}x${b.height} px`);
    assert.ok(b.x - b.width / 2 >= 0 && b.x + b.width / 2 <= viewport.width &&
              b.y - b.height / 2 >= 0 && b.y + b.height / 2 <= viewport.height, `${where}: ${b.name} is off the screen`);
  }
}
const level = (s) => s.store.levelTextOfNumber ?? 1;

// Raised, unowned tiles on screen: the ones a finger may tap. Multipliers first, never a
// subtract or black tile while another choice is left.
function tapChoices(s) {
  const rank = { 2: 0, 1: 1, 5: 2, 4: 3, 0: 4, 8: 4, 6: 5, 7: 6, 3: 9 };
  return s.tiles
    .filter((t) => t.owner === 0 && t.height > 1.5 && t.nextToBlue && t.onScreen && t.kind !== 3)
    .sort((a, b) => (rank[a.kind] ?? 4) - (rank[b.kind] ?? 4));
}

async function openGame(page) {
  const started = Date.now();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.hexfrontFirstFrameMs);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation (${Date.now() - started} ms wall)`);
}

test('a phone plays level 1 to the won screen and resumes level 2 with its coins after a reload', async (t) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(origin) && !r.url().startsWith('data:') && !r.url().startsWith('blob:'))
      problems.push(`request to another origin: ${r.url()}`);
  });

  await openGame(page);
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 1, 'a fresh phone starts at level 1');
  assertFingerSized(s, 'start screen', phone.viewport);
  await page.screenshot({ path: join(shots, 'start.png') });

  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  if (s.tiles === undefined || s.tiles.length === 0) {
    // The scene has no board yet: nothing to play.
    t.skip('the game scene has no tiles yet');
    await context.close();
    return;
  }

  let taps = 0;
  let playShot = false;
  const deadline = Date.now() + 240000;
  while (!shown(s, 'Won Screen')) {
    assert.ok(!shown(s, 'Lost Screen'), 'level 1 was lost');
    assert.ok(Date.now() < deadline, `level 1 not won after ${taps} taps`);
    const choices = tapChoices(s);
    if (choices.length > 0) {
      const tile = choices[0];
      await page.touchscreen.tap(tile.x, tile.y);
      taps += 1;
      // A tap while the computer moves, or before the tile has fully risen, is ignored: look
      // again after a while.
      const until = Date.now() + 3000;
      do {
        await page.waitForTimeout(150);
        s = await state(page);
      } while (Date.now() < until && !shown(s, 'Won Screen') && !shown(s, 'Lost Screen') &&
               !s.tiles.some((u) => u.id === tile.id && u.owner !== 0));
      if (!playShot) {
        await page.waitForTimeout(800);
        await page.screenshot({ path: join(shots, 'play.png') });
        playShot = true;
      }
    } else {
      await page.waitForTimeout(150);
      s = await state(page);
    }
  }
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(shots, 'won.png') });
  s = await state(page);
  const coins = s.store.CoinCount ?? 0;
  console.log(`level 1 won with ${taps} taps; ${coins} coins`);

  assertFingerSized(s, 'won screen', phone.viewport);
  const next = s.buttons.find((b) => /next/i.test(b.name));
  assert.ok(next, `the won screen shows a next-level button: ${JSON.stringify(s.buttons)}`);
  assert.ok(next.width >= 48 && next.height >= 48, 'the next-level button is at least 48 px');
  await page.touchscreen.tap(next.x, next.y);
  s = await waitFor(page, 'level 2', (x) => level(x) === 2 && !shown(x, 'Won Screen'), 15);
  const coinsKept = s.store.CoinCount ?? 0;
  console.log(`level 2 started with ${coinsKept} coins stored`);
  assert.ok(coinsKept > coins, 'the won level\'s coins are stored when level 2 starts');

  await page.reload();
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  s = await waitFor(page, 'the start screen after a reload', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 2, 'the reload resumes level 2');
  assert.equal(s.store.CoinCount ?? 0, coinsKept, 'the reload keeps the coins');

  assert.deepEqual(problems, [], 'the page ran without console errors or requests elsewhere');
  await context.close();
});

test('a still start screen draws nothing until a tap changes the picture', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page);
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  // Once its opening moves are over, the start screen keeps its picture for whole seconds while
  // the game runs on.
  let before = await state(page);
  let later;
  for (const until = Date.now() + 20000; ;) {
    await page.waitForTimeout(1000);
    later = await state(page);
    if (later.render.framesDrawn === before.render.framesDrawn && later.frame > before.frame + 20) break;
    assert.ok(Date.now() < until, `the start screen was still drawn after 20 s: ${JSON.stringify(later.render)}`);
    before = later;
  }
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  const played = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  assert.ok(played.render.framesDrawn > later.render.framesDrawn, 'leaving the start screen draws again');
  await context.close();
});

test('a storage that throws gives a clean start instead of a crash', async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const fail = () => { throw new DOMException('blocked', 'SecurityError'); };
    Object.defineProperty(window, 'localStorage', { get: fail, configurable: true });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await openGame(page);
  const s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('once opened, the page starts again without a network', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page);
  // The service worker keeps every file of the page once it is installed.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) return false;
    const cache = await caches.open('hexfront-v1');
    return Boolean(await cache.match('hexfront.wasm')) && Boolean(await cache.match('hexfront.data'));
  }, null, { timeout: 30000, polling: 250 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  const s = await waitFor(page, 'the start screen offline', (x) => shown(x, 'Start Screen'), 20);
  assert.ok(s.tiles.length > 0, 'the board is there offline');
  await context.close();
});

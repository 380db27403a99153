// The web build on a phone held sideways (844 x 390 CSS px, touch): the page takes the landscape
// layout, every shown button on the start, play and won screens is at least a fingertip (48 CSS px)
// and on the screen, the whole first stage shows below the top bar, and level 1 plays to the won
// screen with taps; turned upright it takes the portrait layout, and with a notch every button
// stays clear of it. Screenshots go to build/e2e/landscape-*.png.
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
const sideways = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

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

// Every shown button is at least 48 CSS px wide and tall and lies on the screen; returns the
// lowest edge of the buttons in the top half (the top bar).
function assertFingerSized(s, where) {
  const { width, height } = sideways.viewport;
  assert.ok(s.buttons.length > 0, `${where}: shows buttons`);
  let topBar = 0;
  for (const b of s.buttons) {
    assert.ok(b.width >= 48 && b.height >= 48, `${where}: ${b.name} is ${b.width.toFixed(1)}x${b.height.toFixed(1)} px`);
    const box = { left: b.x - b.width / 2, top: b.y - b.height / 2, right: b.x + b.width / 2, bottom: b.y + b.height / 2 };
    assert.ok(box.left >= 0 && box.right <= width && box.top >= 0 && box.bottom <= height,
      `${where}: ${b.name} is off the screen: ${JSON.stringify(box)}`);
    if (b.y < height / 2) topBar = Math.max(topBar, box.bottom);
  }
  return topBar;
}

// Raised, unowned tiles next to the blue front: multipliers first, never a subtract or black
// tile while another choice is left.
function tapChoices(s) {
  const rank = { 2: 0, 1: 1, 5: 2, 4: 3, 0: 4, 8: 4, 6: 5, 7: 6, 3: 9 };
  return s.tiles
    .filter((t) => t.owner === 0 && t.height > 1.5 && t.nextToBlue && t.onScreen && t.kind !== 3)
    .sort((a, b) => (rank[a.kind] ?? 4) - (rank[b.kind] ?? 4));
}

test('a phone held sideways shows finger-sized buttons and the whole board, and plays level 1 to the won screen', async () => {
  const context = await browser.newContext(sideways);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(s.layout, 'landscape', 'a window wider than tall takes the landscape layout');
  assertFingerSized(s, 'start screen');
  await page.screenshot({ path: join(shots, 'landscape-start.png') });

  await page.touchscreen.tap(sideways.viewport.width / 2, sideways.viewport.height * 0.6);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  const topBar = assertFingerSized(s, 'play screen');
  assert.ok(s.tiles.length >= 38, 'the first stage is built');
  // Level 1 has one stage: every tile of it, blue base to red base, lies on the screen below the
  // top bar.
  for (const t of s.tiles) {
    assert.ok(t.onScreen && t.x >= 0 && t.x <= sideways.viewport.width && t.y > topBar && t.y <= sideways.viewport.height,
      `${t.name} at ${t.x.toFixed(0)},${t.y.toFixed(0)} is not on the screen below the top bar (${topBar.toFixed(0)} px)`);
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
      assert.ok(tile.y > topBar && tile.y < sideways.viewport.height, `${tile.name} can be tapped below the top bar`);
      await page.touchscreen.tap(tile.x, tile.y);
      taps += 1;
      const until = Date.now() + 3000;
      do {
        await page.waitForTimeout(150);
        s = await state(page);
      } while (Date.now() < until && !shown(s, 'Won Screen') && !shown(s, 'Lost Screen') &&
               !s.tiles.some((u) => u.id === tile.id && u.owner !== 0));
      if (!playShot) {
        await page.waitForTimeout(800);
        await page.screenshot({ path: join(shots, 'landscape-play.png') });
        assertFingerSized(await state(page), 'play screen after a move');
        playShot = true;
      }
    } else {
      await page.waitForTimeout(150);
      s = await state(page);
    }
  }
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(shots, 'landscape-won.png') });
  s = await state(page);
  console.log(`level 1 won sideways with ${taps} taps`);
  assertFingerSized(s, 'won screen');
  const next = s.buttons.find((b) => /next/i.test(b.name));
  assert.ok(next, `the won screen shows a next-level button: ${JSON.stringify(s.buttons)}`);
  await page.touchscreen.tap(next.x, next.y);
  await waitFor(page, 'level 2', (x) => (x.store.levelTextOfNumber ?? 1) === 2 && !shown(x, 'Won Screen'), 15);

  assert.deepEqual(problems, [], 'the page ran without console errors');
  await context.close();
});

test('turning the phone upright gives the portrait layout with finger-sized buttons', async () => {
  const context = await browser.newContext(sideways);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen') && x.layout === 'landscape', 20);
  await page.setViewportSize({ width: 390, height: 844 });
  const s = await waitFor(page, 'the portrait layout', (x) => x.layout === 'portrait', 10);
  for (const b of s.buttons) {
    assert.ok(b.width >= 48 && b.height >= 48, `${b.name} is ${b.width}x${b.height} px upright`);
    assert.ok(b.x - b.width / 2 >= 0 && b.x + b.width / 2 <= 390 && b.y - b.height / 2 >= 0 && b.y + b.height / 2 <= 844,
      `${b.name} is off the upright screen`);
  }
  await context.close();
});

test('a notched phone held sideways keeps every button clear of the notch and the home bar', async (t) => {
  const context = await browser.newContext(sideways);
  const page = await context.newPage();
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  } catch (e) {
    t.skip(`this Chromium cannot pretend to have a notch (${e.message})`);
    await context.close();
    return;
  }
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  const { width, height } = sideways.viewport;
  const clear = (x, where) => {
    for (const b of x.buttons) {
      assert.ok(b.width >= 48 && b.height >= 48, `${where}: ${b.name} is ${b.width.toFixed(1)} px`);
      assert.ok(b.x - b.width / 2 >= insets.left && b.x + b.width / 2 <= width - insets.right &&
                b.y + b.height / 2 <= height - insets.bottom, `${where}: ${b.name} is under the notch or the home bar`);
    }
  };
  clear(s, 'start screen');
  await page.screenshot({ path: join(shots, 'landscape-notch.png') });
  await page.touchscreen.tap(width / 2, height * 0.6);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  clear(s, 'play screen');
  for (const tile of s.tiles)
    assert.ok(tile.y <= height - insets.bottom, `${tile.name} is under the home bar`);
  await context.close();
});

// What the browser tests share: the page served from build/web/site on a free port, Debian's
// Chromium (never a downloaded one), the page's read-only view of the game, and a finger that
// plays a level by tapping raised tiles. Not a test file itself.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = join(root, 'build', 'web', 'site');
export const shots = join(root, 'build', 'e2e');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Serves the page and starts the browser before the file's tests, and stops both after them.
// The returned object's origin and browser are set once the tests run.
export function servedPage() {
  const served = { origin: null, browser: null, server: null };
  before(async () => {
    mkdirSync(shots, { recursive: true });
    served.server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), '--root', site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    served.origin = await new Promise((resolve, reject) => {
      let text = '';
      served.server.stdout.on('data', (d) => {
        text += d;
        const m = /at (http:\/\/[^/\s]+)\//.exec(text);
        if (m) resolve(m[1]);
      });
      served.server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    });
    served.browser = await chromium.launch({
      executablePath: chromiumPath(),
      args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox', '--mute-audio'],
    });
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.kill();
  });
  return served;
}

// The page's read-only view of the game.
export const state = (page) => page.evaluate(() => window.hexfront.state());

export async function waitFor(page, what, predicate, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && predicate(s)) return s;
    if (Date.now() > until) throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(s)?.slice(0, 800)}`);
    await page.waitForTimeout(100);
  }
}

export const shown = (s, screen) => s.screens.includes(screen);

// Opens the page and waits for its first frame; returns that frame's time after navigation.
export async function openGame(page, origin, path = 'index.html') {
  const started = Date.now();
  await page.goto(`${origin}/${path}`);
  await waitForFirstFrame(page);
  const firstFrame = await page.evaluate(() => window.hexfrontFirstFrameMs);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation (${Date.now() - started} ms wall)`);
  return firstFrame;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
}

// Every shown button is at least a fingertip (48 CSS px) wide and tall and lies on the screen;
// returns the lowest edge of the buttons in the top half (the top bar).
export function assertFingerSized(s, where, viewport) {
  const { width, height } = viewport;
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

// No tile but the blue bases is blue: a tap the interface took reached no tile.
export function assertNoTileClaimed(s, what) {
  const claimed = s.tiles.filter((t) => t.owner === 1 && !/Base/.test(t.name)).map((t) => t.name);
  assert.deepEqual(claimed, [], `${what} claimed a tile`);
}

// Raised, unowned tiles on screen, and the red base when it is marked: the ones a finger may
// tap. Multipliers first, never a subtract or black tile while another choice is left.
export function tapChoices(s) {
  const rank = { 2: 0, 1: 1, 5: 2, 4: 3, 0: 4, 8: 4, 6: 5, 7: 6, 3: 9 };
  const redBase = (t) => t.name === 'BaseRedHexagon' && t.marked;
  return s.tiles
    .filter((t) => t.owner === 0 && t.onScreen && ((t.height > 1.5 && t.nextToBlue && t.kind !== 3) || redBase(t)))
    .sort((a, b) => (rank[a.kind] ?? 4) - (rank[b.kind] ?? 4));
}

// Whenever it is the player's move and some tile would take a tap, the player sees at least one
// of them marked (risen in blue, or the red base under its marker). A mark may come a frame after
// its tile becomes a candidate, so a miss is looked at again a moment later.
export async function assertMoveIsSeen(page, s) {
  const unseen = (x) => x.move && x.move.player && x.move.candidates.length > 0 && x.move.marked.length === 0;
  for (let i = 0; i < 3 && unseen(s); i += 1) {
    await page.waitForTimeout(60);
    s = await state(page);
  }
  assert.ok(!unseen(s), `the player may tap tiles ${JSON.stringify(s.move?.candidates)} but none is marked`);
  return s;
}

// Taps raised tiles, the finger's choice among tapChoices (the best by default), until a result
// screen shows, from state s of the play screen; whenever the player may move, a tile is marked.
// beforeTap(tile) may check the tile; watch(state) sees every state read while the level plays;
// afterFirstMove() runs once the first claim settled. Returns the last state and the taps.
export async function playOut(page, s, {
  choose = (choices) => choices[0], beforeTap = () => {}, watch = async () => {}, afterFirstMove = null,
} = {}) {
  let taps = 0;
  let firstMoveSeen = false;
  const deadline = Date.now() + 240000;
  while (!shown(s, 'Won Screen') && !shown(s, 'Lost Screen')) {
    assert.ok(Date.now() < deadline, `the level has not ended after ${taps} taps`);
    await watch(s);
    s = await assertMoveIsSeen(page, s);
    const choices = tapChoices(s);
    if (choices.length > 0) {
      const tile = choose(choices);
      beforeTap(tile);
      await page.touchscreen.tap(tile.x, tile.y);
      taps += 1;
      // A tap while the computer moves, or before the tile has fully risen, is ignored: look
      // again after a while.
      const until = Date.now() + 3000;
      do {
        await page.waitForTimeout(100);
        s = await state(page);
        await watch(s);
      } while (Date.now() < until && !shown(s, 'Won Screen') && !shown(s, 'Lost Screen') &&
               !s.tiles.some((u) => u.id === tile.id && u.owner !== 0));
      if (afterFirstMove && !firstMoveSeen) {
        await page.waitForTimeout(800);
        await afterFirstMove();
      }
      firstMoveSeen = true;
    } else {
      await page.waitForTimeout(100);
      s = await state(page);
    }
  }
  return { s, taps };
}

// The same, for a level the best taps must win.
export async function playToWon(page, s, options) {
  const played = await playOut(page, s, options);
  assert.ok(!shown(played.s, 'Lost Screen'), `the level was lost after ${played.taps} taps`);
  return played;
}

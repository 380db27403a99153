// The web build on a phone held sideways (844 x 390 CSS px, touch): the page takes the landscape
// layout, every shown button on the start, play and won screens is at least a fingertip (48 CSS px)
// and on the screen, the whole first stage shows below the top bar, and level 1 plays to the won
// screen with taps; turned upright it takes the portrait layout, and with a notch every button
// stays clear of it. Screenshots go to build/e2e/landscape-*.png.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { servedPage, shots, state, waitFor, shown, openGame, assertFingerSized, assertNoTileClaimed, playToWon } from './harness.mjs';

const sideways = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const served = servedPage();

test('a phone held sideways shows finger-sized buttons and the whole board, and plays level 1 to the won screen', async () => {
  const context = await served.browser.newContext(sideways);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

  await openGame(page, served.origin);
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(s.layout, 'landscape', 'a window wider than tall takes the landscape layout');
  assertFingerSized(s, 'start screen', sideways.viewport);
  await page.screenshot({ path: join(shots, 'landscape-start.png') });

  await page.touchscreen.tap(sideways.viewport.width / 2, sideways.viewport.height * 0.6);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  assertNoTileClaimed(s, 'the tap that leaves the start screen');
  const topBar = assertFingerSized(s, 'play screen', sideways.viewport);
  assert.ok(s.tiles.length >= 38, 'the first stage is built');
  // Level 1 has one stage: every tile of it, blue base to red base, lies on the screen below the
  // top bar.
  for (const t of s.tiles) {
    assert.ok(t.onScreen && t.x >= 0 && t.x <= sideways.viewport.width && t.y > topBar && t.y <= sideways.viewport.height,
      `${t.name} at ${t.x.toFixed(0)},${t.y.toFixed(0)} is not on the screen below the top bar (${topBar.toFixed(0)} px)`);
  }

  let taps;
  ({ s, taps } = await playToWon(page, s, {
    beforeTap: (tile) => assert.ok(tile.y > topBar && tile.y < sideways.viewport.height,
      `${tile.name} can be tapped below the top bar`),
    afterFirstMove: async () => {
      await page.screenshot({ path: join(shots, 'landscape-play.png') });
      assertFingerSized(await state(page), 'play screen after a move', sideways.viewport);
    },
  }));
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(shots, 'landscape-won.png') });
  s = await state(page);
  console.log(`level 1 won sideways with ${taps} taps`);
  assertFingerSized(s, 'won screen', sideways.viewport);
  const next = s.buttons.find((b) => /next/i.test(b.name));
  assert.ok(next, `the won screen shows a next-level button: ${JSON.stringify(s.buttons)}`);
  await page.touchscreen.tap(next.x, next.y);
  await waitFor(page, 'level 2', (x) => (x.store.levelTextOfNumber ?? 1) === 2 && !shown(x, 'Won Screen'), 15);

  assert.deepEqual(problems, [], 'the page ran without console errors');
  await context.close();
});

test('turning the phone upright gives the portrait layout with finger-sized buttons', async () => {
  const context = await served.browser.newContext(sideways);
  const page = await context.newPage();
  await openGame(page, served.origin);
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen') && x.layout === 'landscape', 20);
  await page.setViewportSize({ width: 390, height: 844 });
  const s = await waitFor(page, 'the portrait layout', (x) => x.layout === 'portrait', 10);
  assertFingerSized(s, 'upright', { width: 390, height: 844 });
  await context.close();
});

test('a notched phone held sideways keeps every button clear of the notch and the home bar', async (t) => {
  const context = await served.browser.newContext(sideways);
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
  await openGame(page, served.origin);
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

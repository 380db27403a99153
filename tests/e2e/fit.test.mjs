// The page on windows from 9:32 to 32:9, upright and sideways: on the play screen the whole first
// stage shows below the top bar, and where the window's short side is 390 CSS px or more, every
// two tile centres are at least 44 CSS px apart (a fingertip). Prints the spacing per window;
// screenshots go to build/e2e/fit-WxH-start.png and fit-WxH-play.png.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { servedPage, shots, state, waitFor, shown, openGame, assertFingerSized } from './harness.mjs';

const served = servedPage();
const windows = [[915, 412], [844, 390], [1280, 720], [412, 915], [360, 640], [360, 1280], [1280, 360]];

function nearestCentres(tiles) {
  let nearest = Infinity;
  for (let i = 0; i < tiles.length; i++)
    for (let j = i + 1; j < tiles.length; j++)
      nearest = Math.min(nearest, Math.hypot(tiles[i].x - tiles[j].x, tiles[i].y - tiles[j].y));
  return nearest;
}

test('every window shows the whole stage, with tiles a fingertip apart on phone-sized ones', async () => {
  const found = [];
  for (const [width, height] of windows) {
    const viewport = { width, height };
    const context = await served.browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await openGame(page, served.origin);
    await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
    await page.screenshot({ path: join(shots, `fit-${width}x${height}-start.png`) });
    await page.touchscreen.tap(width / 2, height * 0.6);
    await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
    // The view draws in once the start screen has gone; the first tiles have risen by then.
    await page.waitForTimeout(1200);
    const s = await state(page);
    await page.screenshot({ path: join(shots, `fit-${width}x${height}-play.png`) });
    const topBar = assertFingerSized(s, `${width}x${height}`, viewport);
    const stage = s.tiles.filter((t) => /^(Hexagon \d+|BaseBlueHexagon|BaseRedHexagon)$/.test(t.name)).slice(0, 40);
    assert.equal(stage.length, 40, 'the first stage is built');
    for (const t of stage) {
      assert.ok(t.onScreen && t.x >= 0 && t.x <= width && t.y > topBar && t.y <= height,
        `${width}x${height}: ${t.name} at ${t.x.toFixed(0)},${t.y.toFixed(0)} is not on the screen below the top bar`);
    }
    const spacing = nearestCentres(stage.filter((t) => t.name.startsWith('Hexagon')));
    found.push(`${width}x${height} ${s.layout} ${spacing.toFixed(1)}`);
    if (Math.min(width, height) >= 390)
      assert.ok(spacing >= 44, `${width}x${height}: tile centres only ${spacing.toFixed(1)} CSS px apart`);
    await context.close();
  }
  console.log(`nearest tile centres (CSS px): ${found.join('; ')}`);
});

// What answers the player in Chromium on a phone-sized touch screen, each moment in a screenshot
// (build/e2e/feedback-*.png, the README's pictures among them): the first-time hint over the
// raised tiles, a tapped tile's press and a refused tap's shake, a multiplier's word and counting
// head count, sparks in the battle, confetti and the level's earnings on the won screen; and, for
// a player who asks for less motion, a lejyoner's flight, a blast and a win without shake or
// confetti.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { servedPage, shots, state, waitFor, shown, openGame, tapChoices, playOut } from './harness.mjs';

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const served = servedPage();
const shot = (page, name) => page.screenshot({ path: join(shots, `feedback-${name}.png`) });

// A press below the board: the start screen goes and no tile is touched.
async function startPlaying(page) {
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height - 12);
  return waitFor(page, 'the play screen with raised tiles',
    (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen') && tapChoices(x).length > 0, 10);
}

// The state once the raised tiles stand still on the screen.
async function settled(page) {
  let before = await state(page);
  for (const until = Date.now() + 5000; Date.now() < until;) {
    await page.waitForTimeout(150);
    const now = await state(page);
    const same = tapChoices(now).length > 0 && tapChoices(now).every((t) => {
      const was = before.tiles.find((u) => u.id === t.id);
      return was && Math.abs(was.x - t.x) < 0.5 && Math.abs(was.y - t.y) < 0.5;
    });
    if (same) return now;
    before = now;
  }
  return before;
}

test('a fresh phone is shown where to tap, and every action of level 1 answers on the screen', async () => {
  const context = await served.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, served.origin);
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  await page.waitForTimeout(700);
  await shot(page, 'start');
  let s = await startPlaying(page);

  s = await waitFor(page, 'the hint', (x) => x.hint === true, 10);
  assert.equal(s.store.HintShown, undefined, 'the hint is stored only once it has been seen and ended');
  await shot(page, 'hint');

  // The multiplier first: the press answers at once, and the hint has done its work. (The view
  // settles on the play screen's framing first; the tile is tapped where it then stands.)
  s = await settled(page);
  const x2 = tapChoices(s).find((t) => t.kind === 1);
  assert.ok(x2, 'level 1 offers its x2 tile first');
  await page.touchscreen.tap(x2.x, x2.y);
  s = await waitFor(page, 'the press', (x) => x.effects > 0, 2);
  await shot(page, 'press');
  s = await waitFor(page, 'the claim', (x) => x.tiles.some((t) => t.id === x2.id && t.owner === 1), 3);
  assert.equal(s.hint, false);
  assert.equal(s.store.HintShown, 1);

  // The computer's move: a tap now is refused, and the tile says so.
  const other = s.tiles.find((t) => t.name === 'Hexagon 7' && t.owner === 0 && t.onScreen);
  await page.touchscreen.tap(other.x, other.y);
  await page.waitForTimeout(60);
  await shot(page, 'not-now');

  // A second after the claim the crowd doubles: the word rises and the head count counts up.
  await page.waitForTimeout(900);
  s = await state(page);
  assert.ok(s.effects > 0, 'the multiplier shows');
  await shot(page, 'multiplier');

  // The battle: sparks of both sides where soldiers fall.
  let battleShot = false;
  ({ s } = await playOut(page, s, {
    watch: async (x) => {
      if (!battleShot && x.effects >= 6 && !shown(x, 'Won Screen')) {
        battleShot = true;
        await shot(page, 'battle');
      }
    },
  }));
  assert.ok(shown(s, 'Won Screen'), 'level 1 is won');
  assert.ok(battleShot, 'the battle showed its sparks');
  s = await waitFor(page, 'confetti', (x) => x.feedback.confetti > 0, 2);
  await page.waitForTimeout(400);
  await shot(page, 'won');
  assert.ok((await state(page)).effects > 0);
  await context.close();
});

test('with less motion asked for, a blast does not shake and a win throws no confetti', async () => {
  const context = await served.browser.newContext({ ...phone, reducedMotion: 'reduce' });
  // Level 6: a tnt tile on the first stage's way, lejyoner tiles on the second's.
  await context.addInitScript(() => {
    if (!localStorage.getItem('hexfront.levelTextOfNumber')) {
      localStorage.setItem('hexfront.levelTextOfNumber', '6');
      localStorage.setItem('hexfront.LevelDataCount', '5');
      localStorage.setItem('hexfront.HintShown', '3');
    }
  });
  const page = await context.newPage();
  await openGame(page, served.origin);
  let s = await startPlaying(page);
  assert.equal(s.feedback.reducedMotion, true);
  assert.equal(s.hint, false, 'a stored hint never shows again');
  s = await settled(page);

  let blasted = false;
  let shook = false;
  let recruited = false;
  ({ s } = await playOut(page, s, {
    choose: (choices) => choices.find((t) => t.kind === 6) ?? choices.find((t) => t.kind === 5) ?? choices[0],
    watch: async (x) => {
      shook = shook || x.feedback.shaking;
      if (!blasted && x.tiles.some((t) => t.kind === 6 && t.owner !== 0)) {
        blasted = true;
        await shot(page, 'blast');
      }
      // The lejyoner tile rises from lower down than the others; its soldiers fly to the crowd.
      if (!recruited && x.tiles.some((t) => t.kind === 5 && t.owner === 1)) {
        recruited = true;
        await page.waitForTimeout(250);
        await shot(page, 'lejyoner');
      }
    },
  }));
  assert.ok(blasted, 'the tnt was set off');
  assert.ok(recruited, 'a lejyoner tile was taken');
  assert.equal(shook, false, 'no shake with less motion');
  if (shown(s, 'Won Screen')) {
    await page.waitForTimeout(500);
    assert.equal((await state(page)).feedback.confetti, 0, 'no confetti with less motion');
  }
  await shot(page, 'result-less-motion');
  console.log(`level 6 with less motion: ${shown(s, 'Won Screen') ? 'won' : 'lost'}`);
  await context.close();
});

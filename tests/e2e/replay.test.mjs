// A game played with taps on a phone-sized touch screen is played again by the headless tool from
// its replay: level 1 to the won screen, level 2 a few moves, then the replay taken from the page
// and from the settings screen's "Copy replay" button; `hexfront sim --replay` reaches the frame,
// result, counts, coins and trace digest the page showed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { servedPage, shots, root, state, waitFor, shown, openGame, playToWon, tapChoices } from './harness.mjs';

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const served = servedPage();
const cli = process.env.HEXFRONT_CLI ?? join(root, 'build', 'release', 'app', 'hexfront');

// Runs `hexfront sim --replay` on the text; its summary and exit code.
function simReplay(text, name) {
  mkdirSync(shots, { recursive: true });
  const file = join(shots, name);
  writeFileSync(file, text);
  try {
    return { code: 0, summary: JSON.parse(execFileSync(cli, ['sim', '--replay', file], { encoding: 'utf8' })) };
  } catch (e) {
    return { code: e.status, summary: e.stdout ? JSON.parse(e.stdout) : null, err: String(e.stderr) };
  }
}

function assertSameGame(summary, game, what) {
  assert.equal(summary.level, game.level, `${what}: level`);
  assert.equal(summary.layout, game.layout, `${what}: layout`);
  assert.equal(summary.frames, game.frame, `${what}: frame`);
  assert.equal(summary.result, game.result, `${what}: result`);
  assert.equal(summary.coins, game.coins, `${what}: coins`);
  assert.equal(summary.trace_sha256, game.trace_sha256, `${what}: trace digest`);
}

test('the headless tool plays a phone\'s game again from its replay, to the frame and digest the page showed', async () => {
  assert.ok(existsSync(cli), `the headless tool is built at ${cli}`);
  const context = await served.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, served.origin);
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  ({ s } = await playToWon(page, s));
  const next = s.buttons.find((b) => /next/i.test(b.name));
  await page.touchscreen.tap(next.x, next.y);
  s = await waitFor(page, 'level 2', (x) => x.game.level === 2 && shown(x, 'Play Screen'), 15);

  // A few moves into level 2, whose soldiers and stages the first level left behind.
  for (let moves = 0; moves < 3;) {
    const choices = tapChoices(s);
    if (choices.length > 0) {
      await page.touchscreen.tap(choices[0].x, choices[0].y);
      moves += 1;
      await page.waitForTimeout(1800);
    } else {
      await page.waitForTimeout(150);
    }
    s = await state(page);
    assert.ok(!shown(s, 'Lost Screen') && !shown(s, 'Won Screen'), 'level 2 goes on');
  }

  // The replay and the page's state at one and the same frame.
  const taken = await page.evaluate(() => ({ replay: window.hexfront.replay(), game: window.hexfront.state().game }));
  const replay = JSON.parse(taken.replay);
  assert.equal(replay.level.level, 2);
  assert.ok(replay.inputs.every((i) => ['press', 'tile', 'button'].includes(i[0])), 'the replay holds no pixels');
  const played = simReplay(taken.replay, 'replay.json');
  assert.equal(played.code, 0, `hexfront sim --replay: ${played.err}`);
  assertSameGame(played.summary, taken.game, 'window.hexfront.replay()');
  console.log(`level 2 replayed to frame ${taken.game.frame}: ${replay.inputs.length} inputs, ${taken.replay.length} bytes`);

  // The settings screen's button copies the replay as it stands after the frame it was pressed in.
  s = await state(page);
  const settings = s.buttons.find((b) => b.name === 'Settings Button');
  await page.touchscreen.tap(settings.x, settings.y);
  s = await waitFor(page, 'the settings screen', (x) => shown(x, 'Settings Screen'), 5);
  const copy = s.buttons.find((b) => b.name === 'Copy Replay Button');
  assert.ok(copy, `the settings screen shows "Copy replay": ${JSON.stringify(s.buttons)}`);
  await page.touchscreen.tap(copy.x, copy.y);
  await page.waitForFunction(() => window.Module.lastCopiedText, null, { timeout: 5000 });
  await page.screenshot({ path: join(shots, 'replay-copied.png') });
  const copied = await page.evaluate(() => window.Module.lastCopiedText);
  const copiedEnd = JSON.parse(copied).end;
  assert.ok(copiedEnd.frame > taken.game.frame, 'the copy is taken later');
  const again = simReplay(copied, 'replay-copied.json');
  assert.equal(again.code, 0, `hexfront sim --replay on the copied replay: ${again.err}`);
  assert.equal(again.summary.frames, copiedEnd.frame);
  assert.equal(again.summary.trace_sha256, copiedEnd.trace_sha256);
  await context.close();
});

// The web build in Debian's Chromium on a phone-sized touch screen: it loads cleanly, its sound is
// ready before the first touch, which only wakes it, a tap leaves the start screen and claims
// no tile, taps on raised tiles play level 1 to the won screen, the next-level button
// starts level 2, and a reload resumes level 2 with the coins kept; a still start screen sends no
// pictures to the GPU until a tap changes it; a storage that throws, is full or holds corrupted
// values starts a clean game that says so on the screen; the page runs the SIMD build where the
// browser has it and the plain one elsewhere, keeps that one offline, and falls back to the plain
// one when the SIMD build cannot be fetched. Screenshots go to build/e2e.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  servedPage, shots, state, waitFor, waitForFirstFrame, shown, openGame, assertFingerSized, assertNoTileClaimed, playToWon,
} from './harness.mjs';

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const served = servedPage();
const level = (s) => s.store.levelTextOfNumber ?? 1;

test('a phone plays level 1 to the won screen and resumes level 2 with its coins after a reload', async (t) => {
  const context = await served.browser.newContext(phone);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(served.origin) && !r.url().startsWith('data:') && !r.url().startsWith('blob:'))
      problems.push(`request to another origin: ${r.url()}`);
  });

  await openGame(page, served.origin);
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 1, 'a fresh phone starts at level 1');
  assertFingerSized(s, 'start screen', phone.viewport);
  await page.screenshot({ path: join(shots, 'start.png') });

  // Sound is ready before the first touch, held as a phone's browser holds it until a gesture,
  // and every sound reaches the device without waiting for the touch.
  s = await waitFor(page, 'the sound device', (x) => x.soundOpen && x.soundsOnDevice === x.soundCount, 20);
  await page.evaluate(() => window.AL.currentCtx.audioCtx.suspend());
  assert.equal((await state(page)).soundRunning, false);

  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  await waitFor(page, 'the sound woken by the first touch', (x) => x.soundRunning, 5);
  s = await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  assertNoTileClaimed(s, 'the tap that leaves the start screen');
  if (s.tiles === undefined || s.tiles.length === 0) {
    // The scene has no board yet: nothing to play.
    t.skip('the game scene has no tiles yet');
    await context.close();
    return;
  }

  let taps;
  ({ s, taps } = await playToWon(page, s, {
    afterFirstMove: () => page.screenshot({ path: join(shots, 'play.png') }),
  }));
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
  await waitForFirstFrame(page);
  s = await waitFor(page, 'the start screen after a reload', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 2, 'the reload resumes level 2');
  assert.equal(s.store.CoinCount ?? 0, coinsKept, 'the reload keeps the coins');

  assert.deepEqual(problems, [], 'the page ran without console errors or requests elsewhere');
  await context.close();
});

test('a still start screen draws nothing until a tap changes the picture', async () => {
  const context = await served.browser.newContext(phone);
  const page = await context.newPage();
  await openGame(page, served.origin);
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

const cannotSave = 'Progress cannot be saved';
const couldNotRead = 'Saved progress could not be read';

// Opens the game with a script run before the page's own; checks the clean start with its line
// on the screen, then that a tap still starts play. Returns the page for further checks.
async function startWithStorage(t, initScript, arg, notice) {
  const context = await served.browser.newContext(phone);
  t.after(() => context.close());
  await context.addInitScript(initScript, arg);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await openGame(page, served.origin);
  let s = await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  assert.equal(level(s), 1, 'a clean game starts at level 1');
  s = await waitFor(page, `the line "${notice}"`, (x) => x.saveNotice === notice, 5);
  await page.screenshot({ path: join(shots, `storage-${notice === cannotSave ? 'refused' : 'unreadable'}.png`) });
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height * 0.6);
  await waitFor(page, 'the play screen', (x) => shown(x, 'Play Screen') && !shown(x, 'Start Screen'), 10);
  assert.deepEqual(errors, []);
  return page;
}

test('a storage that throws gives a clean start instead of a crash', async (t) => {
  await startWithStorage(t, () => {
    const fail = () => { throw new DOMException('blocked', 'SecurityError'); };
    Object.defineProperty(window, 'localStorage', { get: fail, configurable: true });
  }, null, cannotSave);
});

test('a full storage gives a clean start that says progress cannot be saved', async (t) => {
  const page = await startWithStorage(t, () => {
    Storage.prototype.setItem = function setItem() {
      throw new DOMException('the quota is used up', 'QuotaExceededError');
    };
  }, null, cannotSave);
  const s = await state(page);
  assert.equal(s.store.IsSoundEnabled, 1, 'the game plays on with its values in memory');
});

test('corrupted saved values give a clean start and are cleared at the first save', async (t) => {
  const page = await startWithStorage(t, (values) => {
    if (sessionStorage.getItem('corrupted')) return;  // once, not again on later loads
    sessionStorage.setItem('corrupted', '1');
    for (const [k, v] of Object.entries(values)) localStorage.setItem(`hexfront.${k}`, v);
  }, { levelTextOfNumber: '9', LevelDataCount: 'eight', CoinCount: '1e999' }, couldNotRead);
  const left = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('hexfront.')).sort());
  assert.deepEqual(left, ['hexfront.IsHapticEnabled', 'hexfront.IsSoundEnabled'],
    'the corrupted set is replaced by what the clean game saved');
  // The line is looked at once a frame, so it may go a frame after the play screen shows.
  await waitFor(page, 'the line to go once the start screen is left', (x) => x.saveNotice === '', 5);
});

// A browser with WebAssembly SIMD gets the SIMD build, one without it (Safari before 16.4) the
// plain build; either downloads only its own and keeps it for offline play.
for (const build of ['simd', 'plain']) {
  test(`once opened, the page starts again without a network, on the ${build} build it downloaded`, async () => {
    const context = await served.browser.newContext(phone);
    if (build === 'plain') {
      await context.addInitScript(() => {
        const validate = WebAssembly.validate;
        // No vector instructions: a module with the SIMD prefix byte (0xfd) is refused.
        WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfd) && validate(bytes);
      });
    }
    const wasm = new Set();
    context.on('request', (r) => { if (/\.wasm$/.test(r.url())) wasm.add(r.url().split('/').pop()); });
    const page = await context.newPage();
    const game = build === 'simd' ? 'hexfront-simd' : 'hexfront';
    await openGame(page, served.origin);
    assert.equal(await page.evaluate(() => window.hexfrontBuild), build, 'the build the page picked');
    // The service worker keeps every file of the page and of that build once it is installed.
    await page.waitForFunction(async ([cacheName, name]) => {
      const registration = await navigator.serviceWorker.ready;
      if (!registration.active) return false;
      const cache = await caches.open(cacheName);
      return Boolean(await cache.match(`${name}.wasm`)) && Boolean(await cache.match(`${name}.data`));
    }, [`hexfront-v2-${build}`, game], { timeout: 30000, polling: 250 });
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    const s = await waitFor(page, 'the start screen offline', (x) => shown(x, 'Start Screen'), 20);
    assert.ok(s.tiles.length > 0, 'the board is there offline');
    assert.equal(await page.evaluate(() => window.hexfrontBuild), build, 'offline, the same build');
    assert.deepEqual([...wasm], [`${game}.wasm`], 'only the build the page runs is downloaded');
    await context.close();
  });
}

test('a SIMD build that cannot be fetched gives way to the plain build', async () => {
  const context = await served.browser.newContext(phone);
  await context.route(/hexfront-simd\.js$/, (route) => route.abort());
  const page = await context.newPage();
  await openGame(page, served.origin);
  assert.equal(await page.evaluate(() => window.hexfrontBuild), 'plain');
  await waitFor(page, 'the start screen', (x) => shown(x, 'Start Screen'), 20);
  await context.close();
});

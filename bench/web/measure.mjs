// Speed of the web page, printed as one report and recorded as the rows of the performance table
// (bench/figures.mjs):
//   - the bundle's size (raw and gzip);
//   - the time from navigation to the first frame (warm: a new page in a running browser; cold: a
//     browser started for the page);
//   - the page's start-up tasks over 50 ms;
//   - the battle bench's frame in the browser against the same frame native, side by side;
//   - the cost of drawing crowds of 100, 1,000 and 10,000 soldiers: our draw code's time a frame,
//     and the GPU's (the browser's timer where it has one, else the CPU time of its software GPU);
//   - the frame time of a view with 1,000 soldiers against the same view with 100, on a phone of
//     412x915 CSS pixels at a pixel ratio of 2.6;
//   - how long the first touch holds the page;
//   - a crowd's frames without and with the feedback's effects playing over it;
//   - Lighthouse mobile audits (the median of a few, with the main-thread tasks that blocked longest).
// Times are medians of repeats taken in turns, so a busy machine slows both sides of a ratio alike;
// each figure is printed with the machine's load. The effects are switched off and on in turns on
// one page, each round's ratio taken and the median and spread of them shown.
//   node bench/web/measure.mjs [--site build/web/site] [--runs 3] [--soldiers 1000] [--no-lighthouse]
//                              [--only size,first,tasks,battle,draw,crowd,touch,effects,lighthouse]
//                              [--effects-rounds 8] [--build plain]
// The battle runs the build the browser picks (SIMD in Chromium); --build plain asks for the other.
import { spawn, execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { load1, record, table } from '../figures.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const site = resolve(arg('--site', join(root, 'build', 'web', 'site')));
const repeats = Number(arg('--runs', '3'));
const only = arg('--only', 'size,first,tasks,battle,draw,crowd,touch,effects,lighthouse').split(',');
const soldiers = Number(arg('--soldiers', '1000'));
const effectsRounds = Number(arg('--effects-rounds', '8'));
const battleQuery = arg('--build', '') === 'plain' ? '&build=plain' : '';
const wants = (part) => only.includes(part) && !(part === 'lighthouse' && process.argv.includes('--no-lighthouse'));
const nativeBattle = join(root, 'build', 'release', 'bench', 'battle_frames');
const chromiumPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const flags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox', '--mute-audio'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const bigPhone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fixed = (x, d = 2) => (x === undefined || x === null || Number.isNaN(x) ? '?' : x.toFixed(d));
const counted = (n, what) => `${n} ${what}${n === 1 ? '' : 's'}`;

// What a device downloads: the page's own files and one of the two builds.
function bundleSizes() {
  const shared = ['index.html', 'manifest.webmanifest', 'sw.js', 'icon-192.png', 'icon-512.png'];
  const sizes = {};
  console.log('bundle (raw, gzip -9):');
  for (const build of ['simd', 'plain']) {
    const game = build === 'simd' ? 'hexfront-simd' : 'hexfront';
    let raw = 0;
    let gz = 0;
    for (const name of [...shared, `${game}.js`, `${game}.wasm`, `${game}.data`]) {
      const bytes = readFileSync(join(site, name));
      const packed = gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length;
      gz += packed;
      if (build === 'simd' || !shared.includes(name)) {
        console.log(`  ${name.padEnd(22)} ${kb(bytes.length).padStart(11)} ${kb(packed).padStart(11)}`);
      }
    }
    sizes[build] = { raw, gz };
    console.log(`  ${`page with ${build}`.padEnd(22)} ${kb(raw).padStart(11)} ${kb(gz).padStart(11)}  (goal: under 1024 KiB compressed)`);
  }
  record('web.size', `${kb(sizes.simd.gz)} (plain ${kb(sizes.plain.gz)})`,
    `${kb(sizes.simd.raw)} raw; gzip -9 of the game page's files with the SIMD build (the plain build's in brackets)`);
}

async function startServer(extra = []) {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), '--root', site, '--port', '0', ...extra],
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

// The browser's processes, found from the one started with a mark of this run, so other
// browsers on the machine are not counted.
const mark = `--hexfront-measure-${process.pid}`;
// The process numbers of this run's browser processes of one type (renderer, gpu-process).
function ourProcesses(type) {
  const stat = (d) => readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ');
  const cmd = (d) => { try { return readFileSync(`/proc/${d}/cmdline`, 'utf8'); } catch { return ''; } };
  const ids = readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const top = ids.find((d) => cmd(d).includes(mark) && !cmd(d).includes('--type='));
  if (!top) return [];
  const parent = new Map();
  for (const d of ids) { try { parent.set(d, stat(d)[1]); } catch {} }
  const ours = (d) => { for (let p = d, i = 0; p && p !== '0' && i < 12; p = parent.get(p), i++) if (p === top) return true; return false; };
  return ids.filter((d) => ours(d) && cmd(d).includes(`--type=${type}`));
}

// CPU time of this run's browser processes of one type, all their threads, in ms.
function processCpuMs(type) {
  const found = ourProcesses(type);
  if (!found.length) return null;
  let ms = 0;
  for (const d of found) {
    try {
      const s = readFileSync(`/proc/${d}/stat`, 'utf8').split(') ')[1].split(' ');
      ms += (Number(s[11]) + Number(s[12])) * 10;  // clock ticks of 10 ms
    } catch {}
  }
  return ms;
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
  record('web.firstframe', `${median(times).toFixed(0)} ms`, `median of ${runs} pages, each in a browser started for it (390x844 at 2x)`);
}

// The native battle frames of one size, as battle_frames prints them.
function nativeFrames(n) {
  return new Promise((ok, fail) => {
    const child = spawn(nativeBattle, [String(n)], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (d) => { text += d; });
    child.on('error', fail);
    child.on('exit', (code) => (code === 0 ? ok(JSON.parse(text.trim())) : fail(new Error(`battle_frames ${n}: exit ${code}`))));
  });
}

async function browserFrames(browser, isolated, n) {
  const page = await browser.newPage();
  await page.goto(`${isolated}/battle.html?soldiers=${n}${battleQuery}`);
  await page.waitForFunction(() => window.hexfrontBattle.done, null, { timeout: 600000 });
  const web = await page.evaluate(() => window.hexfrontBattle);
  await page.close();
  if (web.problem) throw new Error(`battle page: ${web.problem}`);
  if (!web.isolated) console.log('  (the battle page is not cross-origin isolated: its clock ticks in 0.1 ms)');
  return web.results[0];
}

// The battle bench's frames native and in the browser, both at once, so whatever else the
// machine runs slows both alike; the ratio of each pair's quick frames (see BattleTimer), and of
// their medians beside it. Real time, so only a check on the processor times below.
async function battleWall(browser, isolated) {
  for (const n of [1000, 10000]) {
    const quick = [];
    const mid = [];
    for (let r = 0; r < repeats; r++) {
      const [a, b] = await Promise.all([nativeFrames(n), browserFrames(browser, isolated, n)]);
      quick.push(b.quickUs / a.quickUs);
      mid.push(b.medianUs / a.medianUs);
    }
    console.log(`battle frame in real time, ${n} soldiers: browser against native ${median(quick).toFixed(2)}x ` +
      `(quick frames of each pair: ${quick.map((x) => x.toFixed(2)).join(', ')}; medians: ` +
      `${mid.map((x) => x.toFixed(2)).join(', ')})`);
  }
}

// Processor time of the main threads of this run's pages (a page's main thread has its process's
// number), in ns: what they ran, not what other programs took.
function pageThreadsCpuNs() {
  let ns = 0;
  for (const pid of ourProcesses('renderer')) {
    try {
      ns += Number(readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]);
    } catch {}
  }
  return ns;
}

// A native battle of n soldiers, warmed up and waiting: go() runs its frames and gives their times.
function nativeCpu(n, frames) {
  const child = spawn(nativeBattle, ['--cpu', String(frames), String(n)], { stdio: ['pipe', 'pipe', 'inherit'] });
  let text = '';
  let heard = () => {};
  child.stdout.on('data', (d) => { text += d; heard(); });
  const lines = () => text.split('\n').filter(Boolean);
  const until = (count) => new Promise((ok, fail) => {
    heard = () => { if (lines().length >= count) ok(lines()[count - 1]); };
    child.on('exit', (code) => fail(new Error(`battle_frames --cpu: exit ${code}`)));
    heard();
  });
  return until(1).then(() => ({
    go: () => { child.stdin.end('\n'); return until(2).then((line) => JSON.parse(line)); },
  }));
}

// A battle page of n soldiers, warmed up and compiled: go() runs its frames and gives their times.
async function browserCpu(browser, isolated, n, frames) {
  const page = await browser.newPage();
  await page.goto(`${isolated}/battle.html?soldiers=none${battleQuery}`);
  await page.waitForFunction(() => window.hexfrontBattle.ready || window.hexfrontBattle.problem, null, { timeout: 60000 });
  const { build, problem } = await page.evaluate(() => window.hexfrontBattle);
  if (problem) throw new Error(`battle page: ${problem}`);
  if (!(await page.evaluate((k) => Module._hexfront_battle_prepare(k), n))) throw new Error(`battle page: no battle of ${n}`);
  return {
    build,
    go: async () => {
      const before = pageThreadsCpuNs();
      const wallUs = await page.evaluate((f) => Module._hexfront_battle_run(f), frames);
      const cpuUs = (pageThreadsCpuNs() - before) / 1000;
      await page.close();
      return { cpuUs, wallUs };
    },
  };
}

// The battle bench's frames native and in the browser, each timed by the processor time of its
// thread over a run of frames after the warm-up (and the browser's optimising compile). The two
// runs start together, so whatever else the machine does slows both alike. On a busy machine one
// pair's ratio still swings from 0.8 to 2.3 (the two runs land on quieter or busier cores), so
// the median is of nine pairs at least.
async function battle(browser, isolated) {
  const pairs = Math.max(repeats, 9);
  for (const n of [1000, 10000]) {
    const frames = Math.max(300, Math.round(2e6 / n));
    const ratios = [];
    const times = { native: [], web: [] };
    let build = '?';
    for (let r = 0; r < pairs; r++) {
      const [nat, web] = await Promise.all([nativeCpu(n, frames), browserCpu(browser, isolated, n, frames)]);
      build = web.build;
      const [a, b] = await Promise.all([nat.go(), web.go()]);
      times.native.push(a.cpuUs / frames);
      times.web.push(b.cpuUs / frames);
      ratios.push(b.cpuUs / a.cpuUs);
      if (process.env.HEXFRONT_MEASURE_DEBUG) console.log(JSON.stringify({ n, native: a, web: b }));
    }
    const ratio = median(ratios);
    const nat = median(times.native);
    const web = median(times.web);
    console.log(`battle frame, ${n} soldiers, the ${build} build: browser ${web.toFixed(0)} us, native ${nat.toFixed(0)} us ` +
      `of processor time: ${ratio.toFixed(2)}x (each pair: ${ratios.map((x) => x.toFixed(2)).join(', ')}; goal at most 1.2x)`);
    record(`web.battle.${n}`, `${ratio.toFixed(2)}x (${web.toFixed(0)} against ${nat.toFixed(0)} us)`,
      `median of ${counted(pairs, 'pair')} run at once, each the processor time of ${frames} frames and their refills ` +
      `after the warm-up, headless Chromium (the ${build} build) against the release build`);
  }
  await battleWall(browser, isolated);
}

// Wraps the page's animation frames: once asked, the gaps between them, and the GPU's time of
// each (where the browser has a timer for it; its queries slow the page's own GL calls, so our
// draw code is timed before they start). Runs before the page's own scripts.
function frameWatch() {
  const ask = window.requestAnimationFrame.bind(window);
  const watch = { gaps: [], gpuMs: [], timer: null, last: 0, on: false, gpu: false, pending: [] };
  window.hexfrontWatch = watch;
  window.requestAnimationFrame = (callback) => ask((now) => {
    if (watch.on) {
      if (watch.last) watch.gaps.push(now - watch.last);
      watch.last = now;
    }
    const gl = watch.gpu && watch.timer !== false ? document.getElementById('canvas')?.getContext('webgl2') : null;
    if (gl && watch.timer === null) watch.timer = gl.getExtension('EXT_disjoint_timer_query_webgl2') || false;
    const ext = gl && watch.timer;
    const query = ext ? gl.createQuery() : null;
    if (query) gl.beginQuery(ext.TIME_ELAPSED_EXT, query);
    callback(now);
    if (query) {
      gl.endQuery(ext.TIME_ELAPSED_EXT);
      watch.pending.push(query);
    }
    while (ext && watch.pending.length && gl.getQueryParameter(watch.pending[0], gl.QUERY_RESULT_AVAILABLE)) {
      const q = watch.pending.shift();
      if (!gl.getParameter(ext.GPU_DISJOINT_EXT)) watch.gpuMs.push(gl.getQueryParameter(q, gl.QUERY_RESULT) / 1e6);
      gl.deleteQuery(q);
    }
  });
}

// One crowd page for a few seconds: frame gaps and the CPU time of the software GPU, our draw
// code's time over its last frames, then (when asked) the GPU's time by the browser's timer.
async function crowdPage(browser, origin, soldiers, { seconds = 4, gpuTimer = false } = {}) {
  const context = await browser.newContext(bigPhone);
  await context.addInitScript(frameWatch);
  const page = await context.newPage();
  await page.goto(`${origin}/crowd.html?soldiers=${soldiers}`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1500);  // the crowd's detail and resolution settle, sprites are made
  const before = await page.evaluate(() => { window.hexfrontWatch.on = true; return window.hexfront.state(); });
  const gpu0 = processCpuMs('gpu-process');
  const main0 = pageThreadsCpuNs();
  await page.waitForTimeout(seconds * 1000);
  const gpu1 = processCpuMs('gpu-process');
  const main1 = pageThreadsCpuNs();
  const s = await page.evaluate(() => window.hexfront.state());
  let gpuMs = [];
  if (gpuTimer) {
    await page.evaluate(() => { window.hexfrontWatch.gpu = true; });
    await page.waitForTimeout(2000);
    gpuMs = await page.evaluate(() => window.hexfrontWatch.gpuMs);
  }
  const watch = await page.evaluate(() => window.hexfrontWatch);
  await context.close();
  const frames = Math.max(1, s.render.framesDrawn - before.render.framesDrawn);
  return {
    frameMs: median(watch.gaps),
    drawMs: s.timing.drawMedianMs,
    drawMeanMs: s.timing.drawAverageMs,
    gpuTimerMs: gpuMs.length ? median(gpuMs) : null,
    gpuProcessMs: gpu0 !== null && gpu1 !== null ? (gpu1 - gpu0) / frames : null,
    pageMs: (main1 - main0) / 1e6 / frames,
    render: s.render,
  };
}

async function drawCost(browser, origin) {
  const sizes = [100, 1000, 10000];
  const runs = {};
  // Under load one page's draw time swings from 0.7 to 3.5 ms at 10,000 soldiers as the page
  // lands on a quieter or busier moment, so the median takes at least five.
  const pages = Math.max(repeats, 5);
  for (let r = 0; r < pages; r++)
    for (const n of sizes) (runs[n] ||= []).push(await crowdPage(browser, origin, n, { gpuTimer: true }));
  for (const n of sizes) {
    const draw = median(runs[n].map((x) => x.drawMs));
    const mean = median(runs[n].map((x) => x.drawMeanMs));
    const timer = runs[n].some((x) => x.gpuTimerMs === null) ? null : median(runs[n].map((x) => x.gpuTimerMs));
    const cpuGpu = runs[n].some((x) => x.gpuProcessMs === null) ? null : median(runs[n].map((x) => x.gpuProcessMs));
    const r = runs[n][runs[n].length - 1].render;
    const gpu = timer !== null ? `GPU ${fixed(timer)} ms (the browser's timer)`
      : `GPU not timed by the browser; its software GPU used ${fixed(cpuGpu, 1)} ms of CPU a frame`;
    console.log(`drawing ${n} soldiers (412x915 at 2.6): our draw code ${fixed(draw, 3)} ms a frame ` +
      `(${fixed((draw * 1e6) / n, 0)} ns a soldier; mean ${fixed(mean, 3)} ms), ${gpu}; ` +
      `${r.spriteFigures} sprites, ${r.simpleFigures} simple, ${r.drawCalls} draw calls, drawn at ${fixed(r.resolution)} of the pixel ratio`);
    record(`web.draw.${n}`, `${fixed(draw, 2)} ms (${fixed((draw * 1e6) / n, 0)} ns a soldier)`,
      `median of ${counted(pages, 'page')}, each the median of its last 120 frames' Renderer::Draw, crowd.html at 412x915, DPR 2.6`);
    if (n === 10000)
      record('web.gpu.10000', timer !== null ? `${fixed(timer)} ms` : `not timed by the browser; ${fixed(cpuGpu, 0)} ms of CPU`,
        timer !== null ? 'EXT_disjoint_timer_query_webgl2' : 'the software GPU process\'s CPU time a frame, over all its threads');
  }
}

// The same view with 100 and with 1,000 soldiers, in turns: the time from frame to frame (the
// browser shows at most 60 a second, so below 16.7 ms it is that), and the work behind a frame:
// the page thread's processor time and its software GPU's, over all its threads.
async function bigCrowd(browser, origin) {
  const small = [];
  const big = [];
  for (let r = 0; r < repeats; r++) {
    small.push(await crowdPage(browser, origin, 100, { seconds: 5 }));
    big.push(await crowdPage(browser, origin, 1000, { seconds: 5 }));
  }
  const frame = (xs) => median(xs.map((x) => x.frameMs));
  const work = (xs) => median(xs.map((x) => (x.gpuProcessMs ?? NaN) + x.pageMs));
  const ratio = frame(big) / frame(small);
  const workRatio = work(big) / work(small);
  console.log(`frame time at 412x915 and DPR 2.6: 1,000 soldiers ${fixed(frame(big), 1)} ms, 100 soldiers ` +
    `${fixed(frame(small), 1)} ms: ${fixed(ratio)}x (goal at most 1.5x); the work behind a frame (page thread and ` +
    `software GPU) ${fixed(work(big), 1)} against ${fixed(work(small), 1)} ms (${fixed(workRatio)}x)`);
  record('web.crowd.frame', `${fixed(ratio)}x (${fixed(frame(big), 1)} against ${fixed(frame(small), 1)} ms)`,
    `median frame interval of ${counted(repeats, 'page')} each, crowd.html, headless Chromium with SwiftShader at ` +
    `most 60 frames a second; the work behind a frame (page thread and software GPU's processor time) ${fixed(workRatio)}x`);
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
// machine's load falls on both alike. The goal is the game's own work per display frame (the
// engine's frames and the draw calls) within 1.2 times; each round's ratio is its own, so the
// spread shows how far the load moved the figure. A slower picture makes a display frame step
// more engine frames, so the work per engine frame and the drawing's part are shown beside it.
async function effectsCost(browser, origin, rounds) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/crowd.html?soldiers=${soldiers}&effects=1`);
  await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  // The page runs slowly on a software GPU, so the hook's average of its last ticks would reach
  // back past the switch: each tick's own time is read instead, as the frames come. Spans are
  // counted in engine frames, as the effects are timed: switched off, those under way run out
  // first (confetti falls for up to 3.2 s); switched on, the frames are read over the page's
  // cycle of confetti (360 frames), which holds two blasts and a banner or two.
  const read = (on) => page.evaluate(([on, settle, span]) => new Promise((done) => {
    window.hexfrontEffects = on;
    const ticks = [];
    let last = -1;
    let stepped = 0;
    const step = () => {
      const t = window.hexfront.state().timing;
      if (t.ticks !== last) {
        if (last >= 0) {
          stepped += t.lastFrames;
          if (stepped > settle) ticks.push(t);
        }
        last = t.ticks;
      }
      if (stepped < settle + span) {
        requestAnimationFrame(step);
        return;
      }
      const mean = (f) => ticks.reduce((a, t) => a + f(t), 0) / ticks.length;
      const tick = mean((t) => t.lastMs);
      const draw = mean((t) => t.lastDrawMs);
      const frames = mean((t) => t.lastFrames);
      done({ tick, draw, frames, perFrame: (tick - draw) / Math.max(frames, 1e-9) });
    };
    requestAnimationFrame(step);
  }), on ? [true, 60, 360] : [false, 200, 240]);
  const loadBefore = load1();
  const plain = [];
  const busy = [];
  for (let i = 0; i < rounds; i++) {
    plain.push(await read(false));
    busy.push(await read(true));
  }
  await context.close();
  const ratios = busy.map((b, i) => b.tick / plain[i].tick).sort((x, y) => x - y);
  const at = (q) => ratios[Math.min(ratios.length - 1, Math.floor(q * ratios.length))];
  const mid = (xs, f) => median(xs.map(f));
  const row = (xs) => `${mid(xs, (r) => r.tick).toFixed(2)} ms a display frame, ${mid(xs, (r) => r.frames).toFixed(2)} ` +
    `engine frames each (${mid(xs, (r) => r.perFrame).toFixed(2)} ms apiece), drawing ${mid(xs, (r) => r.draw).toFixed(2)} ms`;
  console.log(`effects playing over ${soldiers} soldiers (one page, switched off and on in ${rounds} rounds; ` +
    `${loadBefore} before, ${load1()} after):`);
  console.log(`  without: ${row(plain)}`);
  console.log(`  with:    ${row(busy)}`);
  console.log(`  game's own work with / without, each round: median ${at(0.5).toFixed(2)}x, quartiles ` +
    `${at(0.25).toFixed(2)} to ${at(0.75).toFixed(2)}, range ${ratios[0].toFixed(2)} to ${ratios[ratios.length - 1].toFixed(2)}; ` +
    `per engine frame ${median(busy.map((b, i) => b.perFrame / plain[i].perFrame)).toFixed(2)}x, ` +
    `drawing ${median(busy.map((b, i) => b.draw / plain[i].draw)).toFixed(2)}x; goal within 1.2x`);
  record('web.effects', `${at(0.5).toFixed(2)}x (quartiles ${at(0.25).toFixed(2)} to ${at(0.75).toFixed(2)})`,
    `one crowd.html page at 390x844 and DPR 2 with the effects switched off and on in ${rounds} rounds, ` +
    `the median of each round's ratio of the game's ticks (engine frames and draw calls)`);
}

// The page's start-up tasks: every task of the main thread over 50 ms (the browser's long tasks)
// from navigation to two seconds after the first frame, in a browser started for the page.
function watchLongTasks() {
  window.hexfrontLongTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.hexfrontLongTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask' });
  } catch {}
}

async function startTasks(origin, runs) {
  const longest = [];
  const counts = [];
  for (let i = 0; i < runs; i++) {
    const browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
    try {
      const context = await browser.newContext(phone);
      await context.addInitScript(watchLongTasks);
      const page = await context.newPage();
      await page.goto(`${origin}/index.html`);
      await page.waitForFunction(() => window.hexfrontFirstFrameMs !== null, null, { timeout: 60000 });
      await page.waitForTimeout(2000);
      const tasks = await page.evaluate(() => window.hexfrontLongTasks);
      longest.push(tasks.reduce((m, t) => Math.max(m, t.ms), 0));
      counts.push(tasks.length);
      console.log(`  start-up tasks over 50 ms: ${tasks.length ? tasks.map((t) => `${t.ms.toFixed(0)} ms at ${t.start.toFixed(0)}`).join(', ') : 'none'}`);
    } finally {
      await browser.close();
    }
  }
  const over = counts.filter((c) => c > 0).length;
  console.log(`start-up tasks: the longest ${longest.map((t) => t.toFixed(0)).join(', ')} ms (0 for none over 50 ms); ` +
    `pages with one over 50 ms: ${over} of ${runs}; goal none`);
  record('web.tasks', over ? `${over} of ${runs} pages (the longest ${Math.max(...longest).toFixed(0)} ms)` : `none in ${runs} pages`,
    `long tasks (over 50 ms) of the main thread from navigation to 2 s after the first frame, each page in a browser started for it (390x844 at 2x)`);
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
  record('web.touch', `${median(times).toFixed(1)} ms`, `median of ${runs} pages, a tap a second after the first frame`);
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
      `CLS ${m('cumulative-layout-shift')}, SI ${m('speed-index')}; ${load1()})`);
    results.push({ score, lhr });
  }
  const sorted = [...results].sort((a, b) => a.score - b.score);
  const mid = sorted[Math.floor(results.length / 2)];
  console.log(`Lighthouse median of ${runs}: performance ${mid.score}; goal 90 or more`);
  // Where the median run's blocking time came from (its times are on the audit's slowed-down CPU).
  const tasks = mid.lhr.audits['long-tasks']?.details?.items ?? [];
  console.log('  longest main-thread tasks (simulated ms at start): ' + tasks.slice(0, 8)
    .map((t) => `${Math.round(t.duration)} ${t.url.split('/').pop() || t.url}@${Math.round(t.startTime)}`).join(', '));
  const tbt = mid.lhr.audits['total-blocking-time']?.displayValue ?? '?';
  record('web.lighthouse', `${mid.score} (scores ${sorted.map((r) => r.score).join(', ')})`,
    `Lighthouse ${mid.lhr.lighthouseVersion} mobile, simulated throttling, median of ${runs}; its TBT ${tbt}`);
}

console.log(`measured under ${load1()}`);
if (wants('size')) bundleSizes();
const plain = await startServer();
const isolated = await startServer(['--isolated']);
try {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: [...flags, mark] });
  try {
    if (wants('first')) {
      await firstFrames(browser, plain.origin, 5);
      await coldFirstFrames(plain.origin, 5);
    }
    if (wants('tasks')) await startTasks(plain.origin, 5);
    if (wants('battle')) await battle(browser, isolated.origin);
    if (wants('draw')) await drawCost(browser, isolated.origin);
    if (wants('crowd')) await bigCrowd(browser, isolated.origin);
    if (wants('touch')) await firstTouches(browser, plain.origin, 5);
    if (wants('effects')) {
      await crowdFrames(browser, isolated.origin);
      await effectsCost(browser, isolated.origin, effectsRounds);
    }
  } finally {
    await browser.close();
  }
  if (wants('lighthouse')) await audit(plain.origin, repeats);
} finally {
  plain.server.kill();
  isolated.server.kill();
}
console.log(`\n${table()}`);

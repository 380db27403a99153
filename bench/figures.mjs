// The performance figures of hexfront: one table of what is measured, the goal, the figure last
// measured on this machine and the command that measures it again.
//
// A benchmark records a row's figure with record() (kept in build/bench/figures.json, with the
// time, the machine's load and a note on how it was taken); the table shows every row, the ones
// not measured yet too. A row is added by adding it to ROWS; a row whose figure comes from a
// native benchmark names it (its JSON output in build/bench/) and is read from there.
//   node bench/figures.mjs            print the table
//   node bench/figures.mjs --readme   also write it into README.md, between its markers
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus, freemem, loadavg, totalmem } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const figuresDir = join(root, 'build', 'bench');
const figuresFile = join(figuresDir, 'figures.json');

// Each row: id, what is measured, its goal and the command that measures it. A row with
// `benchmark` is read from a native benchmark's JSON output instead of being recorded:
//   benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/10000', value: (b, all) => ..., show: (v) => ... }
// `name` is the start of the benchmark's name; `all` is every run of the file, for figures drawn
// from several (a ratio across sizes, the slowest level).
export const ROWS = [
  { id: 'engine.battle.10000', figure: 'Battle frame, native, one core, 10,000 soldiers', goal: 'under 1 ms',
    command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/10000/',
      value: (b) => b.real_time, show: (v) => `${(v / 1000).toFixed(2)} ms`,
      note: 'mean of 300 frames after 300 of warm-up, release build' } },
  { id: 'engine.battle.50000', figure: 'Battle frame, native, one core, 50,000 soldiers', goal: 'under 6 ms',
    command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/50000/',
      value: (b) => b.real_time, show: (v) => `${(v / 1000).toFixed(2)} ms`,
      note: 'mean of 300 frames after 300 of warm-up, release build' } },
  { id: 'engine.battle.flat', figure: 'Battle frame cost per soldier, highest against lowest from 100 to 50,000',
    goal: 'within 1.3x', command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/',
      value: (b, all) => {
        const ns = all.filter((x) => x.name.startsWith('BM_BattleFrame/')).map((x) => x.ns_per_soldier * 1e9);
        return { ratio: Math.max(...ns) / Math.min(...ns), low: Math.min(...ns), high: Math.max(...ns) };
      },
      show: (v) => `${v.ratio.toFixed(2)}x (${v.low.toFixed(0)} to ${v.high.toFixed(0)} ns)`,
      note: 'ns a soldier a frame at 100, 1,000, 5,000, 10,000 and 50,000 soldiers, one run' } },
  { id: 'engine.battle.allocs', figure: 'Heap allocations in steady battle frames', goal: 'none',
    command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/',
      value: (b, all) => all.filter((x) => x.name.startsWith('BM_BattleFrame/')).reduce((n, x) => n + x.allocs_in_frames, 0),
      show: (v) => String(v), note: '300 frames at each size, counted by a replaced operator new' } },
  { id: 'engine.contacts', figure: 'Contact step of a battle against an 80-line uniform grid over the same boxes (worst size)',
    goal: 'at most 1.5x', command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleContacts/',
      value: (b, all) => {
        const runs = all.filter((x) => x.name.startsWith('BM_BattleContacts/'));
        const worst = runs.reduce((w, x) => (x.vs_grid > w.vs_grid ? x : w), runs[0]);
        return { ratio: worst.vs_grid, soldiers: worst.soldiers, best: Math.min(...runs.map((x) => x.vs_grid)) };
      },
      show: (v) => `${v.ratio.toFixed(2)}x at ${Math.round(v.soldiers)} soldiers (best ${v.best.toFixed(2)}x)`,
      note: 'summed step times over 300 frames at 100, 1,000, 10,000 and 50,000 soldiers' } },
  { id: 'engine.heap', figure: 'Heap per soldier in a 10,000-soldier battle', goal: 'at most 1,024 bytes',
    command: './run bench', benchmark: { file: 'battle_bench.json', name: 'BM_BattleFrame/10000/',
      value: (b) => b.heap_per_soldier, show: (v) => `${Math.round(v).toLocaleString('en-US')} bytes`,
      note: "glibc's heap in use after the warm-up over the soldiers made, the back rows' spawn points kept for refills included (a stage's others are let go, as a stage has 64 at a base)" } },
  { id: 'engine.levels', figure: 'Whole shipped levels headless against real time, first and greedy (slowest)',
    goal: 'at least 2,000x', command: './run bench', benchmark: { file: 'level_bench.json', name: 'BM_Level/',
      value: (b, all) => {
        const runs = all.filter((x) => x.name.startsWith('BM_Level/') && x.aggregate_name === 'median');
        const slow = runs.reduce((w, x) => (x.x_real_time < w.x_real_time ? x : w), runs[0]);
        return { slow: slow.x_real_time, name: slow.run_name, fast: Math.max(...runs.map((x) => x.x_real_time)),
          ns: slow.ns_per_soldier_frame, soldiers: slow.soldiers };
      },
      show: (v) => {
        const [, level, greedy] = /level:(\d+)\/greedy:(\d)/.exec(v.name) ?? [];
        const crowd = v.ns === undefined ? '' : `; ${Math.round(v.ns)} ns a walking soldier a frame, ${Math.round(v.soldiers)} in an average frame`;
        return `${Math.round(v.slow)}x (level ${level}, ${greedy === '1' ? 'greedy' : 'first'}${crowd}; fastest ${Math.round(v.fast)}x)`;
      },
      note: 'median of 3 plays each, processor time, release build' } },
  { id: 'web.battle.1000', figure: 'Battle frame in the browser against native, 1,000 soldiers', goal: 'at most 1.2x',
    command: './run bench web' },
  { id: 'web.battle.10000', figure: 'Battle frame in the browser against native, 10,000 soldiers', goal: 'at most 1.2x',
    command: './run bench web' },
  { id: 'web.draw.100', figure: 'Our draw code per frame in the browser, 100 soldiers', goal: '',
    command: './run bench web' },
  { id: 'web.draw.1000', figure: 'Our draw code per frame in the browser, 1,000 soldiers', goal: '',
    command: './run bench web' },
  { id: 'web.draw.10000', figure: 'Our draw code per frame in the browser, 10,000 soldiers', goal: 'under 1 ms',
    command: './run bench web' },
  { id: 'web.gpu.10000', figure: 'GPU work per frame, 10,000 soldiers', goal: '', command: './run bench web' },
  { id: 'web.crowd.frame', figure: 'Frame time with 1,000 soldiers against 100 (412x915 at DPR 2.6)',
    goal: 'at most 1.5x', command: './run bench web' },
  { id: 'web.effects', figure: "The game's own work a frame with the feedback's effects over 1,000 soldiers, against without",
    goal: 'within 1.2x', command: './run bench web' },
  { id: 'web.touch', figure: "The first touch held by the page's handlers (median)", goal: '', command: './run bench web' },
  { id: 'web.lighthouse', figure: 'Lighthouse mobile performance (median)', goal: '90 or more', command: './run bench web' },
  { id: 'web.size', figure: 'Page size, gzip', goal: 'under 1 MB', command: './run bench web' },
  { id: 'web.tasks', figure: 'Start-up tasks over 50 ms (pages with one)', goal: 'none', command: './run bench web' },
  { id: 'web.firstframe', figure: 'First frame after navigation, new browser (median)', goal: 'under 1 s',
    command: './run bench web' },
];

function load() {
  try {
    return JSON.parse(readFileSync(figuresFile, 'utf8'));
  } catch {
    return { rows: {} };
  }
}

function sh(cmd, args) {
  try {
    return execFileSync(cmd, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch {
    return '';
  }
}

// The machine a figure was taken on: processor, cores, memory, system, browser and compiler.
export function machine() {
  const os = /PRETTY_NAME="([^"]+)"/.exec(existsSync('/etc/os-release') ? readFileSync('/etc/os-release', 'utf8') : '');
  return {
    cpu: cpus()[0]?.model?.replace(/\s+/g, ' ').trim() ?? 'unknown',
    cores: cpus().length,
    memoryGiB: Math.round(totalmem() / 2 ** 30),
    system: os ? os[1] : process.platform,
    chromium: sh('chromium', ['--version']).replace(/^Chromium\s*/, '').split(' ')[0] || undefined,
    emscripten: (/emcc[^\d]*([\d.]+)/.exec(sh('emcc', ['--version'])) || [])[1],
    node: process.version,
  };
}

// The machine's load as the figure is taken: one-minute load average and the share of memory free.
export function load1() {
  return `load ${loadavg()[0].toFixed(1)} on ${cpus().length} cores, ${Math.round((100 * freemem()) / totalmem())}% memory free`;
}

// Records row id's figure: shown (the text in the table), how it was taken (note).
export function record(id, shown, note = '') {
  if (!ROWS.some((r) => r.id === id)) throw new Error(`figures: no row ${id} (add it to ROWS)`);
  const all = load();
  all.rows[id] = { shown, note, load: load1(), at: new Date().toISOString() };
  all.machine = machine();
  mkdirSync(figuresDir, { recursive: true });
  writeFileSync(figuresFile, JSON.stringify(all, null, 2) + '\n');
}

function fromBenchmark(row) {
  const b = row.benchmark;
  try {
    const out = JSON.parse(readFileSync(join(figuresDir, b.file), 'utf8'));
    const found = out.benchmarks.find((x) => x.name.startsWith(b.name));
    if (!found) return null;
    const value = b.value(found, out.benchmarks);
    return { shown: b.show ? b.show(value) : String(value), note: b.note ?? '',
             at: out.context?.date ?? '', load: out.context?.load_avg ? `load ${out.context.load_avg[0].toFixed(1)}` : '' };
  } catch {
    return null;
  }
}

export function table() {
  const all = load();
  const lines = ['| Figure | Measured | Goal | How | Command |', '|---|---|---|---|---|'];
  for (const row of ROWS) {
    const got = row.benchmark ? fromBenchmark(row) : all.rows[row.id];
    const how = got ? [got.note, got.load].filter(Boolean).join('; ') : '';
    lines.push(`| ${row.figure} | ${got ? got.shown : 'not measured yet'} | ${row.goal || '-'} | ${how || '-'} | \`${row.command}\` |`);
  }
  const m = all.machine ?? machine();
  lines.push('');
  lines.push(`Taken on ${m.cpu}, ${m.cores} cores, ${m.memoryGiB} GiB, ${m.system}` +
    `${m.chromium ? `, Chromium ${m.chromium}` : ''}${m.emscripten ? `, emscripten ${m.emscripten}` : ''}, Node ${m.node}.`);
  return lines.join('\n');
}

const kStart = '<!-- performance table: written by node bench/figures.mjs --readme -->';
const kEnd = '<!-- end of the performance table -->';

function writeReadme(text) {
  const file = join(root, 'README.md');
  const readme = readFileSync(file, 'utf8');
  const a = readme.indexOf(kStart);
  const b = readme.indexOf(kEnd);
  if (a < 0 || b < a) throw new Error(`README.md: the markers of the performance table are missing (${kStart})`);
  writeFileSync(file, readme.slice(0, a + kStart.length) + '\n' + text + '\n' + readme.slice(b));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const text = table();
  console.log(text);
  if (process.argv.includes('--readme')) writeReadme(text);
}

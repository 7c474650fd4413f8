// Vexmora's CPU time and resident memory on a real desktop (already inside Xvfb with openbox):
// first while it only monitors a still board (with the X server's CPU time beside its own: the
// captures cost the server too), then how soon a change on the page shows in its reading and
// words, then while AutoPlay plays game after game.
//   node bench/e2e/measure.mjs AUTOPLAY_SECONDS [MONITOR_SECONDS]
// Ends with one `target` line per goal: at most 0.2 % of one core for the program and the X
// server together while monitoring a still board, no growth of resident memory after the first
// game.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from '../../tests/e2e/lib/harness.mjs';

const playSeconds = Number(process.argv[2] || 600);
const monitorSeconds = Number(process.argv[3] || 60);
const TICK_MS = 500;
const CLOCK_TICKS = 100; // USER_HZ on Linux

// CPU seconds (user + system) the process has used so far.
function cpuSeconds(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS; // utime, stime
}

// Resident memory in KiB.
function rssKiB(pid) {
  const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
  return Number(m[1]);
}

// The X server of DISPLAY: the Xvfb that scripts/with-display started beside this script, or
// the server whose lock file names the display.
function xServerPid() {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (stat.includes('(Xvfb)') && ppid === process.ppid) return Number(entry);
    } catch {
      // gone meanwhile
    }
  }
  const m = /^[^:]*:(\d+)/.exec(process.env.DISPLAY || '');
  try {
    const pid = m ? Number(fs.readFileSync(`/tmp/.X${m[1]}-lock`, 'utf8').trim()) : 0;
    return pid > 0 && fs.existsSync(`/proc/${pid}/stat`) ? pid : null;
  } catch {
    return null;
  }
}

// The page's canvas point of a click, in the page's CSS pixels.
async function pagePoint(game, point) {
  const box = await game.page.evaluate(() => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y };
  });
  return { x: box.x + point.x, y: box.y + point.y };
}

// Picks free tiles one after another through the browser's own input (the X pointer stays where
// it is, off the board) and times each change until the program's reading and word list show it.
async function changeToHintMs(game, program, changes) {
  const times = [];
  for (let i = 0; i < changes; i++) {
    const before = program.status();
    const free = (await game.snapshot()).free.filter((t) => !t.covered && t.letter !== '*');
    if (!free.length) break;
    const at = await pagePoint(game, free[0].click);
    const start = Date.now();
    await game.page.mouse.click(at.x, at.y);
    const shown = await program.waitStatus((s) => s.boardText !== before.boardText &&
      JSON.stringify(s.words) !== JSON.stringify(before.words) && s.slots[0] === 'Monitoring game...',
      'the change to show', 10000).then(() => true, () => false);
    if (shown) times.push(Date.now() - start);
    await h.sleep(1200);
  }
  // The picked letters go back, so that AutoPlay starts from the board as it was.
  const snapshot = await game.snapshot();
  const clear = await pagePoint(game, { x: snapshot.origin.x + 32, y: snapshot.origin.y + 36 });
  await game.page.mouse.click(clear.x, clear.y);
  if (await game.spelling()) say('the picked letters did not go back');
  return times;
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
};

function say(text) {
  process.stdout.write(`${text}\n`);
}

async function main() {
  const missing = h.browserMissing();
  if (missing) throw new Error(`cannot measure: ${missing}`);
  say(`machine: ${os.cpus().length} cores (${os.cpus()[0].model}), load ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
  const game = await h.openGame('seed=101&screen=board');
  const program = await h.startProgram({});
  try {
    const pid = program.pid;
    // Monitoring: the board is found and its words listed (AlwaysHint); then the ticks only
    // read the unchanged board.
    await program.waitStatus((s) => s.gameArea && s.screenKind === 1, 'the board', 60000);
    await program.waitStatus((s) => s.slots[0] === 'Monitoring game...', 'monitoring', 60000);
    await h.sleep(2000);
    const server = xServerPid();
    const c0 = cpuSeconds(pid);
    const s0 = server ? cpuSeconds(server) : 0;
    const t0 = Date.now();
    await h.sleep(monitorSeconds * 1000);
    const monitorCpu = cpuSeconds(pid) - c0;
    const serverCpu = server ? cpuSeconds(server) - s0 : NaN;
    const monitorWall = (Date.now() - t0) / 1000;
    const monitorPercent = (100 * monitorCpu) / monitorWall;
    const serverPercent = (100 * serverCpu) / monitorWall;
    const monitorPerTick = (1000 * monitorCpu) / (monitorWall * 1000 / TICK_MS);
    say(`monitoring ${monitorWall.toFixed(0)} s: ${monitorCpu.toFixed(2)} s CPU, ${monitorPercent.toFixed(2)} % of one core, ` +
      `${monitorPerTick.toFixed(2)} ms CPU per ${TICK_MS} ms tick, resident ${rssKiB(pid)} KiB`);
    say(server ? `X server (pid ${server}) meanwhile: ${serverCpu.toFixed(2)} s CPU, ${serverPercent.toFixed(2)} % of one core`
      : 'X server: not found from DISPLAY, its CPU is not counted');

    // A change on the page until the reading and the words show it.
    const changeTimes = await changeToHintMs(game, program, 6);
    say(`change on the page to the words shown: ${changeTimes.join(', ')} ms; median ${median(changeTimes)} ms, ` +
      `mean ${(changeTimes.reduce((a, b) => a + b, 0) / changeTimes.length).toFixed(0)} ms`);

    // AutoPlay.
    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 10000);
    const samples = [];
    const p0 = cpuSeconds(pid);
    const start = Date.now();
    let firstGameAt = -1;
    let lastReport = 0;
    while (Date.now() - start < playSeconds * 1000) {
      await h.sleep(2000);
      const games = (await game.games()).length;
      const status = program.status();
      const heap = status.heap || {};
      const s = { t: (Date.now() - start) / 1000, cpu: cpuSeconds(pid) - p0, rss: rssKiB(pid), games,
        heapInUse: heap.inUseKiB, heapArena: heap.arenaKiB };
      samples.push(s);
      if (firstGameAt < 0 && games >= 1) firstGameAt = samples.length - 1;
      if (s.t - lastReport >= 60) {
        lastReport = s.t;
        say(`  ${s.t.toFixed(0)} s: ${games} games, resident ${s.rss} KiB (heap ${s.heapInUse} KiB in use of ${s.heapArena}), ` +
          `${(100 * s.cpu / s.t).toFixed(1)} % of one core ` +
          `since AutoPlay started; ${status.slots[0]} ${status.slots[2]}, ${status.slots[4]}` +
          (status.autoPlayOn ? '' : ' (AutoPlay is off)'));
      }
    }
    const end = samples[samples.length - 1];
    const played = await game.games();
    const refused = played.flatMap((g) => g.words.filter((w) => !w.valid).map((w) => `${w.word} (board ${g.seed})`));
    const finalStatus = program.status();
    say(`games ${played.length}, words ${played.reduce((n, g) => n + g.words.length, 0)}, refused ` +
      `${refused.length}${refused.length ? `: ${refused.join(', ')}` : ''}, tokens ${h.tokensOf(played)}; ` +
      `Vexmora counted ${finalStatus.slots[2]}, ${finalStatus.slots[4]}`);
    const playTicks = (end.t * 1000) / TICK_MS;
    say(`AutoPlay ${end.t.toFixed(0)} s: ${end.games} games, ${end.cpu.toFixed(1)} s CPU, ` +
      `${(100 * end.cpu / end.t).toFixed(1)} % of one core, ${(1000 * end.cpu / playTicks).toFixed(1)} ms CPU per ${TICK_MS} ms tick`);
    say(`monitor ${monitorPerTick.toFixed(2)} ms CPU per tick`);
    say(`target monitor_cpu_percent_of_one_core: ${monitorPercent.toFixed(2)} (goal <= 5)`);
    say(`target still_board_cpu_percent_with_x_server: ${(monitorPercent + serverPercent).toFixed(2)} (goal <= 0.2)`);
    say(`change_to_words_ms_median: ${median(changeTimes)} (no longer than before)`);
    if (firstGameAt < 0 || samples.length - firstGameAt < 10) {
      say('target rss_growth_after_first_game_kib: not measured (fewer than 20 s of play after the first game) (goal <= 0)');
      process.exitCode = 1;
    } else {
      const after = samples.slice(firstGameAt);
      const window = Math.max(5, Math.floor(after.length / 10));
      const base = median(after.slice(0, window).map((s) => s.rss));
      const last = median(after.slice(-window).map((s) => s.rss));
      const peak = Math.max(...after.map((s) => s.rss));
      say(`resident after the first game: ${base} KiB (median of the first ${window} samples), at the end ${last} KiB, ` +
        `peak ${peak} KiB; ${end.games - 1} games since`);
      // The heap in use (live blocks and glibc's per-thread caches) against the heap glibc holds:
      // growth only in the second is fragmentation.
      const heapBase = median(after.slice(0, window).map((s) => s.heapInUse));
      const heapLast = median(after.slice(-window).map((s) => s.heapInUse));
      const arenaBase = median(after.slice(0, window).map((s) => s.heapArena));
      const arenaLast = median(after.slice(-window).map((s) => s.heapArena));
      say(`heap in use after the first game: ${heapBase} KiB, at the end ${heapLast} KiB; heap held ${arenaBase} KiB, ` +
        `at the end ${arenaLast} KiB`);
      if (process.env.VEXMORA_MEASURE_SAMPLES) {
        fs.writeFileSync(process.env.VEXMORA_MEASURE_SAMPLES,
          ['t,games,rss,heapInUse,heapArena', ...samples.map((x) => `${x.t},${x.games},${x.rss},${x.heapInUse},${x.heapArena}`)].join('\n') + '\n');
      }
      say(`target rss_growth_after_first_game_kib: ${last - base} (goal <= 0)`);
    }
  } finally {
    await program.stop();
    await game.close();
  }
}

main().catch((e) => {
  process.stderr.write(`measure: ${e.message}\n`);
  process.exit(1);
});

// Plays a few games of Word Heap under AutoPlay in each of the desktop setups people have, each on
// a fresh display of its own, and prints one line a setup: games played, refused words, and
// whether the window's counters equal the page's. Run by hand (not a CTest test):
//   node tests/e2e/setups.mjs [--games N] [SETUP...]      (default: 3 games, every setup)
// Window managers a setup needs and the machine lacks are installed first (apt-get; sudo unless root).
// The program is build/bin/vexmora-e2e, or VEXMORA_PROGRAM.
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './lib/harness.mjs';
import { playGames } from './lib/games.mjs';

// Each setup: the browser, the display's environment for scripts/with-display, the Debian
// package of its window manager, what is done to the page before the program starts, and whether
// the browser is then brought back to the front (the program's new window takes the focus, and
// the program sends its Ctrl+0 only to a browser in front).
const SETUPS = {
  firefox: { what: 'Firefox ESR in a normal window', browser: 'firefox' },
  'second-tab': { what: 'Chromium in a normal window with a second tab', prepare: secondTab },
  fluxbox: { what: 'fluxbox', env: { VEXMORA_WM: 'fluxbox' }, wmPackage: 'fluxbox' },
  icewm: { what: 'icewm', env: { VEXMORA_WM: 'icewm' }, wmPackage: 'icewm' },
  xfwm4: { what: 'xfwm4', env: { VEXMORA_WM: 'xfwm4' }, wmPackage: 'xfwm4' },
  'no-wm': { what: 'no window manager', env: { VEXMORA_NO_WM: '1' } },
  '1920x1080': { what: '1920x1080 screen', env: { VEXMORA_SCREEN: '1920x1080x24' } },
  'zoom-90': { what: 'page zoom 90 %', prepare: (game) => zoomPage(game, ['ctrl+minus'], 0.9), refocus: true },
  'zoom-125': {
    what: 'page zoom 125 %', prepare: (game) => zoomPage(game, ['ctrl+plus', 'ctrl+plus'], 1.25), refocus: true,
  },
};

// A second tab beside the game's, opened and left behind the game's tab as a user would.
async function secondTab(game) {
  const other = await game.page.context().newPage();
  await other.goto('data:text/html,<title>Notes</title><p>Another page');
  await game.focus();
  return 'two tabs';
}

// The page zoomed by key chords to `zoom`; the program is expected to restore 100 % (Ctrl+0)
// before it finds the game.
async function zoomPage(game, chords, zoom) {
  await game.focus();
  for (const chord of chords) await h.key(chord);
  await h.waitFor(async () => Math.abs((await game.zoom()) - zoom) < 0.01,
    { timeoutMs: 5000, what: `the page at ${zoom * 100} %` });
  return async () => `zoom ${Math.round((await game.zoom()) * 100)} % when found`;
}

// ---- One setup, on the display scripts/with-display made ----------------------------------------

async function playSetup(name, count, seed) {
  const setup = SETUPS[name];
  const out = h.outputFolder(`setup-${name}`);
  const game = await h.openGame(`seed=${seed}`, { browser: setup.browser || 'chromium' });
  let program;
  try {
    const note = setup.prepare ? await setup.prepare(game) : null;
    program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    if (setup.refocus) await game.focus();
    const searching = Date.now();
    await program.waitStatus((s) => s.gameArea, 'the game area', 60000);
    const found = `found in ${((Date.now() - searching) / 1000).toFixed(1)} s`;
    const noted = typeof note === 'function' ? await note() : note;
    await h.screenshot(path.join(out, '1-found.png'));
    const played = await playGames(game, program, count, {
      onGame: (g, i) => h.screenshot(path.join(out, `2-after-game-${i + 1}.png`)),
    });
    return { ...played, notes: [found, noted, `${played.seconds.toFixed(0)} s`].filter(Boolean) };
  } finally {
    await program?.stop();
    await game.close();
  }
}

// ---- Every setup asked for, each through scripts/with-display -----------------------------------

function installMissing(packages) {
  const missing = packages.filter((p) => spawnSync('dpkg-query', ['-W', '-f=${Status}', p], { encoding: 'utf8' })
    .stdout !== 'install ok installed');
  if (missing.length === 0) return;
  console.log(`installing ${missing.join(' ')}`);
  const options = { stdio: 'inherit', env: { ...process.env, DEBIAN_FRONTEND: 'noninteractive' } };
  const apt = (...args) => (process.getuid() === 0 ? execFileSync('apt-get', args, options)
    : execFileSync('sudo', ['apt-get', ...args], options));
  apt('update', '-qq');
  apt('install', '-y', '-qq', '--no-install-recommends', ...missing);
}

function runSetup(name, count, seed) {
  const here = fileURLToPath(import.meta.url);
  const child = spawnSync(path.join(h.ROOT, 'scripts', 'with-display'),
    [process.execPath, here, '--play', name, String(count), String(seed)],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'xcb', ...SETUPS[name].env } });
  const line = (child.stdout || '').split('\n').find((l) => l.startsWith('RESULT '));
  if (!line) return { problem: `no result (exit ${child.status}): ${(child.stderr || '').trim().split('\n').slice(-3).join(' ')}` };
  return JSON.parse(line.slice('RESULT '.length));
}

function row(cells) {
  const widths = [48, 7, 16, 16];
  return cells.map((c, i) => String(c).padEnd(widths[i] || 0)).join(' ').trimEnd();
}

async function main(args) {
  if (args[0] === '--play') {
    const [name, count, seed] = args.slice(1);
    const result = await playSetup(name, Number(count), Number(seed));
    console.log(`RESULT ${JSON.stringify({ ...result, games: result.games.length })}`);
    return;
  }
  let count = 3;
  if (args[0] === '--games') {
    count = Number(args[1]);
    args = args.slice(2);
  }
  const names = args.length ? args : Object.keys(SETUPS);
  const unknown = names.filter((n) => !SETUPS[n]);
  if (unknown.length) throw new Error(`unknown setup ${unknown.join(', ')}; known: ${Object.keys(SETUPS).join(', ')}`);
  installMissing(names.map((n) => SETUPS[n].wmPackage).filter(Boolean));

  console.log(row(['setup', 'games', 'refused words', 'counters equal', 'notes']));
  let failed = 0;
  for (const name of names) {
    const r = runSetup(name, count, 100 + 10 * Object.keys(SETUPS).indexOf(name));
    const ok = !r.problem && r.games === count && r.refused.length === 0 && r.countersEqual;
    failed += ok ? 0 : 1;
    const refused = r.refused ? `${r.refused.length}${r.refused.length ? ` (${r.refused.join(' ')})` : ''}` : '-';
    const notes = [...(r.notes || []), r.countersEqual ? null : r.counters, r.problem].filter(Boolean).join('; ');
    console.log(row([SETUPS[name].what, r.games ?? 0, refused, r.countersEqual ? 'yes' : 'no', notes]));
  }
  process.exitCode = failed ? 1 : 0;
}

await main(process.argv.slice(2));

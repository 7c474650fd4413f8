// The end-to-end harness: Word Heap in a headed Chromium window on the current X display
// (driven by playwright-core; or Firefox ESR, see firefox.mjs), the vexmora program beside it with
// its status file, real mouse and keyboard input through XTest (xdotool), and screenshots of the
// whole desktop.
import { execFile, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { firefoxMissing, launchFirefox } from './firefox.mjs';

const require = createRequire(import.meta.url);
const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));

export const ROOT = path.resolve(here, '..', '..', '..');
export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// Where the browser window sits and how big it is: narrow enough that the end screen's landmark
// is not in the left third of the window (or finished games are not counted).
export const BROWSER = { x: 0, y: 0, width: 900, height: 760 };
// Where the program's window is moved: beside the browser, so that neither covers the other.
export const PROGRAM_AT = { x: 960, y: 40 };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Why the browser ('chromium' or 'firefox') cannot be used here, or null when it can: the
// end-to-end tests skip then.
export function browserMissing(browser = 'chromium') {
  if (browser === 'firefox') return firefoxMissing();
  if (!fs.existsSync(CHROMIUM)) return `no browser at ${CHROMIUM}`;
  try {
    require.resolve('playwright-core');
  } catch {
    return 'playwright-core is not installed (scripts/setup)';
  }
  return null;
}

// The options node:test takes to skip every test of a file when the browser is missing. The
// reason starts with the words CTest looks for to report the test as skipped ("# SKIP Chromium
// is not available", "# SKIP Firefox is not available").
export function skipWithoutBrowser(browser = 'chromium') {
  const missing = browserMissing(browser);
  const name = browser === 'firefox' ? 'Firefox' : 'Chromium';
  return missing ? { skip: `${name} is not available: ${missing}` } : {};
}

// Polls fn until it returns a truthy value and returns that value; throws after timeoutMs with
// what the last call returned, described by describe().
export async function waitFor(fn, { timeoutMs = 10000, intervalMs = 100, what = 'a condition', describe } = {}) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > end) {
      const detail = describe ? await describe() : JSON.stringify(last);
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last: ${detail}`);
    }
    await sleep(intervalMs);
  }
}

// The folder that keeps one test's screenshots and logs (the build's test-output folder).
export function outputFolder(name) {
  const base = process.env.VEXMORA_E2E_OUTPUT || path.join(ROOT, 'build', 'test-output', 'e2e');
  const folder = path.join(base, name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// ---- X11 input and pictures -------------------------------------------------------------------

async function xdotool(...args) {
  await run('xdotool', args.map(String));
}

// Moves the pointer and waits until it is there. xdotool's --sync waits for the pointer to
// move, which it never does when it is already at the place (it then gives up after seconds).
async function moveTo(x, y) {
  const { stdout } = await run('xdotool', ['getmouselocation', '--shell']);
  const at = Object.fromEntries(stdout.trim().split('\n').map((l) => l.split('=')));
  if (Number(at.X) === Math.round(x) && Number(at.Y) === Math.round(y)) return;
  await xdotool('mousemove', '--sync', Math.round(x), Math.round(y));
}

export const mouse = {
  // A click with the primary button at a screen point, as a user's hand would make it.
  click: async (x, y) => {
    await moveTo(x, y);
    await sleep(80);
    await xdotool('click', 1);
  },
  move: moveTo,
  down: () => xdotool('mousedown', 1),
  up: () => xdotool('mouseup', 1),
};

// A key chord to the focused window, e.g. 'ctrl+plus'.
export const key = (chord) => xdotool('key', chord);

// The middle of a rectangle { x, y, width, height }.
export const centre = (r) => ({ x: r.x + Math.floor(r.width / 2), y: r.y + Math.floor(r.height / 2) });

// Moves and sizes the visible window whose title contains `title` to the rectangle
// { x, y, width, height } (the window's inside, as the window manager places it).
async function placeWindow(title, r) {
  await xdotool('search', '--sync', '--onlyvisible', '--name', title,
    'windowsize', '--sync', r.width, r.height, 'windowmove', '--sync', r.x, r.y);
}

// A PNG of the whole desktop.
export async function screenshot(file) {
  await run('import', ['-window', 'root', file]);
  return file;
}

// ---- The game in the browser ------------------------------------------------------------------

// Starts Chromium with a fresh profile at BROWSER's place and size, at a device scale (which
// makes the window and everything in it that many times larger); returns { page, close }.
async function launchChromium(profile, scale) {
  const { chromium } = require('playwright-core');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: false,
    viewport: null,
    // Without this Chromium shows an "automated test software" bar that moves the page down.
    ignoreDefaultArgs: ['--enable-automation'],
    args: ['--no-sandbox', '--test-type', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb', '--hide-scrollbars', `--force-device-scale-factor=${scale}`,
      '--disable-features=Translate,MediaRouter', '--password-store=basic',
      `--window-position=${BROWSER.x},${BROWSER.y}`, `--window-size=${BROWSER.width},${BROWSER.height}`],
  });
  const page = context.pages()[0] || (await context.newPage());
  return { page, close: () => context.close() };
}

// Opens Word Heap in a headed browser window ('chromium', or 'firefox') at BROWSER's place and
// size, 100 % zoom and device scale 1 (Chromium: or `scale`), with a fresh profile. query: the
// page's URL parameters, e.g. 'seed=5'.
// Returns { page, snapshot(), games(), buttons(), zoom(), focus(), minimise(), minimised(), close() }.
export async function openGame(query = '', { browser = 'chromium', scale = 1 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmora-e2e-browser-'));
  const launched = await (browser === 'firefox' ? launchFirefox(profile) : launchChromium(profile, scale));
  const { page } = launched;
  const url = pathToFileURL(path.join(ROOT, 'game', 'index.html')).href + (query ? `?${query}` : '');
  await page.goto(url);
  await page.waitForFunction(() => window.game && window.game.paints() > 0);
  // Firefox takes no window place on its command line: its window is moved like a user would.
  if (browser === 'firefox') await placeWindow('Word Heap', BROWSER);
  let closed = false;
  // The browser window's X id, found while it is shown.
  let windowId = null;
  const browserWindow = async () => {
    const { stdout } = await run('xdotool', ['search', '--sync', '--onlyvisible', '--name', 'Word Heap']);
    return stdout.trim().split('\n')[0];
  };
  const game = {
    page,
    snapshot: () => page.evaluate(() => window.game.snapshot()),
    games: () => page.evaluate(() => window.game.games()),
    // The word being spelt on the board ('' for none).
    spelling: () => page.evaluate(() => window.game.spelling()),
    // The last mouse presses and releases the page received: { what, button, at: [x, y], ms }.
    buttons: () => page.evaluate(() => window.game.buttons()),
    // How many presses the page has received in all.
    presses: () => page.evaluate(() => window.game.presses()),
    // The page zoom as the page sees it (device scale 1 makes devicePixelRatio the zoom).
    zoom: () => page.evaluate(() => window.devicePixelRatio),
    // Brings the browser window to the front and gives it the keyboard, as a user's click on
    // its title bar would.
    focus: async () => {
      await page.bringToFront();
      await xdotool('search', '--sync', '--onlyvisible', '--name', 'Word Heap', 'windowactivate', '--sync');
    },
    // Asks the window manager to minimise the browser window, as its title bar's button does,
    // without waiting for it to be done.
    minimise: async () => {
      windowId ||= await browserWindow();
      await xdotool('windowminimize', windowId);
    },
    // The browser window is minimised (the window manager marks it hidden).
    minimised: async () => {
      windowId ||= await browserWindow();
      const { stdout } = await run('xprop', ['-id', windowId, '_NET_WM_STATE']);
      return stdout.includes('_NET_WM_STATE_HIDDEN');
    },
    close: async () => {
      if (closed) return;
      closed = true;
      await launched.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return game;
}

// ---- The program ------------------------------------------------------------------------------

// The settings the tests run with: fastest play, hints always on, play again, no time limit, not
// on top (the tests place the windows side by side), no sound.
export const TEST_SETTINGS = {
  SPEED: { 'PlaySpeed:': 1 },
  GENERAL: { 'AlwaysHint:': 1, 'MinimizeToTray:': 0, 'AlwaysOnTop:': 0 },
  'AUTO-PLAY': { 'AlwaysPlayAgain:': 1, 'PlayTime:': 6 },
  SOUND: { 'PlaySoundOnStart2:': 0 },
};

function iniText(settings) {
  return Object.entries(settings)
    .map(([section, keys]) => `[${section}]\n` + Object.entries(keys).map(([k, v]) => `${k}=${v}\n`).join(''))
    .join('\n');
}

// The test build of the program (with the status file), from VEXMORA_PROGRAM or the build folder.
export function programPath() {
  const program = process.env.VEXMORA_PROGRAM || path.join(ROOT, 'build', 'bin', 'vexmora-e2e');
  if (!fs.existsSync(program)) throw new Error(`the program is not built: ${program} (cmake --build build --target vexmora-e2e)`);
  return program;
}

// Starts the program from a fresh folder of its own (the program file, dictionary.dat and a
// settings file), so that no run sees another's settings, and waits for its main window, which
// it then moves to `at` (PROGRAM_AT unless given). Returns { status(), waitStatus(pred), click(button),
// stop(), pid, log }.
export async function startProgram({ settings = TEST_SETTINGS, logFile, at = PROGRAM_AT } = {}) {
  const program = programPath();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmora-e2e-program-'));
  const installed = path.join(folder, 'vexmora');
  fs.copyFileSync(program, installed);
  fs.chmodSync(installed, 0o755);
  fs.copyFileSync(path.join(path.dirname(program), 'dictionary.dat'), path.join(folder, 'dictionary.dat'));
  fs.writeFileSync(path.join(folder, 'Korrimet.ini'), iniText(settings));
  const statusFile = path.join(folder, 'status.json');
  const home = path.join(folder, 'home');
  fs.mkdirSync(home);
  const log = logFile ? fs.openSync(logFile, 'w') : 'ignore';
  const child = spawn(installed, [], {
    cwd: folder,
    stdio: ['ignore', log, log],
    env: {
      ...process.env,
      QT_QPA_PLATFORM: 'xcb',
      VEXMORA_DIAGNOSTICS_FILE: statusFile,
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_DATA_HOME: path.join(home, '.local', 'share'),
    },
  });
  let exited = null;
  child.on('exit', (code, signal) => { exited = { code, signal }; });

  const status = () => {
    try {
      return JSON.parse(fs.readFileSync(statusFile, 'utf8'));
    } catch {
      return null;
    }
  };
  const describe = () => JSON.stringify(exited ? { exited } : { ...status(), words: (status() || {}).words?.length });
  const waitStatus = (pred, what, timeoutMs = 20000) =>
    waitFor(() => {
      if (exited) throw new Error(`the program ended (${JSON.stringify(exited)}) while waiting for ${what}`);
      const s = status();
      return s && pred(s) ? s : null;
    }, { timeoutMs, what, describe });

  const handle = {
    pid: child.pid,
    folder,
    status,
    waitStatus,
    exited: () => exited,
    // A click on one of the main window's play buttons: 'autoPlay', 'showHint', 'playHint'.
    click: async (button) => {
      const s = await waitStatus((st) => st[`${button}Button`] && st[`${button}Button`].enabled, `the ${button} button`);
      const c = centre(s[`${button}Button`]);
      await mouse.click(c.x, c.y);
    },
    stop: async () => {
      if (!exited) {
        child.kill('SIGTERM');
        await waitFor(() => exited, { timeoutMs: 10000, what: 'the program to end' }).catch(() => child.kill('SIGKILL'));
      }
      if (typeof log === 'number') fs.closeSync(log);
      fs.rmSync(folder, { recursive: true, force: true });
      return exited;
    },
  };
  try {
    const s = await waitStatus((st) => st.window && st.window.visible && st.autoPlayButton, 'the main window');
    await xdotool('windowmove', '--sync', s.window.id, at.x, at.y).catch(() => {});
    await waitStatus((st) => st.window.x >= at.x - 20, 'the main window beside the browser', 5000)
      .catch(() => {});
  } catch (e) {
    await handle.stop();
    throw e;
  }
  return handle;
}

// ---- What a game's record says ---------------------------------------------------------------

// The tokens the stand-in counted over the given games.
export const tokensOf = (games) => games.reduce((sum, g) => sum + (g.tokens || 0), 0);

// "Games: 3" -> 3; null when the text is not a counter.
export function counter(text, name) {
  const m = new RegExp(`^${name}: (\\d+)$`).exec(text || '');
  return m ? Number(m[1]) : null;
}

// The words the game refused so far, in the finished games and the one under way.
export async function refusedWords(game) {
  const [snap, games] = [await game.snapshot(), await game.games()];
  return [...games, { words: snap.words }].flatMap((g) => g.words.filter((w) => !w.valid)).map((w) => w.word);
}

// Waits until the main window's "Games:" and "Tokens:" equal the games and tokens the page
// counted, and returns { games, status }. The program counts a game when it reads its end
// screen, before it clicks play again, so once the game has moved on both accounts agree.
export async function countersAgree(game, program) {
  return waitFor(async () => {
    const [games, status] = [await game.games(), program.status()];
    const ok = counter(status.slots[2], 'Games') === games.length &&
      counter(status.slots[4], 'Tokens') === tokensOf(games);
    return ok && { games, status };
  }, {
    timeoutMs: 20000, what: 'the counters to equal the games played',
    describe: async () => `${JSON.stringify(program.status().slots)} vs ${(await game.games()).length} games, ` +
      `${tokensOf(await game.games())} tokens`,
  });
}

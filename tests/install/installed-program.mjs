// The installed program, started by its menu entry's command beside Word Heap, finds the game
// and plays on it, and keeps its settings in the user's configuration folder.
//   node installed-program.mjs DESKTOP_FILE OUTPUT_FOLDER
// The installed program has no status file, so it is watched from outside: its Play Hint button
// is clicked where the test build of the same program (VEXMORA_PROGRAM) reports it, and the
// page's own account (window.game) must count the played word. A click on its Alpha button must
// write the settings file under $XDG_CONFIG_HOME.
import { execFile, spawn } from 'node:child_process';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import * as h from '../e2e/lib/harness.mjs';

const run = promisify(execFile);
const [desktopFile, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });

// The command of the menu entry: its Exec line without field codes, looked up on PATH.
function menuCommand(file) {
  const exec = /^Exec=(.*)$/m.exec(fs.readFileSync(file, 'utf8'));
  assert.ok(exec, `no Exec line in ${file}`);
  const words = exec[1].split(/\s+/).filter((w) => w && !/^%[a-zA-Z]$/.test(w));
  const program = words[0].includes('/') ? words[0]
    : process.env.PATH.split(':').map((dir) => path.join(dir, words[0])).find((p) => fs.existsSync(p));
  return { program, args: words.slice(1) };
}

// Where X puts the inside of a window, in screen pixels.
async function windowPosition(id) {
  const { stdout } = await run('xdotool', ['getwindowgeometry', String(id)]);
  const m = /Position: (-?\d+),(-?\d+)/.exec(stdout);
  assert.ok(m, `no position in: ${stdout}`);
  return { x: Number(m[1]), y: Number(m[2]) };
}

// Moves a window to the place the harness puts the program and says where it ended up.
async function placeWindow(id) {
  await run('xdotool', ['windowmove', '--sync', String(id), String(h.PROGRAM_AT.x), String(h.PROGRAM_AT.y)]).catch(() => {});
  return windowPosition(id);
}

const game = await h.openGame('seed=5&screen=board');
let installed = null;
try {
  // Where the buttons sit inside the window, from the test build of the same program.
  const probe = await h.startProgram({ logFile: path.join(out, 'probe.log') });
  let offsets;
  try {
    // startProgram has moved the window; a moment later the status file has caught up with it.
    await h.sleep(1000);
    const s = await probe.waitStatus((st) => st.playHintButton && st.alphaButton, 'the buttons');
    const at = await windowPosition(s.window.id);
    const offset = (rect) => ({ x: h.centre(rect).x - at.x, y: h.centre(rect).y - at.y });
    offsets = { playHint: offset(s.playHintButton), alpha: offset(s.alphaButton) };
  } finally {
    await probe.stop();
  }
  console.log(`buttons inside the window: ${JSON.stringify(offsets)}`);

  // A fresh user with no settings of any kind.
  const user = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmora-install-user-'));
  const env = {
    ...process.env,
    HOME: user,
    XDG_CONFIG_HOME: path.join(user, 'config'),
    XDG_DATA_HOME: path.join(user, 'data'),
  };
  delete env.QT_QPA_PLATFORM;
  const { program, args } = menuCommand(desktopFile);
  assert.equal(program, '/usr/bin/vexmora', 'the menu entry runs another program');
  const log = fs.openSync(path.join(out, 'vexmora.log'), 'w');
  const child = spawn(program, args, { cwd: user, env, stdio: ['ignore', log, log] });
  let exited = null;
  child.on('exit', (code, signal) => { exited = { code, signal }; });
  installed = { child, user, log, exited: () => exited };

  const { stdout } = await run('xdotool', ['search', '--sync', '--onlyvisible', '--pid', String(child.pid), '--name', '^Vexmora']);
  const window = stdout.trim().split('\n')[0];
  const at = await placeWindow(window);
  const click = (offset) => h.mouse.click(at.x + offset.x, at.y + offset.y);

  // Play Hint does nothing until the program has found the game and read the board; a user
  // presses again until a word is played.
  const before = await game.snapshot();
  assert.equal(before.screen, 'board');
  let played = null;
  for (let press = 1; !played && press <= 6; press++) {
    assert.equal(exited, null, `the installed program ended: ${JSON.stringify(exited)}`);
    await click(offsets.playHint);
    played = await h.waitFor(async () => (await game.snapshot()).words.length >= 1, { timeoutMs: 8000, what: 'a played word' })
      .catch(() => null);
  }
  await h.screenshot(path.join(out, 'played.png'));
  assert.ok(played, 'the installed program played no word: it did not find the game');
  const words = (await game.snapshot()).words;
  assert.ok(words.every((w) => w.valid), `refused words: ${JSON.stringify(words)}`);
  console.log(`the installed program found the game and played ${words.map((w) => w.word).join(', ')}`);

  // The first change of a setting writes the settings file where a user's settings belong.
  const settings = path.join(env.XDG_CONFIG_HOME, 'vexmora', 'Korrimet.ini');
  await click(offsets.alpha);
  await h.waitFor(() => fs.existsSync(settings) && /AlphaList:=1/.test(fs.readFileSync(settings, 'utf8')),
    { timeoutMs: 10000, what: `the settings file ${settings}` });
  console.log(`settings written to ${settings}`);
} finally {
  if (installed) {
    if (!installed.exited()) installed.child.kill('SIGTERM');
    await h.waitFor(() => installed.exited(), { timeoutMs: 10000, what: 'the program to end' }).catch(() => installed.child.kill('SIGKILL'));
    fs.closeSync(installed.log);
    fs.rmSync(installed.user, { recursive: true, force: true });
  }
  await game.close();
}

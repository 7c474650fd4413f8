// The unattended run of scripts/run on a machine without a display (already inside Xvfb with
// openbox): Word Heap in Chromium, Vexmora beside it, AutoPlay started by a click on its button,
// a few games played with their progress printed, then a summary and a screenshot.
//   node scripts/lib/autoplay-demo.mjs GAMES SCREENSHOT.png
import path from 'node:path';
import * as h from '../../tests/e2e/lib/harness.mjs';

const wanted = Number(process.argv[2] || 3);
const shotFile = path.resolve(process.argv[3] || 'vexmora-desktop.png');
const limitMs = Number(process.env.VEXMORA_RUN_MINUTES || 15) * 60000;

function say(text) {
  process.stdout.write(`${text}\n`);
}

async function main() {
  const missing = h.browserMissing();
  if (missing) throw new Error(`cannot show the game: ${missing}`);
  const game = await h.openGame(`seed=${Math.floor(Date.now() / 1000) % 100000}`);
  let program;
  let shot = false;
  const started = Date.now();
  try {
    program = await h.startProgram({ logFile: path.join(path.dirname(shotFile), 'vexmora.log') });
    await program.waitStatus((s) => s.gameArea, 'Vexmora to find the game', 60000);
    say('Vexmora found the game; clicking AutoPlay');
    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 10000);

    let lastLine = '';
    let reported = 0;
    for (;;) {
      const [snap, games, status] = [await game.snapshot(), await game.games(), program.status()];
      for (; reported < games.length; reported++) {
        const g = games[reported];
        say(`game ${reported + 1} finished (${g.reason}): ${g.words.filter((w) => w.valid).length} words, ` +
          `${g.score} points, ${g.tokens} tokens`);
      }
      // The end screen still shows the finished game, which games() already holds.
      const finished = games.length > 0 && games[games.length - 1].seed === snap.seed;
      const words = games.reduce((n, g) => n + g.words.length, 0) + (finished ? 0 : snap.words.length);
      const line = `games ${games.length}, words played ${words}, tokens ${h.tokensOf(games)} ` +
        `| Vexmora: ${status.slots[0]} ${status.slots[2]}, ${status.slots[4]}`;
      if (line !== lastLine) say(line);
      lastLine = line;
      if (games.length >= wanted) break;
      if (!status.autoPlayOn) throw new Error(`AutoPlay stopped: ${status.slots[0]}`);
      if (Date.now() - started > limitMs) throw new Error(`only ${games.length} games in ${limitMs / 60000} minutes`);
      await h.sleep(1000);
    }
    // Let the program count the last end screen, then stop AutoPlay as a user would.
    await h.sleep(3000);
    await h.waitFor(async () => {
      if (!program.status().autoPlayOn) return true;
      await program.click('autoPlay');
      return program.waitStatus((s) => !s.autoPlayOn, 'AutoPlay to stop', 3000).catch(() => false);
    }, { timeoutMs: 20000, what: 'AutoPlay to stop' });
    await h.sleep(1500);
    await h.screenshot(shotFile);
    shot = true;
    const games = await game.games();
    const status = program.status();
    const words = games.reduce((n, g) => n + g.words.length, 0);
    const refused = games.reduce((n, g) => n + g.words.filter((w) => !w.valid).length, 0);
    say('');
    say(`summary: ${games.length} games in ${Math.round((Date.now() - started) / 1000)} s, ${words} words ` +
      `(${refused} refused), ${h.tokensOf(games)} tokens won`);
    say(`Vexmora counted ${status.slots[2]}, ${status.slots[4]}`);
    say(`screenshot of the desktop: ${shotFile}`);
  } finally {
    if (!shot) {
      await h.screenshot(shotFile).catch(() => {});
      say(`screenshot of the desktop: ${shotFile}`);
    }
    if (program) await program.stop();
    await game.close();
  }
}

main().catch((e) => {
  process.stderr.write(`run: ${e.message}\n`);
  process.exit(1);
});

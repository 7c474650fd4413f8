// AutoPlay, started by a click on its button, plays whole games of Word Heap in a row: every
// word it submits is valid, each game reaches its end screen, play again is clicked, and the
// main window's counters equal what the game counted.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const GAMES = 3;
const SEED = 11;

test(`AutoPlay plays ${GAMES} whole games in a row and counts them as the game does`,
  { ...h.skipWithoutBrowser(), timeout: 560000 }, async (t) => {
    const out = h.outputFolder('autoplay');
    const game = await h.openGame(`seed=${SEED}`);
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());

    const found = await program.waitStatus((s) => s.gameArea, 'the game area on the title screen', 30000);
    assert.equal(h.counter(found.slots[2], 'Games'), 0, `slot 2 reads ${found.slots[2]}`);
    assert.equal(h.counter(found.slots[4], 'Tokens'), 0, `slot 4 reads ${found.slots[4]}`);
    await h.screenshot(path.join(out, '1-found.png'));

    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);

    // Follow the games: fail at the first refused word, report each finished game.
    let reported = 0;
    let boardShot = false;
    const started = Date.now();
    await h.waitFor(async () => {
      const [snap, games, status] = [await game.snapshot(), await game.games(), program.status()];
      assert.ok(status.autoPlayOn, `AutoPlay stopped by itself: ${JSON.stringify(status.slots)}`);
      const refused = [...games, { words: snap.words }].flatMap((g) => g.words.filter((w) => !w.valid));
      if (refused.length > 0) {
        await h.screenshot(path.join(out, 'refused-word.png'));
        assert.fail(`the game refused ${JSON.stringify(refused.map((w) => w.word))}; the program read ` +
          `"${status.boardText}" (${status.screenState}), the board is now "${snap.boardText}"; the page's last ` +
          `presses: ${(await game.buttons()).slice(-20).map((b) => `${b.what}@${b.at.join(',')}+${b.ms}`).join(' ')}`);
      }
      for (; reported < games.length; reported++) {
        const g = games[reported];
        console.log(`# game ${reported + 1} after ${Math.round((Date.now() - started) / 1000)} s: seed ${g.seed}, ` +
          `${g.reason}, ${g.words.length} words, ${g.score} points, ${g.tokens} tokens; program: ` +
          `${status.slots[2]}, ${status.slots[4]}`);
        await h.screenshot(path.join(out, `3-after-game-${reported + 1}.png`));
      }
      if (!boardShot && snap.screen === 'board' && snap.words.length >= 2 && status.hintWord) {
        boardShot = true;
        await h.screenshot(path.join(out, '2-playing.png'));
      }
      return games.length >= GAMES;
    }, { timeoutMs: 480000, intervalMs: 500, what: `${GAMES} finished games` });

    const agreed = await h.countersAgree(game, program);
    const { games } = agreed;
    assert.ok(games.length >= GAMES);
    games.forEach((g, i) => {
      assert.equal(g.seed, SEED + i, 'play again starts the next board');
      assert.ok(['cleared', 'gave up', 'stuck'].includes(g.reason), `game ${i + 1} ended by ${g.reason}`);
      assert.ok(g.words.length > 0 && g.words.every((w) => w.valid), `game ${i + 1} words`);
    });
    console.log(`# ${games.length} games, ${games.reduce((n, g) => n + g.words.length, 0)} words, ` +
      `${h.tokensOf(games)} tokens; the program shows ${agreed.status.slots[2]}, ${agreed.status.slots[4]}`);
    await h.screenshot(path.join(out, '4-counted.png'));

    // A click on the button stops it again (retried: the program may be moving the pointer).
    await h.waitFor(async () => {
      if (!program.status().autoPlayOn) return true;
      await program.click('autoPlay');
      return program.waitStatus((s) => !s.autoPlayOn, 'AutoPlay to stop', 3000).catch(() => false);
    }, { timeoutMs: 15000, what: 'AutoPlay to stop at a click on its button' });
  });

// On a 16-bit screen (5 bits of red and blue, 6 of green; the test runs on an Xvfb of depth 16)
// AutoPlay finishes a bonus round by picking a gold treasure, then plays a whole game; no word
// is refused and the window's counters equal the games and tokens the page counted.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const SEED = 41;

test('on a 16-bit screen AutoPlay finishes the bonus round and plays a whole game',
  { ...h.skipWithoutBrowser(), timeout: 400000 }, async (t) => {
    const out = h.outputFolder('depth16');
    const game = await h.openGame(`seed=${SEED}&screen=bonus`);
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea, 'the game area on the bonus screen', 30000);
    await h.screenshot(path.join(out, '1-bonus.png'));

    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);
    await h.waitFor(async () => (await game.games()).length >= 1,
      { timeoutMs: 30000, what: 'a treasure to be picked' });
    await h.screenshot(path.join(out, '2-treasure-picked.png'));

    const started = Date.now();
    await h.waitFor(async () => {
      const [games, status] = [await game.games(), program.status()];
      assert.ok(status.autoPlayOn, `AutoPlay stopped by itself: ${JSON.stringify(status.slots)}`);
      assert.deepEqual(await h.refusedWords(game), [], 'refused words');
      return games.length >= 2;
    }, { timeoutMs: 300000, intervalMs: 500, what: 'a whole game after the bonus round' });

    const { games, status } = await h.countersAgree(game, program);
    assert.equal(games[0].reason, 'cleared');
    console.log(`# depth 16: bonus round and ${games.length - 1} whole game in ` +
      `${Math.round((Date.now() - started) / 1000)} s, ${games.reduce((n, g) => n + g.words.length, 0)} words, ` +
      `0 refused, ${h.tokensOf(games)} tokens; the program shows ${status.slots[2]}, ${status.slots[4]}`);
    await h.screenshot(path.join(out, '3-counted.png'));
  });

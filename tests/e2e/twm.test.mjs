// Under twm, whose focus follows the mouse, AutoPlay plays a whole game at the pace it keeps under
// openbox: the pointer put back over the program's window after each click hands that window the
// focus, which must not count as another program in front of the game. No word is refused and
// the counters equal the page's. The time the game took is printed; run the file with
// VEXMORA_WM=openbox to compare.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const SEED = Number(process.env.VEXMORA_TWM_SEED || 51);

test('under twm AutoPlay plays a whole game without waiting for the game to come to the front',
  { ...h.skipWithoutBrowser(), timeout: 400000 }, async (t) => {
    const out = h.outputFolder(`twm-${process.env.VEXMORA_WM || 'openbox'}`);
    const game = await h.openGame(`seed=${SEED}&screen=board`);
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea && s.screenKind === 1, 'the board', 30000);

    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);
    const started = Date.now();
    await h.waitFor(async () => {
      const [games, status] = [await game.games(), program.status()];
      assert.ok(status.autoPlayOn, `AutoPlay stopped by itself: ${JSON.stringify(status.slots)}`);
      assert.deepEqual(await h.refusedWords(game), [], 'refused words');
      return games.length >= 1;
    }, { timeoutMs: 300000, intervalMs: 250, what: 'a whole game' });
    const seconds = (Date.now() - started) / 1000;

    const { games, status } = await h.countersAgree(game, program);
    console.log(`# ${process.env.VEXMORA_WM || 'openbox'}: seed ${SEED}, ${games[0].words.length} words, ` +
      `${games[0].reason}, in ${seconds.toFixed(1)} s; 0 refused; the program shows ${status.slots[2]}, ` +
      `${status.slots[4]}`);
    await h.screenshot(path.join(out, 'after.png'));
  });

// Word Heap in Debian's Firefox ESR, in a normal window with its own tab strip and toolbars: the
// program finds the game, AutoPlay plays a whole game from the title screen, no word is refused
// and the window's counters equal the games and tokens the page counted.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';
import { playGames } from './lib/games.mjs';

const SEED = 61;

test('in Firefox AutoPlay plays a whole game and counts it as the game does',
  { ...h.skipWithoutBrowser('firefox'), timeout: 400000 }, async (t) => {
    const out = h.outputFolder('firefox');
    const game = await h.openGame(`seed=${SEED}`, { browser: 'firefox' });
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());

    const searching = Date.now();
    await program.waitStatus((s) => s.gameArea, 'the game area on the title screen', 30000);
    const foundSeconds = (Date.now() - searching) / 1000;
    await h.screenshot(path.join(out, '1-found.png'));

    const played = await playGames(game, program, 1, {
      timeoutMs: 240000,
      onGame: () => h.screenshot(path.join(out, '2-after-game.png')),
    });
    assert.equal(played.problem, null);
    assert.deepEqual(played.refused, [], 'refused words');
    assert.ok(played.countersEqual, `the counters differ: ${played.counters}`);
    const [g] = played.games;
    assert.equal(g.seed, SEED);
    assert.ok(['cleared', 'gave up', 'stuck'].includes(g.reason), `the game ended by ${g.reason}`);
    console.log(`# firefox: found in ${foundSeconds.toFixed(1)} s; seed ${SEED}, ${g.words.length} words, ` +
      `${g.reason}, in ${played.seconds.toFixed(1)} s; 0 refused; ${played.counters}`);
  });

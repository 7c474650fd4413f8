// Show Hint lists the words of the board and marks the best one without touching the game;
// Play Hint plays exactly one word and stops.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

// Every listed word must be spellable from the free tiles: letters, 'qu' pieces and wildcards.
function spellable(word, free) {
  const counts = new Map();
  let wild = 0;
  for (const t of free) {
    if (t.covered) continue;
    if (t.letter === '*') wild++;
    else counts.set(t.letter, (counts.get(t.letter) || 0) + 1);
  }
  for (let i = 0; i < word.length;) {
    const piece = word.startsWith('qu', i) && counts.get('qu') ? 'qu' : word[i];
    if (counts.get(piece)) counts.set(piece, counts.get(piece) - 1);
    else if (wild > 0) wild--;
    else return false;
    i += piece.length;
  }
  return true;
}

test('Show Hint lists words and marks the best one; Play Hint plays one word and stops',
  { ...h.skipWithoutBrowser(), timeout: 240000 }, async (t) => {
    const out = h.outputFolder('hints');
    const game = await h.openGame('seed=5&screen=board');
    t.after(() => game.close());
    // Hints only on request: the monitor lists nothing by itself.
    const settings = { ...h.TEST_SETTINGS, GENERAL: { ...h.TEST_SETTINGS.GENERAL, 'AlwaysHint:': 0 } };
    const program = await h.startProgram({ settings, logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea && s.screenKind === 1, 'the board', 30000);
    const before = await game.snapshot();
    assert.equal(before.screen, 'board');

    await t.test('Show Hint', async () => {
      // The first press loads the word list when it is not loaded yet (no hints before it);
      // a user presses again until words are listed.
      let s = null;
      for (let press = 1; !s && press <= 3; press++) {
        await program.click('showHint');
        s = await program.waitStatus((st) => st.words.length > 0 && st.hintWord, 'listed words and a hint', 10000)
          .catch((e) => { if (press === 3) throw e; return null; });
      }
      assert.ok(s.words.includes(s.hintWord), `the hint ${s.hintWord} is not among the listed words`);
      const unspellable = s.words.filter((w) => !spellable(w.toLowerCase(), before.free));
      assert.deepEqual(unspellable, [], `listed words the board cannot spell (board ${before.boardText})`);
      assert.ok(s.playPoint[0] >= 0 && s.playPoint[1] >= 0, `no play point: ${s.playPoint}`);
      // Nothing is clicked: a moment later the game is as it was.
      await h.sleep(2500);
      const after = await game.snapshot();
      assert.equal(after.screen, 'board');
      assert.equal(after.words.length, 0, 'Show Hint submitted a word');
      assert.equal(after.spelling.length, 0, 'Show Hint picked tiles');
      assert.equal(after.tilesLeft, before.tilesLeft);
      assert.equal(program.status().autoPlayOn, false);
      await h.screenshot(path.join(out, '1-show-hint.png'));
      console.log(`# Show Hint: ${s.words.length} words listed, hint ${s.hintWord}`);
    });

    await t.test('Play Hint', async () => {
      const hint = program.status().hintWord;
      const tiles = (await game.snapshot()).free.filter((t) => !t.covered).map((t) => `${t.letter}@${t.click.x},${t.click.y}`);
      const pressesBefore = (await game.buttons()).length;
      await program.click('playHint');
      await h.waitFor(async () => (await game.snapshot()).words.length >= 1, { timeoutMs: 20000, what: 'a played word' });
      await program.waitStatus((s) => !s.autoPlayOn, 'Play Hint to stop', 10000);
      // It stays at one word.
      await h.sleep(4000);
      const after = await game.snapshot();
      assert.equal(after.words.length, 1, `Play Hint submitted ${JSON.stringify(after.words)}`);
      const presses = (await game.buttons()).slice(pressesBefore).map((b) => `${b.what}@${b.at.join(',')}+${b.ms}`);
      assert.ok(after.words[0].valid, `the played word ${after.words[0].word} was refused; free tiles ${tiles.join(' ')}; ` +
        `the page saw ${presses.join(' ')}`);
      assert.equal(after.words[0].word, hint, 'Play Hint played another word than the hint');
      assert.equal(program.status().autoPlayOn, false);
      await h.screenshot(path.join(out, '2-play-hint.png'));
      console.log(`# Play Hint played ${after.words[0].word} for ${after.words[0].score} points`);
    });
  });

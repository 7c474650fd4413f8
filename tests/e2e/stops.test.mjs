// What stops AutoPlay from outside the program, and the browser zoom reset: a mouse button held
// still for three seconds; the browser closing ("Game Not Found"); a page at 110 % zoom that
// the program finds after its Ctrl+0 chord restores 100 %.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

// An empty spot of the desktop, away from both windows.
const EMPTY = { x: 1400, y: 1100 };

test('AutoPlay stops on a held button and a closed browser; a zoomed page is reset and found',
  { ...h.skipWithoutBrowser(), timeout: 300000 }, async (t) => {
    const out = h.outputFolder('stops');
    let game = await h.openGame('seed=21');
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea, 'the game area', 30000);

    const startAutoPlay = async () => {
      await program.click('autoPlay');
      await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);
    };

    await t.test('a mouse button held still for three seconds stops AutoPlay', async () => {
      await startAutoPlay();
      await h.waitFor(async () => (await game.snapshot()).words.length >= 1, { timeoutMs: 60000, what: 'a first word' });
      assert.ok(program.status().autoPlayOn);
      await h.mouse.move(EMPTY.x, EMPTY.y);
      await h.mouse.down();
      const pressed = Date.now();
      try {
        await program.waitStatus((s) => !s.autoPlayOn, 'AutoPlay to stop while the button is held', 8000);
      } finally {
        await h.mouse.up();
      }
      const held = Date.now() - pressed;
      assert.ok(held >= 2900, `AutoPlay stopped after only ${held} ms of holding`);
      console.log(`# AutoPlay stopped ${held} ms after the button went down`);
      // It stays stopped: no more words are played.
      const words = (await game.snapshot()).words.length;
      await h.sleep(3000);
      assert.equal(program.status().autoPlayOn, false);
      assert.equal((await game.snapshot()).words.length, words, 'words were played after the stop');
      await h.screenshot(path.join(out, '1-held-button.png'));
    });

    await t.test('closing the browser stops AutoPlay and reads "Game Not Found"', async () => {
      await startAutoPlay();
      await game.close();
      const s = await program.waitStatus((st) => !st.autoPlayOn && st.slots[0] === 'Game Not Found',
        'AutoPlay to stop and "Game Not Found"', 10000);
      assert.equal(s.gameArea, false);
      await h.screenshot(path.join(out, '2-browser-closed.png'));
    });

    await t.test('a page at 110 % zoom is found after Ctrl+0 restores 100 %', async () => {
      game = await h.openGame('seed=22&screen=board');
      await game.focus();
      await h.key('ctrl+plus');
      await h.waitFor(async () => Math.abs((await game.zoom()) - 1.1) < 0.01, { timeoutMs: 5000, what: 'the page at 110 %' });
      await h.screenshot(path.join(out, '3-zoomed.png'));
      // The program sends Ctrl+0 once the new window has been in front for three seconds.
      await h.waitFor(async () => (await game.zoom()) === 1, { timeoutMs: 20000, what: 'the zoom to return to 100 %' });
      const s = await program.waitStatus((st) => st.gameArea && st.screenKind === 1, 'the board at 100 %', 20000);
      assert.match(s.slots[0], /^(Monitoring game|Thinking|Loading dictionary)\.\.\.$/);
      await h.screenshot(path.join(out, '4-zoom-reset.png'));
    });
  });

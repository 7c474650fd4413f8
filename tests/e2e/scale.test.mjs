// Chromium on a HiDPI desktop (--force-device-scale-factor): at each scale the program finds the
// game with no action by the user, plays a whole game with AutoPlay, no word is refused and the
// main window's counters equal the games and tokens the page counted. VEXMORA_E2E_SCALES picks
// the scales (default 1.5 and 2).
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const SCALES = (process.env.VEXMORA_E2E_SCALES || '1.5,2').split(',').map(Number);
const SEED = 23;

for (const scale of SCALES) {
  test(`at device scale ${scale} AutoPlay plays a whole game`, { ...h.skipWithoutBrowser(), timeout: 300000 }, async (t) => {
    const out = h.outputFolder(`scale-${scale}`);
    const game = await h.openGame(`seed=${SEED}`, { scale });
    t.after(() => game.close());
    assert.equal(await game.zoom(), scale, 'the page sees the device scale');
    // Beside the browser window, which is `scale` times its size in screen pixels.
    const at = { x: Math.ceil((h.BROWSER.x + h.BROWSER.width) * scale) + 40, y: h.PROGRAM_AT.y };
    const started = Date.now();
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log'), at });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea, 'the game area on the title screen', 30000);
    const foundAfter = (Date.now() - started) / 1000;
    await h.screenshot(path.join(out, '1-found.png'));

    await program.click('autoPlay');
    await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);
    const playing = Date.now();
    let shot = false;
    await h.waitFor(async () => {
      const [snap, games, status] = [await game.snapshot(), await game.games(), program.status()];
      assert.ok(status.autoPlayOn, `AutoPlay stopped by itself: ${JSON.stringify(status.slots)}`);
      const refused = await h.refusedWords(game);
      if (refused.length > 0) {
        await h.screenshot(path.join(out, 'refused-word.png'));
        assert.fail(`the game refused ${JSON.stringify(refused)}; the program read "${status.boardText}", ` +
          `the board is "${snap.boardText}"`);
      }
      if (!shot && snap.screen === 'board' && snap.words.length >= 2) {
        shot = true;
        await h.screenshot(path.join(out, '2-playing.png'));
      }
      return games.length >= 1;
    }, { timeoutMs: 200000, intervalMs: 500, what: 'a finished game' });

    const { games, status } = await h.countersAgree(game, program);
    assert.deepEqual(await h.refusedWords(game), [], 'refused words');
    await h.screenshot(path.join(out, '3-counted.png'));
    console.log(`# scale ${scale}: found in ${foundAfter.toFixed(1)} s (program start included), ` +
      `${games.length} game in ${Math.round((Date.now() - playing) / 1000)} s, ` +
      `${games.reduce((n, g) => n + g.words.length, 0)} words, 0 refused, ${h.tokensOf(games)} tokens; ` +
      `the program shows ${status.slots[2]}, ${status.slots[4]}`);
  });
}

// A user on a 1.25 desktop who zoomed the page to 80 % sees the game at one screen pixel per page
// pixel: the program finds it there and leaves the zoom as it is (no Ctrl+0 to undo it).
test('at device scale 1.25 a page zoomed to 80 % keeps its zoom', { ...h.skipWithoutBrowser(), timeout: 120000 }, async (t) => {
  const out = h.outputFolder('scale-1.25-zoom-80');
  const game = await h.openGame(`seed=${SEED}`, { scale: 1.25 });
  t.after(() => game.close());
  await game.focus();
  await h.key('ctrl+minus');
  await h.key('ctrl+minus');
  await h.waitFor(async () => Math.abs((await game.zoom()) - 1) < 0.01, { timeoutMs: 5000, what: 'the page at 80 %' });
  const program = await h.startProgram({
    logFile: path.join(out, 'vexmora.log'),
    at: { x: Math.ceil((h.BROWSER.x + h.BROWSER.width) * 1.25) + 40, y: h.PROGRAM_AT.y },
  });
  t.after(() => program.stop());
  await game.focus();
  await program.waitStatus((s) => s.gameArea, 'the game area at 80 %', 30000);
  // The reset would come three seconds after the window was taken.
  await h.sleep(5000);
  assert.ok(Math.abs((await game.zoom()) - 1) < 0.01, `the zoom was changed: devicePixelRatio ${await game.zoom()}`);
  assert.ok(program.status().gameArea, 'the game area is still located');
  await h.screenshot(path.join(out, '1-kept.png'));
});

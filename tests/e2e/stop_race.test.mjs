// A user's click on STOP while AutoPlay lays a word goes where it was meant: twenty clicks at
// random moments each stop AutoPlay, no press of the user's reaches the page (the page counts
// exactly the presses the program sent), and no word is refused, because a word left half laid
// is taken back by the next AutoPlay before it lays its own.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const ROUNDS = Number(process.env.VEXMORA_STOP_ROUNDS || 20);
const SEED = 31;

// A random delay that lands anywhere in the laying of a word or the pause between words.
const randomMs = (max) => Math.floor(Math.random() * max);

test(`a click on STOP at ${ROUNDS} random moments stops AutoPlay and never lands on the game`,
  { ...h.skipWithoutBrowser(), timeout: 560000 }, async (t) => {
    const out = h.outputFolder('stop_race');
    const game = await h.openGame(`seed=${SEED}`);
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    await program.waitStatus((s) => s.gameArea, 'the game area', 30000);

    let midWord = 0;
    for (let round = 1; round <= ROUNDS; round++) {
      const roundStart = Date.now();
      const marks = [];
      const mark = (what) => marks.push(`${what} ${((Date.now() - roundStart) / 1000).toFixed(1)}`);
      await program.click('autoPlay');
      await program.waitStatus((s) => s.autoPlayOn, `AutoPlay to start (round ${round})`, 5000);
      mark('started');
      // Most rounds wait for a word to be under way, so that the click meets tiles being laid.
      // (A word the last stop left half laid is taken back first.)
      if (round % 4 !== 0) {
        let takenBack = (await game.spelling()) === '';
        await h.waitFor(async () => {
          const spelling = await game.spelling();
          takenBack ||= spelling === '';
          return takenBack && spelling !== '';
        }, { timeoutMs: 30000, intervalMs: 25, what: `a word being laid (round ${round})` });
      }
      mark('laying');
      await h.sleep(randomMs(round % 4 === 0 ? 3000 : 150));
      const halfLaid = await game.spelling();
      if (halfLaid !== '') midWord++;
      const stop = h.centre(program.status().autoPlayButton);
      await h.mouse.click(stop.x, stop.y);
      const clickedAt = await game.page.evaluate(() => Date.now());  // on the page's clock
      await program.waitStatus((s) => !s.autoPlayOn, `AutoPlay to stop at the click (round ${round})`, 5000)
        .catch(async (e) => {
          await h.screenshot(path.join(out, `not-stopped-round-${round}.png`));
          const sinceClick = (await game.buttons()).filter((b) => b.wall >= clickedAt - 200);
          throw new Error(`${e.message}; the page received ${await game.presses()} presses, the program sent ` +
            `${program.status().pressesSent}; presses on the page from 200 ms before the click: ` +
            sinceClick.map((b) => `${b.what}@${b.at.join(',')}+${b.wall - clickedAt}`).join(' '));
        });
      mark('stopped');
      // Once the program is still, the page has had exactly the presses it sent.
      await h.sleep(700);
      const [pagePresses, sent] = [await game.presses(), program.status().pressesSent];
      if (pagePresses !== sent) await h.screenshot(path.join(out, `stray-press-round-${round}.png`));
      assert.equal(pagePresses, sent, `round ${round}: the page received ${pagePresses} presses, the program sent ` +
        `${sent}; the page's last presses: ${(await game.buttons()).slice(-8).map((b) => `${b.what}@${b.at.join(',')}`).join(' ')}`);
      assert.deepEqual(await h.refusedWords(game), [], `round ${round}: refused words`);
      console.log(`# round ${round}: stopped with "${halfLaid}" spelt, ${sent} presses so far, ` +
        `${((Date.now() - roundStart) / 1000).toFixed(1)} s (${marks.join(', ')})`);
    }
    // The words left half laid were taken back: AutoPlay goes on from there and plays words.
    await program.click('autoPlay');
    const words = (await game.snapshot()).words.length;
    await h.waitFor(async () => (await game.snapshot()).words.length >= words + 2,
      { timeoutMs: 60000, what: 'two more words after the last stop' });
    assert.deepEqual(await h.refusedWords(game), []);
    const games = await game.games();
    const snap = await game.snapshot();
    console.log(`# ${ROUNDS} stops (${midWord} with a word half laid), ${games.length} games finished, ` +
      `${games.reduce((n, g) => n + g.words.length, 0) + snap.words.length} words, 0 refused; ` +
      `${await game.presses()} presses on the page, all the program's`);
    await h.screenshot(path.join(out, 'after.png'));
  });

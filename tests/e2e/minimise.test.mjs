// The user's hand wins: a browser window the user minimises while AutoPlay runs stays minimised,
// and AutoPlay stops instead. Each round puts the page on its end screen, lets AutoPlay play
// again and minimises the window the moment the new board appears, while the program is still
// looking for it; the window must stay minimised past the foreground keeper's three seconds, and
// the activity line must say the game is not found. VEXMORA_MINIMISE_ROUNDS sets the rounds.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './lib/harness.mjs';

const ROUNDS = Number(process.env.VEXMORA_MINIMISE_ROUNDS || 6);
const SEED = 41;

test(`a game window minimised as a new board appears stays minimised (${ROUNDS} rounds)`,
  { ...h.skipWithoutBrowser(), timeout: 560000 }, async (t) => {
    const out = h.outputFolder('minimise');
    const game = await h.openGame(`seed=${SEED}&screen=end`);
    t.after(() => game.close());
    const program = await h.startProgram({ logFile: path.join(out, 'vexmora.log') });
    t.after(() => program.stop());
    const url = game.page.url();

    for (let round = 1; round <= ROUNDS; round++) {
      // The end screen in front, found by the program.
      await game.focus();
      await game.page.goto(url);
      await game.page.waitForFunction(() => window.game && window.game.paints() > 0);
      await program.waitStatus((s) => s.gameArea && s.screenKind === 2, `the end screen (round ${round})`, 30000);
      await program.click('autoPlay');
      await program.waitStatus((s) => s.autoPlayOn, `AutoPlay to start (round ${round})`, 5000);

      // AutoPlay plays again; the user minimises the browser as soon as the new board shows.
      await h.waitFor(async () => (await game.snapshot()).screen === 'board',
        { timeoutMs: 30000, intervalMs: 10, what: `the new board (round ${round})` });
      const searching = !program.status().gameArea;
      await game.minimise();
      await h.waitFor(() => game.minimised(), { timeoutMs: 5000, what: `the window minimised (round ${round})` });

      // Past the keeper's three seconds it is still minimised, and AutoPlay has stopped.
      const until = Date.now() + 4500;
      while (Date.now() < until) {
        if (!(await game.minimised())) {
          await h.screenshot(path.join(out, `restored-round-${round}.png`));
          assert.fail(`round ${round}: the window the user minimised came back ` +
            `${4500 - (until - Date.now())} ms later; ${JSON.stringify(program.status().slots)}`);
        }
        await h.sleep(50);
      }
      const s = await program.waitStatus((st) => !st.autoPlayOn, `AutoPlay to stop (round ${round})`, 5000);
      assert.equal(s.slots[0], 'Game Not Found', `round ${round}: the activity line`);
      console.log(`# round ${round}: minimised as the board appeared (${searching ? 'while' : 'after'} ` +
        `the program looked for it); stayed minimised, AutoPlay stopped, "${s.slots[0]}"`);
    }
    await h.screenshot(path.join(out, 'after.png'));
  });

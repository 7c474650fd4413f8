#!/usr/bin/env node
// Plays whole games of the stand-in in Chromium by mouse clicks, as the assistant would: from
// the title through the pop-ups, every word of the board's solution tile by tile and the tick,
// the bonus round and the end screen, then a second game that is given up. Checks the page's
// own account (window.game) at each step. Exits 77 (skipped) when the browser is missing.
//   node game/tools/play.mjs
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openBrowser } from './browser.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const Logic = require('../logic.js');
const Render = require('../render.js');
const Reader = require('./reader.js');

function check(ok, message) {
  if (!ok) {
    process.stderr.write('play: ' + message + '\n');
    process.exit(1);
  }
}

async function main() {
  let browser;
  try {
    browser = await openBrowser({ width: Render.WIDTH, height: Render.HEIGHT });
  } catch (e) {
    process.stderr.write('play: ' + e.message + '\n');
    process.exit(e.missing ? 77 : 1);
  }
  const { page } = browser;
  const seed = 1;
  const snap = () => page.evaluate(() => window.game.snapshot());
  // A click in the middle of a probe's area, relative to the current screen's origin.
  const clickProbe = async (pos) => {
    const { origin } = await snap();
    const r = Reader.probeRects(origin.x, origin.y)[pos];
    await page.mouse.click(Math.floor((r[0] + r[2]) / 2), Math.floor((r[1] + r[3]) / 2));
  };
  const expectScreen = async (name) => {
    const s = await snap();
    check(s.screen === name, `expected the ${name} screen, found ${s.screen}`);
    return s;
  };
  try {
    await page.goto(pathToFileURL(path.join(here, '..', 'index.html')).href + '?seed=' + seed);
    await page.waitForFunction(() => window.game && window.game.paints() > 0);
    await expectScreen('title');
    await clickProbe(0);
    await expectScreen('ready');
    // The get-ready screen moves on by itself.
    await page.waitForFunction(() => window.game.snapshot().screen === 'welcome', null, { timeout: 5000 });
    await clickProbe(5);
    await expectScreen('board');

    const game = Logic.newGame(seed);
    // First a word the game must refuse.
    const first = (await snap()).free[0];
    await page.mouse.click(first.click.x, first.click.y);
    await clickProbe(8);
    let s = await snap();
    check(s.words.length === 1 && !s.words[0].valid, 'a one-letter word was not refused');
    for (const step of game.solution) {
      for (const id of step.tiles) {
        const L = Render.letterRect(game.tiles[id]);
        await page.mouse.click(L.x + 5, L.y + 5);
      }
      await clickProbe(8);
      s = await snap();
      const last = s.words[s.words.length - 1];
      check(last.valid && last.word === step.word, `${step.word} was not taken (${JSON.stringify(last)})`);
      if (s.screen === 'superword') await clickProbe(4);
    }
    s = await snap();
    check(s.tilesLeft === 0 && s.screen === 'cleared', `board not cleared: ${s.tilesLeft} tiles, ${s.screen}`);
    await clickProbe(3);
    await expectScreen('bonus');
    const t = Render.bonusTargets()[0];
    await page.mouse.click(t.x + 3, t.y + 3);
    s = await expectScreen('end');
    check(s.tokens >= 10, `only ${s.tokens} tokens for a cleared board`);
    const b = Render.BUTTONS.again;
    await page.mouse.click(b.x + 60, b.y + 10);
    await expectScreen('welcome');
    await clickProbe(5);
    // The second game: two refused words make the player stuck; END GAME ends it.
    for (let i = 0; i < 2; i++) {
      const f = (await snap()).free[0];
      await page.mouse.click(f.click.x, f.click.y);
      await clickProbe(8);
    }
    check((await snap()).stuck, 'two refused words did not offer END GAME');
    await clickProbe(2);
    s = await expectScreen('gameover');
    await clickProbe(7);
    await expectScreen('welcome');
    const games = await page.evaluate(() => window.game.games());
    check(games.length === 2 && games[0].reason === 'cleared' && games[1].reason === 'gave up',
      `games: ${JSON.stringify(games.map((g) => g.reason))}`);
    check(games[0].words.filter((w) => w.valid).length === game.solution.length, 'the first game lost words');
    process.stdout.write(`played 2 games: ${games.map((g) => `${g.reason}, ${g.score} points, ${g.tokens} tokens`).join('; ')}\n`);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  process.stderr.write('play: ' + (e.stack || e) + '\n');
  process.exit(1);
});

#!/usr/bin/env node
// Screenshots of the stand-in's canvas as Chromium paints it at device scales other than 1, for
// the tests of reading a scaled game: tests/data/screens/scaled/NAME@SCALEx.png. The page paints
// pixelated, so each picture is the scale-1 fixture of the same name with every page pixel drawn
// as a block of 1 to 3 screen pixels; "-smooth" pictures let the browser smooth the canvas instead.
//   node game/tools/scaled.mjs [--chromium /usr/bin/chromium]
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openBrowser } from './browser.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const Images = require('./images.js');
const { FIXTURES } = require('./fixtures.js');
const Render = require('../render.js');

// Which scale-1 fixtures are shot at which scales, and whether the browser smooths them.
const SHOTS = [
  { name: 'board-seed-2', scale: 1.25 },
  { name: 'board-seed-2', scale: 1.5 },
  { name: 'board-seed-2', scale: 2 },
  { name: 'end', scale: 1.5 },
  { name: 'board-seed-2', scale: 1.5, smooth: true },
];

const chromiumArg = process.argv.indexOf('--chromium');
const executablePath = chromiumArg > 0 ? process.argv[chromiumArg + 1] : '/usr/bin/chromium';
const outDir = path.join(repo, 'tests', 'data', 'screens', 'scaled');
const pageUrl = pathToFileURL(path.join(repo, 'game', 'index.html')).href;

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  for (const shot of SHOTS) {
    const fx = FIXTURES.find((f) => f.name === shot.name);
    const browser = await openBrowser({ executablePath, width: Render.WIDTH, height: Render.HEIGHT, scale: shot.scale });
    try {
      const page = browser.page;
      await page.goto(`${pageUrl}?${fx.query}${shot.smooth ? '&smooth=1' : ''}`);
      await page.waitForFunction(() => window.game && window.game.paints() > 0);
      await page.mouse.move(Render.WIDTH - 1, Render.HEIGHT - 1);
      const png = Images.decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: Render.WIDTH, height: Render.HEIGHT } }));
      const file = `${shot.name}@${shot.scale}x${shot.smooth ? '-smooth' : ''}.png`;
      fs.writeFileSync(path.join(outDir, file), Images.encodePng(png.width, png.height, png.data));
      process.stdout.write(`wrote ${file} (${png.width}x${png.height})\n`);
    } finally {
      await browser.close();
    }
  }
}

main().catch((e) => {
  process.stderr.write('scaled: ' + (e.stack || String(e)) + '\n');
  process.exit(1);
});

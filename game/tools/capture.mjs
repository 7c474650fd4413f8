#!/usr/bin/env node
// Renders the stand-in in Debian's Chromium (through playwright-core) at 100 % zoom, saves the
// fixture screenshots with their window.game truth into tests/data/screens/, crops every
// reference image the assistant loads into resources/bitmaps/NNN.bmp, and checks each fixture
// against the assistant's contract with those bitmaps. Running it again gives the same bytes.
//   node game/tools/capture.mjs [--chromium /usr/bin/chromium]
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const Images = require('./images.js');
const { FIXTURES, REFERENCE_SIZES } = require('./fixtures.js');
const { checkFixtures } = require('./check-fixtures.js');
const Render = require('../render.js');

const chromiumArg = process.argv.indexOf('--chromium');
const executablePath = chromiumArg > 0 ? process.argv[chromiumArg + 1] : '/usr/bin/chromium';
const screensDir = path.join(repo, 'tests', 'data', 'screens');
const bitmapsDir = path.join(repo, 'resources', 'bitmaps');

function fail(message) {
  process.stderr.write('capture: ' + message + '\n');
  process.exit(1);
}

async function main() {
  let chromium;
  try {
    ({ chromium } = require('playwright-core'));
  } catch {
    fail('playwright-core is missing; run scripts/setup (npm install) first');
  }
  if (!fs.existsSync(executablePath)) fail(`no browser at ${executablePath}; install the chromium package`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordheap-capture-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    viewport: { width: Render.WIDTH, height: Render.HEIGHT },
    deviceScaleFactor: 1,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--force-color-profile=srgb', '--hide-scrollbars'],
  });
  fs.mkdirSync(screensDir, { recursive: true });
  fs.mkdirSync(bitmapsDir, { recursive: true });
  const pageUrl = pathToFileURL(path.join(repo, 'game', 'index.html')).href;
  const crops = {};
  try {
    const page = context.pages()[0] || (await context.newPage());
    for (const fx of FIXTURES) {
      await page.goto(pageUrl + '?' + fx.query);
      await page.waitForFunction(() => window.game && window.game.paints() > 0);
      await page.mouse.move(Render.WIDTH - 1, Render.HEIGHT - 1);
      if (fx.clickFirstTile) {
        const first = (await page.evaluate(() => window.game.snapshot())).free.find((t) => t.letter !== '*');
        await page.mouse.click(first.click.x, first.click.y);
        await page.mouse.move(Render.WIDTH - 1, Render.HEIGHT - 1);
      }
      if (fx.hover) {
        const b = Render.BUTTONS[fx.hover];
        await page.mouse.move(b.x + Math.floor(b.w / 2), b.y + Math.floor(b.h / 2));
        if (fx.press) await page.mouse.down();
      }
      const shot = Images.decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: Render.WIDTH, height: Render.HEIGHT } }));
      const painted = Buffer.from(await page.evaluate(() => window.game.pixels()), 'base64');
      for (let i = 0, j = 0; j < painted.length; i += 4, j += 3) {
        if (shot.data[i] !== painted[j] || shot.data[i + 1] !== painted[j + 1] || shot.data[i + 2] !== painted[j + 2]) {
          fail(`${fx.name}: the screenshot differs from the painted picture at pixel ${j / 3} (zoom or colour profile?)`);
        }
      }
      const snapshot = await page.evaluate(() => window.game.snapshot());
      const references = await page.evaluate(() => window.game.references());
      if (fx.press) await page.mouse.move(0, 0);
      if (fx.press) await page.mouse.up();
      fs.writeFileSync(path.join(screensDir, fx.name + '.png'), Images.encodePng(shot.width, shot.height, shot.data));
      const truth = {
        name: fx.name, page: 'game/index.html?' + fx.query, check: fx.check,
        mouse: fx.hover ? { over: fx.hover, pressed: !!fx.press } : fx.clickFirstTile ? { clickedFirstTile: true } : null,
        imageOffset: { x: 0, y: 0 }, gameOrigin: snapshot.origin, snapshot, references,
      };
      fs.writeFileSync(path.join(screensDir, fx.name + '.json'), JSON.stringify(truth, null, 1) + '\n');
      for (const r of references) {
        if (typeof r.id !== 'number' || crops[r.id]) continue;
        crops[r.id] = { from: fx.name, img: Images.crop(shot, r.x, r.y, r.w, r.h) };
      }
      process.stdout.write(`captured ${fx.name}\n`);
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const [id, [w, h]] of Object.entries(REFERENCE_SIZES)) {
    const c = crops[id];
    if (!c) fail(`no fixture shows reference image ${id}`);
    if (c.img.width !== w || c.img.height !== h) fail(`reference ${id} is ${c.img.width}x${c.img.height}, not ${w}x${h}`);
    fs.writeFileSync(path.join(bitmapsDir, id + '.bmp'), Images.encodeBmp(w, h, c.img.data));
  }
  process.stdout.write(`wrote ${Object.keys(REFERENCE_SIZES).length} reference images to ${path.relative(repo, bitmapsDir)}\n`);
  const problems = checkFixtures(repo);
  for (const p of problems) process.stderr.write('contract: ' + p + '\n');
  if (problems.length) process.exit(1);
  process.stdout.write('every fixture keeps the contract\n');
}

main().catch((e) => fail(e.stack || String(e)));

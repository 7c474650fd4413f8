#!/usr/bin/env node
// Renders the stand-in in Debian's Chromium (through playwright-core) at 100 % zoom, saves the
// fixture screenshots with their window.game truth into tests/data/screens/, crops every
// reference image the assistant loads into resources/bitmaps/NNN.bmp, and checks each fixture
// against the assistant's contract with those bitmaps. Running it again gives the same bytes.
//   node game/tools/capture.mjs [--chromium /usr/bin/chromium]
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openBrowser } from './browser.mjs';
import { shootFixture } from './shoot.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const Images = require('./images.js');
const { FIXTURES, REFERENCE_SIZES } = require('./fixtures.js');
const { checkFixtures, loadRefs } = require('./check-fixtures.js');
const Reader = require('./reader.js');
const Render = require('../render.js');

const chromiumArg = process.argv.indexOf('--chromium');
const executablePath = chromiumArg > 0 ? process.argv[chromiumArg + 1] : '/usr/bin/chromium';
const screensDir = path.join(repo, 'tests', 'data', 'screens');
const bitmapsDir = path.join(repo, 'resources', 'bitmaps');

function fail(message) {
  process.stderr.write('capture: ' + message + '\n');
  process.exit(1);
}

// Adds to each fixture's truth what the program should read from it with the committed
// reference images (the contract check below confirms that reading against the truth): the
// screen kind, the origin, the 15-character state (and, on the stalled board, the state with the
// stall probe), the board text with its click points, the fallback points and the token count.
function writeExpectedReadings() {
  const refs = loadRefs(repo);
  for (const fx of FIXTURES) {
    const base = path.join(screensDir, fx.name);
    const img = Images.decodePng(fs.readFileSync(base + '.png'));
    const truth = JSON.parse(fs.readFileSync(base + '.json', 'utf8'));
    const r = Reader.readScreen(img, refs, { stalled: false });
    truth.expected = {
      kind: r.kind, origin: r.origin, screenState: r.state,
      boardText: r.board ? r.board.text : null, tilePoints: r.board ? r.board.points : null,
      fallbackPoints: r.fallback, tokens: r.tokens ? r.tokens.value : null,
    };
    if (fx.check === 'stuck') truth.expected.screenStateWhenStalled = Reader.readScreen(img, refs, { stalled: true }).state;
    fs.writeFileSync(base + '.json', JSON.stringify(truth, null, 1) + '\n');
  }
}

async function main() {
  let browser;
  try {
    browser = await openBrowser({ executablePath, width: Render.WIDTH, height: Render.HEIGHT });
  } catch (e) {
    fail(e.message);
  }
  fs.mkdirSync(screensDir, { recursive: true });
  fs.mkdirSync(bitmapsDir, { recursive: true });
  const pageUrl = pathToFileURL(path.join(repo, 'game', 'index.html')).href;
  const crops = {};
  try {
    const page = browser.page;
    for (const fx of FIXTURES) {
      let shot, snapshot, references;
      try {
        ({ shot, snapshot, references } = await shootFixture(page, pageUrl, fx));
      } catch (e) {
        fail(e.message);
      }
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
    await browser.close();
  }
  for (const [id, [w, h]] of Object.entries(REFERENCE_SIZES)) {
    const c = crops[id];
    if (!c) fail(`no fixture shows reference image ${id}`);
    if (c.img.width !== w || c.img.height !== h) fail(`reference ${id} is ${c.img.width}x${c.img.height}, not ${w}x${h}`);
    fs.writeFileSync(path.join(bitmapsDir, id + '.bmp'), Images.encodeBmp(w, h, c.img.data));
  }
  process.stdout.write(`wrote ${Object.keys(REFERENCE_SIZES).length} reference images to ${path.relative(repo, bitmapsDir)}\n`);
  writeExpectedReadings();
  const problems = checkFixtures(repo);
  for (const p of problems) process.stderr.write('contract: ' + p + '\n');
  if (problems.length) process.exit(1);
  process.stdout.write('every fixture keeps the contract\n');
}

main().catch((e) => fail(e.stack || String(e)));

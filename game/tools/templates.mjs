#!/usr/bin/env node
// Rebuilds the letter recogniser's template table from Word Heap as Chromium renders it. Cuts
// every normal tile's letter area and the token count of the digit fixtures out of the rendered
// pictures, exactly as the board reader captures them, into tests/data/letters/*.bmp; runs the
// recogniser's learning mode (vexmora-cli learn) over them with the reader's own arguments; and
// rewrites src/recog/LetterTemplates.cpp from the learned profiles. Running it again gives the
// same bytes. With --check it rebuilds nothing: it reads every fixture screen's tile letters and
// token count with the committed table (through vexmora-cli) and compares them with the truth.
//   node game/tools/templates.mjs [--check] [--cli build/bin/vexmora-cli] [--chromium /usr/bin/chromium]
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openBrowser } from './browser.mjs';
import { shootFixture } from './shoot.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const Images = require('./images.js');
const { FIXTURES } = require('./fixtures.js');
const Render = require('../render.js');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const executablePath = option('--chromium', '/usr/bin/chromium');
const cli = path.resolve(option('--cli', path.join(repo, 'build', 'bin', 'vexmora-cli')));
const cropsDir = path.join(repo, 'tests', 'data', 'letters');
const tableFile = path.join(repo, 'src', 'recog', 'LetterTemplates.cpp');

function fail(message) {
  process.stderr.write('templates: ' + message + '\n');
  process.exit(1);
}

// The fixtures that show every tile letter (both tile colours) and every digit of the token count.
const LETTER_FIXTURES = ['letters', 'letters-green'];
const DIGIT_FIXTURES = ['digits-12345', 'digits-67890'];

// The reader's arguments (ReadBoard's tile letters, ReadTokens' token count).
const TILE_READ = ['--set', '2004', '--tolerance', '90', '--gap', '1', '--colour-tolerance', '5',
  '--ink', '000000', '--background', 'FFFFFF'];
const TOKEN_READ = ['--set', '2001', '--tolerance', '25', '--gap', '1', '--colour-tolerance', '0',
  '--ink', '000000', '--background', 'FFFFFF'];

// Template order within each set: each character where it first appears in the original game's
// tables.
const SETS = [
  { key: 2003, title: 'digits (the token count\'s glyphs; the game draws no other digits to read)', order: '1083546927' },
  { key: 2001, title: 'the number of tokens on the end screen', order: '1635029784' },
  { key: 2004, title: 'tile letters (no q: the Qu tile is told by its picture)', order: 'gdteulmakbofshrpinjwycvxz' },
];

// From the program's layout table: the token count's rectangle relative to the game origin, and
// the size of a tile's letter area (both inclusive).
const LAYOUT = require('./layout.json');
const TOKEN_RECT = (([l, t, r, b]) => ({ l, t, r, b }))(LAYOUT.tokenCount);
const LETTER_SIZE = (([l, t, r, b]) => ({ w: r - l + 1, h: b - t + 1 }))(LAYOUT.board.letter);

async function renderFixtures(names) {
  let browser;
  try {
    browser = await openBrowser({ executablePath, width: Render.WIDTH, height: Render.HEIGHT });
  } catch (e) {
    fail(e.message);
  }
  const pageUrl = pathToFileURL(path.join(repo, 'game', 'index.html')).href;
  const shots = {};
  try {
    for (const name of names) {
      const fx = FIXTURES.find((f) => f.name === name);
      if (!fx) throw new Error(`no fixture named ${name}`);
      shots[name] = await shootFixture(browser.page, pageUrl, fx);
      process.stdout.write(`rendered ${name}\n`);
    }
  } catch (e) {
    await browser.close();
    fail(e.message);
  }
  await browser.close();
  return shots;
}

// Writes the crops; returns [{ file, chars }] for the letters (normal tiles only, in the order of
// the free-tile list) and the token counts. The Qu tiles are written too but never learned from.
function writeCrops(shots) {
  fs.mkdirSync(cropsDir, { recursive: true });
  for (const f of fs.readdirSync(cropsDir)) if (f.endsWith('.bmp')) fs.rmSync(path.join(cropsDir, f));
  const write = (name, img) => {
    const file = path.join(cropsDir, name + '.bmp');
    fs.writeFileSync(file, Images.encodeBmp(img.width, img.height, img.data));
    return file;
  };
  const letters = [], tokens = [];
  for (const name of LETTER_FIXTURES) {
    const { shot, snapshot } = shots[name];
    const seen = {};
    for (const tile of snapshot.free) {
      if (tile.letter === '*' || tile.covered) continue;
      const r = tile.letterRect;
      if (r.w !== LETTER_SIZE.w || r.h !== LETTER_SIZE.h) {
        fail(`${name}: letter area of '${tile.letter}' is ${r.w}x${r.h}, not ${LETTER_SIZE.w}x${LETTER_SIZE.h}`);
      }
      seen[tile.letter] = (seen[tile.letter] || 0) + 1;
      const crop = Images.crop(shot, r.x, r.y, r.w, r.h);
      const file = write(`${name}-${tile.letter}${seen[tile.letter] > 1 ? '-' + seen[tile.letter] : ''}`, crop);
      if (/^[a-z]$/.test(tile.letter)) letters.push({ file, chars: tile.letter });
    }
    if (!seen.qu) fail(`${name} shows no Qu tile`);
  }
  for (const name of DIGIT_FIXTURES) {
    const { shot, snapshot } = shots[name];
    if (typeof snapshot.tokens !== 'number') fail(`${name} shows no token count`);
    const X = snapshot.origin.x, Y = snapshot.origin.y;
    const crop = Images.crop(shot, X + TOKEN_RECT.l, Y + TOKEN_RECT.t, TOKEN_RECT.r - TOKEN_RECT.l + 1, TOKEN_RECT.b - TOKEN_RECT.t + 1);
    tokens.push({ file: write(`tokens-${snapshot.tokens}`, crop), chars: String(snapshot.tokens) });
  }
  return { letters, tokens };
}

// Runs vexmora-cli learn over the pictures (from scratch with all, else with the committed table)
// and returns { reads: { file: { text, first, last } }, logged: { n: profile } }, where first..last
// are the numbers of the glyphs learned from the file and profile ends before its closing -1.
function runLearn(files, readArgs, all) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmora-learn-'));
  try {
    const run = spawnSync(cli, ['learn', '--out', out, ...(all ? ['--all'] : []), ...readArgs, ...files], { encoding: 'utf8' });
    if (run.error) fail(`cannot run ${cli}: ${run.error.message}`);
    if (run.status !== 0) fail(`vexmora-cli learn failed:\n${run.stderr}${run.stdout}`);
    const reads = {}, logged = {};
    for (const line of run.stdout.split('\n')) {
      let m = /^(.*): "([^"]*)"(?: learned new_lett_(\d+) to new_lett_(\d+))?$/.exec(line);
      if (m) {
        reads[m[1]] = { text: m[2], first: m[3] ? Number(m[3]) : 0, last: m[4] ? Number(m[4]) : -1 };
        continue;
      }
      m = /^case 0x[0-9a-f]+: return 'new lett (\d+)' ; ,(.*),-1$/.exec(line);
      if (m) logged[Number(m[1])] = m[2].split(',').map(Number);
    }
    for (const file of files) if (!reads[file]) fail(`vexmora-cli learn did not report ${file}`);
    return { reads, logged };
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
}

// Learns the pictures from scratch; returns the learned profiles by character
// ({ ch: [profile without its closing -1, ...] }). Every picture must cut into as many glyphs as
// it shows characters, and a glyph that is not learned must repeat one already learned for the
// same character.
function learn(pictures, readArgs) {
  const { reads, logged } = runLearn(pictures.map((p) => p.file), readArgs, true);
  const profiles = {};
  for (const p of pictures) {
    const r = reads[p.file];
    if (r.text.length !== p.chars.length) fail(`${p.file} cuts into ${r.text.length} glyphs, not ${p.chars.length} ("${p.chars}")`);
    const learned = r.last - r.first + 1;
    if (learned === p.chars.length) {
      for (let i = 0; i < learned; i++) {
        const profile = logged[r.first + i];
        if (!profile) fail(`no profile logged for new_lett_${r.first + i}`);
        (profiles[p.chars[i]] ||= []).push(profile);
      }
    } else if (learned !== 0 || [...p.chars].some((ch) => !profiles[ch])) {
      fail(`${p.file}: some glyphs of "${p.chars}" repeat glyphs learned for other characters`);
    }
  }
  return profiles;
}

// Reads every fixture screen with the committed table: each free tile's letter area that is not
// hidden (a letter must read as itself, the Qu tile as nothing but '.') and the token count
// where the screen shows one. Returns the mismatches.
function checkScreens() {
  const screensDir = path.join(repo, 'tests', 'data', 'screens');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vexmora-screens-'));
  try {
    const tiles = [], tokens = [];
    for (const name of fs.readdirSync(screensDir).filter((f) => f.endsWith('.json')).sort()) {
      const truth = JSON.parse(fs.readFileSync(path.join(screensDir, name), 'utf8'));
      const img = Images.decodePng(fs.readFileSync(path.join(screensDir, truth.name + '.png')));
      const at = (truth.imageOffset || { x: 0, y: 0 });
      const cut = (file, x, y, w, h) => {
        fs.writeFileSync(file, Images.encodeBmp(w, h, Images.crop(img, x + at.x, y + at.y, w, h).data));
        return file;
      };
      (truth.snapshot.free || []).forEach((tile, i) => {
        if (tile.letter === '*' || tile.covered) return;
        const r = tile.letterRect;
        tiles.push({ file: cut(path.join(work, `${truth.name}-tile-${i}.bmp`), r.x, r.y, r.w, r.h), want: tile.letter });
      });
      if (typeof truth.snapshot.tokens === 'number') {
        const X = truth.snapshot.origin.x, Y = truth.snapshot.origin.y;
        tokens.push({
          file: cut(path.join(work, `${truth.name}-tokens.bmp`), X + TOKEN_RECT.l, Y + TOKEN_RECT.t,
            TOKEN_RECT.r - TOKEN_RECT.l + 1, TOKEN_RECT.b - TOKEN_RECT.t + 1),
          want: String(truth.snapshot.tokens),
        });
      }
    }
    if (!tiles.length || !tokens.length) fail(`no tiles or no token counts in ${screensDir}`);
    const problems = [];
    for (const [pictures, args] of [[tiles, TILE_READ], [tokens, TOKEN_READ]]) {
      const { reads } = runLearn(pictures.map((p) => p.file), args, false);
      for (const p of pictures) {
        const text = reads[p.file].text;
        const right = p.want === 'qu' ? /^\.+$/.test(text) : text === p.want;
        if (!right) problems.push(`${path.basename(p.file)}: read "${text}", not "${p.want === 'qu' ? '.' : p.want}"`);
      }
    }
    process.stdout.write(`read ${tiles.length} tile letter areas and ${tokens.length} token counts\n`);
    return problems;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

const codeOf = (ch) => (ch === '0' ? -9999 : /[1-9]/.test(ch) ? -Number(ch) : -ch.charCodeAt(0));

// Table rows of at most 100 columns, four spaces in.
function wrap(values) {
  const lines = [];
  let line = '';
  for (const v of values) {
    const item = String(v) + ',';
    if (line && line.length + 1 + item.length > 96) {
      lines.push('    ' + line);
      line = item;
    } else {
      line = line ? line + ' ' + item : item;
    }
  }
  if (line) lines.push('    ' + line);
  return lines;
}

function tableSource(learned) {
  const out = [
    '// The template table of the letter recogniser, learned from the game\'s own tiles and token',
    '// count with the recogniser\'s learning mode. Generated by `node game/tools/templates.mjs`; run',
    '// that again instead of editing by hand.',
    '#include "recog/LetterTemplates.h"',
    '',
    'namespace vexmora {',
    'namespace {',
    '',
    '// clang-format off',
    'constexpr int kLetterTemplates[] = {',
  ];
  for (const set of SETS) {
    const profiles = set.key === 2004 ? learned.letters : learned.digits;
    out.push(`    // Set ${set.key}: ${set.title}.`, `    ${set.key}, 2, 0,`);
    for (const ch of set.order) {
      if (!profiles[ch]) fail(`nothing learned for '${ch}'`);
      for (const profile of profiles[ch]) {
        const rows = profile.filter((v) => v === 0).length;
        let width = 0;
        for (const v of profile) {
          if (v === 0) break;
          width += v;
        }
        out.push(`    // '${ch}', ${rows} rows x ${width} columns`, ...wrap([...profile, codeOf(ch)]));
      }
    }
    out.push('    2000,');
  }
  out.push('};', '// clang-format on', '', '}  // namespace', '', 'std::span<const int> LetterTemplates() {',
    '    return kLetterTemplates;', '}', '', '}  // namespace vexmora', '');
  return out.join('\n');
}

async function main() {
  if (!fs.existsSync(cli)) fail(`no ${cli}; build it first (cmake --build build --target vexmora-cli) or pass --cli`);
  if (process.argv.includes('--check')) {
    const problems = checkScreens();
    for (const p of problems) process.stderr.write('templates: ' + p + '\n');
    if (problems.length) process.exit(1);
    process.stdout.write('every fixture screen reads right with the committed templates\n');
    return;
  }
  const shots = await renderFixtures([...LETTER_FIXTURES, ...DIGIT_FIXTURES]);
  const { letters, tokens } = writeCrops(shots);
  process.stdout.write(`wrote ${fs.readdirSync(cropsDir).length} pictures to ${path.relative(repo, cropsDir)}\n`);
  const learned = { letters: learn(letters, TILE_READ), digits: learn(tokens, TOKEN_READ) };
  for (const [name, profiles] of Object.entries(learned)) {
    const extra = Object.keys(profiles).filter((ch) => !SETS.some((s) => s.order.includes(ch)));
    if (extra.length) fail(`learned ${name} for characters no set lists: ${extra.join(' ')}`);
  }
  fs.writeFileSync(tableFile, tableSource(learned));
  process.stdout.write(`wrote ${path.relative(repo, tableFile)}; rebuild vexmora-cli and run this with --check, and ctest -R LetterTemplates\n`);
}

main().catch((e) => fail(e.stack || String(e)));

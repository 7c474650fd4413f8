#!/usr/bin/env node
// Checks every committed fixture screenshot (tests/data/screens) against the assistant's
// contract, using the committed reference images (resources/bitmaps). Prints the problems.
//   node game/tools/check-fixtures.js
'use strict';
const fs = require('fs');
const path = require('path');
const Images = require('./images.js');
const Contract = require('./contract.js');
const { FIXTURES, REFERENCE_SIZES } = require('./fixtures.js');
const { createApp } = require('../app.js');

function loadRefs(repo) {
  const refs = {};
  for (const id of Object.keys(REFERENCE_SIZES)) {
    const file = path.join(repo, 'resources', 'bitmaps', id + '.bmp');
    if (fs.existsSync(file)) refs[id] = Images.decodeBmp(fs.readFileSync(file));
  }
  return refs;
}

// The app state a fixture shows, rebuilt in node for the click-area hit tests.
function viewFor(truth) {
  const q = new URLSearchParams(truth.page.split('?')[1]);
  const app = createApp({
    seed: q.has('seed') ? Number(q.get('seed')) : undefined, screen: q.get('screen') || undefined,
    board: q.get('board') || undefined, tokens: q.has('tokens') ? Number(q.get('tokens')) : undefined,
  });
  return app.view();
}

function checkFixtures(repo) {
  const refs = loadRefs(repo);
  const problems = [];
  for (const id of Object.keys(REFERENCE_SIZES)) if (!refs[id]) problems.push(`resources/bitmaps/${id}.bmp is missing`);
  for (const fx of FIXTURES) {
    const base = path.join(repo, 'tests', 'data', 'screens', fx.name);
    if (!fs.existsSync(base + '.png')) {
      problems.push(`${fx.name}.png is missing`);
      continue;
    }
    const img = Images.decodePng(fs.readFileSync(base + '.png'));
    const truth = JSON.parse(fs.readFileSync(base + '.json', 'utf8'));
    for (const p of Contract.checkPicture(img, refs, fx.check, truth.snapshot, viewFor(truth))) problems.push(`${fx.name}: ${p}`);
  }
  return problems;
}

if (require.main === module) {
  const problems = checkFixtures(path.resolve(__dirname, '..', '..'));
  for (const p of problems) process.stderr.write(p + '\n');
  process.stdout.write(problems.length ? `${problems.length} problems\n` : 'every fixture keeps the contract\n');
  process.exit(problems.length ? 1 : 0);
}

module.exports = { checkFixtures, loadRefs };

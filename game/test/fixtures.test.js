'use strict';
// The committed screenshots and reference images: each fixture keeps the contract with the
// committed bitmaps, and is exactly the picture node draws for the same state.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const Images = require('../tools/images.js');
const Render = require('../render.js');
const { createApp } = require('../app.js');
const { FIXTURES } = require('../tools/fixtures.js');
const { checkFixtures } = require('../tools/check-fixtures.js');

const repo = path.resolve(__dirname, '..', '..');
const screens = path.join(repo, 'tests', 'data', 'screens');
const missing = !fs.existsSync(path.join(screens, 'board.png')) && 'fixtures not captured yet';

test('every fixture keeps the contract with the committed reference images', { skip: missing }, () => {
  assert.deepEqual(checkFixtures(repo), []);
});

test('every fixture is the picture node draws for its state, and its truth matches', { skip: missing }, () => {
  for (const fx of FIXTURES) {
    const truth = JSON.parse(fs.readFileSync(path.join(screens, fx.name + '.json'), 'utf8'));
    const q = new URLSearchParams(fx.query);
    const app = createApp({
      seed: q.has('seed') ? Number(q.get('seed')) : undefined, screen: q.get('screen') || undefined,
      board: q.get('board') || undefined, tokens: q.has('tokens') ? Number(q.get('tokens')) : undefined,
    });
    if (fx.clickFirstTile) {
      const t = app.snapshot().free.find((f) => f.letter !== '*');
      app.click(t.click.x, t.click.y);
    }
    if (fx.hover) app.state.hover = true;
    if (fx.press) app.state.pressed = true;
    assert.deepEqual(app.snapshot(), truth.snapshot, fx.name);
    const img = Images.decodePng(fs.readFileSync(path.join(screens, fx.name + '.png')));
    const frame = Render.render(app.view()).frame;
    assert.ok(Buffer.compare(Buffer.from(img.data), Buffer.from(frame.data)) === 0, `${fx.name}: pixels differ`);
  }
});

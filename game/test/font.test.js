'use strict';
// The recogniser tells glyphs apart by row run lengths (two runs off by more than a pixel at
// most, every row with the same number of runs): the game's letters and digits must differ by
// more than that, or the assistant would read one for another.
const test = require('node:test');
const assert = require('node:assert/strict');
const Font = require('../font.js');
const Reader = require('../tools/reader.js');
const Render = require('../render.js');

function confusable(templates) {
  const pairs = [];
  for (const a of templates) for (const b of templates) if (a !== b && Reader.accepts(a.profile, b.profile)) pairs.push(a.ch + b.ch);
  return pairs;
}

test('tile letters and token digits are pairwise distinct for the recogniser', () => {
  assert.deepEqual(confusable(Reader.TILE_TEMPLATES), []);
  assert.deepEqual(confusable(Reader.DIGIT_TEMPLATES), []);
});

test('the Qu tile is read by no letter template', () => {
  const img = Render.render({ screen: 'board', game: require('../boards.js').alphabet() }).frame;
  const qu = require('../boards.js').alphabet().tiles.find((t) => t.letter === 'qu');
  const L = Render.letterRect(qu);
  const glyphs = Reader.glyphs(Reader.inkMask(img, L.x, L.y, L.w, L.h, 90));
  assert.equal(glyphs.length, 2);
  for (const g of glyphs) assert.equal(Reader.profile(g).length > 0 && Reader.TILE_TEMPLATES.some((t) => Reader.accepts(t.profile, Reader.profile(g))), false);
});

test('letters are about the size the recogniser expects and fit the letter area with a blank column each side', () => {
  for (const ch of 'abcdefghijklmnoprstuvwxyz') {
    const rows = Font.glyph(ch);
    const w = rows[0].length * Font.SIZES.tile.sx, h = Font.glyphHeight(rows, Font.SIZES.tile);
    assert.equal(h, 21, ch);
    assert.ok(w >= 9 && w <= 15, ch);
    assert.ok(w + 2 <= 28, ch);
  }
  for (const d of '0123456789') assert.equal(Font.glyphHeight(Font.glyph(d), Font.SIZES.digits), 13, d);
});

'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const Logic = require('../logic.js');

function board(tiles, wildcards) {
  return Logic.fixedGame('t', tiles.map(([c, r, layer, letter, colour]) => ({ c, r, layer, letter, colour: colour || 'cream' })), wildcards || 0);
}
const freeLetters = (g) => Logic.freeTiles(g).map((t) => t.letter).sort().join('');

test('free tiles: nothing on top and an open side', () => {
  const cases = [
    { name: 'lone tile', tiles: [[3, 3, 0, 'a']], free: 'a' },
    { name: 'row of three: ends free, middle blocked', tiles: [[1, 1, 0, 'a'], [2, 1, 0, 'b'], [3, 1, 0, 'c']], free: 'ac' },
    { name: 'tile under another is blocked', tiles: [[1, 1, 0, 'a'], [1, 1, 1, 'b']], free: 'b' },
    { name: 'column 0 is not blocked by column 9 of the row above', tiles: [[9, 0, 0, 'z'], [0, 1, 0, 'a'], [1, 1, 0, 'b'], [9, 1, 0, 'c']], free: 'abcz' },
    { name: 'layers do not block sideways', tiles: [[1, 1, 0, 'a'], [2, 1, 0, 'b'], [2, 1, 1, 'c']], free: 'ac' },
  ];
  for (const c of cases) assert.equal(freeLetters(board(c.tiles)), c.free, c.name);
});

test('removing tiles frees their neighbours and the tile below', () => {
  const g = board([[1, 1, 0, 'a'], [2, 1, 0, 'b'], [3, 1, 0, 'c'], [2, 1, 1, 'd']]);
  assert.equal(freeLetters(g), 'acd');
  g.tiles.find((t) => t.letter === 'd').removed = true;
  g.tiles.find((t) => t.letter === 'a').removed = true;
  assert.equal(freeLetters(g), 'bc');
});

test('word check against the word list, with wildcards and limits', () => {
  const cases = [
    ['cat', 'cat'], ['xqzt', null], ['c*t', 'cat'], ['**', 'aa'], ['a', null], ['abcdefgh', null],
    ['quit', 'quit'], ['Cat', null], ['z*z*z*z', null],
  ];
  for (const [pattern, want] of cases) {
    const got = Logic.matchWord(pattern);
    if (want === null) assert.equal(got, null, pattern);
    else assert.ok(got && got.length === pattern.length && [...pattern].every((ch, i) => ch === '*' || ch === got[i]), pattern);
  }
  assert.equal(Logic.matchWord('cat'), 'cat');
});

test('spelling: blocked tiles refuse, a second click takes letters back, seven letters at most', () => {
  const g = board([[1, 1, 0, 'c'], [2, 1, 0, 'x'], [3, 1, 0, 'a'], [5, 1, 0, 't'], [7, 1, 0, 'qu']]);
  const id = (l) => g.tiles.find((t) => t.letter === l).id;
  assert.equal(Logic.clickTile(g, id('x')), false);
  for (const l of ['c', 'a', 't']) assert.ok(Logic.clickTile(g, id(l)));
  assert.equal(Logic.spelled(g), 'cat');
  assert.ok(Logic.clickTile(g, id('a')));
  assert.equal(Logic.spelled(g), 'c');
  assert.ok(Logic.clickTile(g, id('qu')));
  assert.equal(Logic.spelled(g), 'cqu');
});

test('submitting: words score and leave, non-words are refused and the tiles stay', () => {
  const g = board([[1, 1, 0, 'c'], [3, 1, 0, 'a', 'green'], [5, 1, 0, 't', 'gold'], [7, 1, 0, 'z']], 1);
  const id = (l) => g.tiles.find((t) => t.letter === l).id;
  for (const l of ['z', 'a', 't']) Logic.clickTile(g, id(l));
  const refused = Logic.submitWord(g);
  assert.deepEqual([refused.valid, refused.score, Logic.remaining(g), g.refusedInRow], [false, 0, 4, 1]);
  for (const l of ['c', 'a', 't']) Logic.clickTile(g, id(l));
  const cat = Logic.submitWord(g);
  // c 3, a 1 on green (x2), t 1 on gold (x3): 8 points times three letters.
  assert.deepEqual([cat.valid, cat.score, g.score, Logic.remaining(g), g.refusedInRow], [true, 24, 24, 1, 0]);
  assert.equal(Logic.submitWord(g), null);
});

test('wildcards stand for any letter, score nothing and are used up', () => {
  const g = board([[1, 1, 0, 'c'], [3, 1, 0, 't']], 2);
  Logic.clickTile(g, 0);
  Logic.clickWildcard(g);
  Logic.clickTile(g, 1);
  const rec = Logic.submitWord(g);
  assert.equal(rec.valid, true);
  assert.equal(rec.score, (3 + 1) * 3);
  assert.equal(g.wildcards, 1);
  assert.equal(Logic.clickWildcard(g), true);
  assert.equal(Logic.clickWildcard(g), false);
});

test('a long word earns a wildcard', () => {
  const g = board([[0, 1, 0, 's'], [2, 1, 0, 't'], [4, 1, 0, 'r'], [6, 1, 0, 'e'], [8, 1, 0, 'a'], [0, 3, 0, 'm']], 0);
  for (const l of 'stream') Logic.clickTile(g, g.tiles.find((t) => t.letter === l).id);
  const rec = Logic.submitWord(g);
  assert.equal(rec.valid, true);
  assert.equal(rec.wildcardWon, true);
  assert.equal(g.wildcards, 1);
});

test('stuck: no word possible, or two refusals in a row', () => {
  const g = board([[1, 1, 0, 'x'], [3, 1, 0, 'z']]);
  assert.equal(Logic.isStuck(g), true);
  const h = board([[1, 1, 0, 'a'], [3, 1, 0, 't']]);
  assert.equal(Logic.isStuck(h), false);
  h.refusedInRow = 2;
  assert.equal(Logic.isStuck(h), true);
});

test('seeds: the same seed gives the same board; the stored solution clears it by legal clicks', () => {
  const sig = (g) => g.layout + ':' + g.tiles.map((t) => t.letter + t.colour[0]).join('') + ':' + g.wildcards;
  assert.equal(sig(Logic.newGame(12345)), sig(Logic.newGame(12345)));
  const seen = new Set();
  let quBoards = 0;
  for (let seed = 1; seed <= 60; seed++) {
    const g = Logic.newGame(seed);
    seen.add(sig(g));
    const qu = g.tiles.filter((t) => t.letter === 'qu').length;
    assert.ok(qu <= 1, `seed ${seed}: ${qu} Qu tiles`);
    quBoards += qu;
    assert.ok(g.tiles.every((t) => t.letter !== 'q' && /^([a-z]|qu)$/.test(t.letter)));
    for (const step of g.solution) {
      for (const id of step.tiles) assert.ok(Logic.clickTile(g, id), `seed ${seed}: ${step.word} uses a blocked tile`);
      assert.equal(Logic.submitWord(g).valid, true, `seed ${seed}: ${step.word}`);
    }
    assert.equal(Logic.remaining(g), 0, `seed ${seed}: tiles left after the solution`);
  }
  assert.equal(seen.size, 60);
  assert.ok(quBoards > 10);
});

test('tokens: one per 25 points, ten for a cleared board, plus the bonus', () => {
  const g = board([[1, 1, 0, 'a']]);
  g.score = 99;
  assert.equal(Logic.tokensFor(g, 0), 3);
  g.tiles[0].removed = true;
  assert.equal(Logic.tokensFor(g, 4), 17);
});

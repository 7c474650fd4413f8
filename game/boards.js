// Boards laid out by hand for the letter fixtures: every tile letter free at once, in cream and
// in green, with the Qu tile pale yellow on the one and green on the other.
(function (root) {
  'use strict';
  const isNode = typeof module !== 'undefined' && module.exports;
  const Logic = isNode ? require('./logic.js') : root.HeapLogic;

  // Seven tiles a row in pairs and a single (columns 0-1, 3-4, 6-7, 9), so each has an open side.
  const SLOTS = [];
  for (let r = 0; r < 4; r++) for (const c of [0, 1, 3, 4, 6, 7, 9]) SLOTS.push({ c, r: r + 1 });

  function alphabet(colour, quColour) {
    const letters = 'abcdefghijklmnoprstuvwxyz'.split('').concat(['qu']);
    const placed = letters.map((letter, i) => ({
      c: SLOTS[i].c, r: SLOTS[i].r, layer: 0, letter, colour: letter === 'qu' ? quColour : colour,
    }));
    // A small stack below, so the fixture also shows a blocked tile (the n under the s).
    placed.push({ c: 7, r: 5, layer: 0, letter: 'e', colour });
    placed.push({ c: 6, r: 5, layer: 0, letter: 'n', colour });
    placed.push({ c: 5, r: 5, layer: 0, letter: 'o', colour });
    placed.push({ c: 6, r: 5, layer: 1, letter: 's', colour });
    return placed;
  }

  const BOARDS = {
    alphabet: () => Logic.fixedGame('alphabet', alphabet('cream', 'gold'), 2),
    'alphabet-green': () => Logic.fixedGame('alphabet-green', alphabet('green', 'green'), 4),
  };

  if (isNode) module.exports = BOARDS;
  else root.HeapBoards = BOARDS;
})(typeof globalThis !== 'undefined' ? globalThis : this);

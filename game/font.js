// Word Heap's bitmap font: every letter, digit and sign the game draws, as rows of '#' (ink) and
// '.' (blank), seven rows high. Drawn only by whole-pixel scaling, so a glyph looks the same in
// every browser. Loaded as a classic script by the page and with require() by node.
(function (root) {
  'use strict';

  const GLYPHS = {
    A: ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    B: ['####.', '#...#', '#...#', '####.', '#...#', '#...#', '####.'],
    C: ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    D: ['####.', '#...#', '#...#', '#...#', '#...#', '#...#', '####.'],
    E: ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    F: ['#####', '#....', '#....', '####.', '#....', '#....', '#....'],
    G: ['.###.', '#...#', '#....', '#.###', '#...#', '#...#', '.####'],
    H: ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    I: ['###', '.#.', '.#.', '.#.', '.#.', '.#.', '###'],
    J: ['..###', '...#.', '...#.', '...#.', '#..#.', '#..#.', '.##..'],
    K: ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    L: ['#...', '#...', '#...', '#...', '#...', '#...', '####'],
    M: ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    N: ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    O: ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    P: ['###.', '#..#', '#..#', '###.', '#...', '#...', '#...'],
    Q: ['.###.', '#...#', '#...#', '#...#', '#.#.#', '#..#.', '.##.#'],
    R: ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    S: ['.####', '#....', '#....', '.###.', '....#', '....#', '####.'],
    T: ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    U: ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    V: ['#...#', '#...#', '#...#', '#...#', '#...#', '.#.#.', '..#..'],
    W: ['#...#', '#...#', '#...#', '#.#.#', '#.#.#', '#.#.#', '.#.#.'],
    X: ['#...#', '#...#', '.#.#.', '..#..', '.#.#.', '#...#', '#...#'],
    Y: ['#...#', '#...#', '.#.#.', '..#..', '..#..', '..#..', '..#..'],
    Z: ['#####', '....#', '...#.', '..#..', '.#...', '#....', '#####'],
    0: ['.###.', '#...#', '#..##', '#.#.#', '##..#', '#...#', '.###.'],
    1: ['.#.', '##.', '.#.', '.#.', '.#.', '.#.', '###'],
    2: ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    3: ['#####', '...#.', '..#..', '...#.', '....#', '#...#', '.###.'],
    4: ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    5: ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    6: ['..##.', '.#...', '#....', '####.', '#...#', '#...#', '.###.'],
    7: ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    8: ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    9: ['.###.', '#...#', '#...#', '.####', '....#', '...#.', '.##..'],
    ' ': ['...', '...', '...', '...', '...', '...', '...'],
    '!': ['#', '#', '#', '#', '#', '.', '#'],
    '.': ['.', '.', '.', '.', '.', '.', '#'],
    ':': ['.', '#', '.', '.', '.', '#', '.'],
    '-': ['....', '....', '....', '####', '....', '....', '....'],
    '+': ['.....', '..#..', '..#..', '#####', '..#..', '..#..', '.....'],
    '?': ['.###.', '#...#', '....#', '...#.', '..#..', '.....', '..#..'],
    "'": ['#', '#', '.', '.', '.', '.', '.'],
    ',': ['.', '.', '.', '.', '.', '#', '#'],
    '/': ['....#', '...#.', '...#.', '..#..', '.#...', '.#...', '#....'],
    '*': ['.....', '#.#.#', '.###.', '#####', '.###.', '#.#.#', '.....'],
  };

  // The Qu tile's own capital: a Q whose tail hangs one row below the line, so that it is taller
  // than every other tile letter; and the small u printed beside it.
  const QU_Q = ['.###.', '#...#', '#...#', '#...#', '#...#', '#..##', '.####', '....#'];
  const SMALL_U = ['#...#', '#...#', '#...#', '#..##', '.##.#'];

  // Row heights of a glyph drawn at a given size: tile letters three pixels per row, the token
  // digits two pixels per row with a one-pixel middle row (13 rows), the labels one or two.
  const SIZES = {
    tile: { sx: 3, rows: [3, 3, 3, 3, 3, 3, 3], gap: 3 },
    digits: { sx: 2, rows: [2, 2, 2, 1, 2, 2, 2], gap: 2 },
    big: { sx: 2, rows: [2, 2, 2, 2, 2, 2, 2], gap: 2 },
    tight: { sx: 2, rows: [2, 2, 2, 2, 2, 2, 2], gap: 1 },
    small: { sx: 1, rows: [1, 1, 1, 1, 1, 1, 1], gap: 1 },
    title: { sx: 4, rows: [4, 4, 4, 4, 4, 4, 4], gap: 4 },
  };

  function glyph(ch) {
    const g = GLYPHS[String(ch).toUpperCase()];
    return g || GLYPHS['?'];
  }

  // Calls plot(x, y, w, h) for every ink block of one glyph rows drawn at (x, y); returns width.
  function drawRows(rows, x, y, size, plot) {
    let top = y;
    for (let r = 0; r < rows.length; r++) {
      const h = size.rows[Math.min(r, size.rows.length - 1)];
      const row = rows[r];
      for (let c = 0; c < row.length; c++) {
        if (row[c] === '#') plot(x + c * size.sx, top, size.sx, h);
      }
      top += h;
    }
    return rows[0].length * size.sx;
  }

  function glyphHeight(rows, size) {
    let h = 0;
    for (let r = 0; r < rows.length; r++) h += size.rows[Math.min(r, size.rows.length - 1)];
    return h;
  }

  function textWidth(text, sizeName) {
    const size = SIZES[sizeName];
    let w = 0;
    for (let i = 0; i < text.length; i++) {
      w += glyph(text[i])[0].length * size.sx;
      if (i + 1 < text.length) w += size.gap;
    }
    return w;
  }

  function drawText(text, x, y, sizeName, plot) {
    const size = SIZES[sizeName];
    let cx = x;
    for (let i = 0; i < text.length; i++) {
      cx += drawRows(glyph(text[i]), cx, y, size, plot) + size.gap;
    }
    return cx - x - (text.length ? size.gap : 0);
  }

  const api = { GLYPHS, QU_Q, SMALL_U, SIZES, glyph, drawRows, glyphHeight, textWidth, drawText };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.HeapFont = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);

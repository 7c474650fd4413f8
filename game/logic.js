// Word Heap's rules, free of any drawing: boards built from a seed, the free-tile rule, word
// checking against the word list, scoring and tokens. Loaded as a classic script by the page
// (after words.js) and with require() by node's tests.
(function (root) {
  'use strict';

  const wordText =
    typeof module !== 'undefined' && module.exports ? require('./words.js') : root.HeapWords;

  const COLS = 10;
  const ROWS = 7;
  const MAX_WILDCARDS = 4;

  // Scrabble-like letter values; the Qu tile is worth its rarity.
  const VALUES = {
    a: 1, b: 3, c: 3, d: 2, e: 1, f: 4, g: 2, h: 4, i: 1, j: 8, k: 5, l: 1, m: 3,
    n: 1, o: 1, p: 3, qu: 10, r: 1, s: 1, t: 1, u: 1, v: 4, w: 4, x: 8, y: 4, z: 10,
  };
  // Colour of a tile's face and what it multiplies its letter by.
  const MULTIPLIER = { cream: 1, green: 2, gold: 3 };

  // Heaps, one string per layer row; '#' is a tile. A tile of an upper layer always stands on
  // one of the layer below.
  const LAYOUTS = [
    {
      name: 'tower',
      layers: [
        ['..........', '...####...', '.########.', '.########.', '..######..', '...####...', '..........'],
        ['..........', '....##....', '..######..', '...####...', '..........', '..........', '..........'],
        ['..........', '..........', '....##....', '....##....', '..........', '..........', '..........'],
        ['..........', '..........', '....#.....', '..........', '..........', '..........', '..........'],
      ],
    },
    {
      name: 'bridge',
      layers: [
        ['..........', '.###..###.', '.########.', '.########.', '.###..###.', '.###..###.', '..........'],
        ['..........', '..#....#..', '.###..###.', '.###..###.', '..#....#..', '..........', '..........'],
        ['..........', '..........', '..#....#..', '..#....#..', '..........', '..........', '..........'],
      ],
    },
    {
      name: 'cross',
      layers: [
        ['....##....', '...####...', '.########.', '##########', '.########.', '...####...', '....##....'],
        ['..........', '....##....', '...####...', '..######..', '...####...', '....##....', '..........'],
        ['..........', '..........', '....##....', '...####...', '....##....', '..........', '..........'],
        ['..........', '..........', '..........', '....##....', '..........', '..........', '..........'],
      ],
    },
  ];

  // Small, fast, seedable generator (mulberry32); the same seed gives the same game everywhere.
  function makeRandom(seed) {
    let a = seed >>> 0;
    return function next() {
      a = (a + 0x6d2b79f5) >>> 0;
      let t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  function pick(rand, list) {
    return list[Math.floor(rand() * list.length)];
  }

  function shuffle(rand, list) {
    const a = list.slice();
    for (let i = a.length - 1; i > 0; i--) {
      const j = Math.floor(rand() * (i + 1));
      const t = a[i];
      a[i] = a[j];
      a[j] = t;
    }
    return a;
  }

  // Words of n tiles with a vowel (they read better on a board than abbreviations).
  const withVowels = new Map();
  function wordsWithVowels(n) {
    if (!withVowels.has(n)) withVowels.set(n, wordsByTileCount().get(n).filter((e) => /[aeiouy]/.test(e.word)));
    return withVowels.get(n);
  }

  let dictionary = null;
  function words() {
    if (!dictionary) {
      const list = wordText.split(' ');
      const byLength = new Map();
      for (const w of list) {
        if (!byLength.has(w.length)) byLength.set(w.length, []);
        byLength.get(w.length).push(w);
      }
      dictionary = { list, set: new Set(list), byLength };
    }
    return dictionary;
  }

  // The tiles a word needs: its letters, with "qu" on one tile. Null when the word has a q that
  // is not followed by u (there is no plain Q tile).
  function wordTiles(word) {
    const tiles = [];
    for (let i = 0; i < word.length; i++) {
      if (word[i] === 'q') {
        if (word[i + 1] !== 'u') return null;
        tiles.push('qu');
        i++;
      } else {
        tiles.push(word[i]);
      }
    }
    return tiles;
  }

  // Tiles a word needs, grouped by how many tiles they take; built once.
  let byTileCount = null;
  function wordsByTileCount() {
    if (!byTileCount) {
      byTileCount = new Map();
      for (const w of words().list) {
        const t = wordTiles(w);
        if (!t) continue;
        if (!byTileCount.has(t.length)) byTileCount.set(t.length, []);
        byTileCount.get(t.length).push({ word: w, tiles: t });
      }
    }
    return byTileCount;
  }

  // Neighbours one column off the grid must not alias a tile of the next row, hence the margin.
  function key(layer, c, r) {
    return layer * 10000 + (r + 1) * 100 + (c + 1);
  }

  // A tile is free when no tile of the layer above stands on it and its left or right
  // neighbour in the same layer is missing. `present` maps key() to the tiles still on the board.
  function isFreeAt(tile, present) {
    if (present.has(key(tile.layer + 1, tile.c, tile.r))) return false;
    const left = present.has(key(tile.layer, tile.c - 1, tile.r));
    const right = present.has(key(tile.layer, tile.c + 1, tile.r));
    return !left || !right;
  }

  function presentMap(tiles) {
    const m = new Map();
    for (const t of tiles) if (!t.removed) m.set(key(t.layer, t.c, t.r), t);
    return m;
  }

  function freeTiles(game) {
    const present = presentMap(game.tiles);
    return game.tiles.filter((t) => !t.removed && isFreeAt(t, present));
  }

  function positionsOf(layout) {
    const out = [];
    layout.layers.forEach((rows, layer) => {
      rows.forEach((row, r) => {
        for (let c = 0; c < row.length; c++) if (row[c] === '#') out.push({ layer, c, r });
      });
    });
    return out;
  }

  // Builds the board by playing it forwards: each step takes a dictionary word whose tiles fit
  // the tiles free at that moment and writes its letters on them, so the words in that order
  // clear the board.
  function buildLetters(rand, positions) {
    const remaining = positions.map((p) => Object.assign({ letter: null, removed: false }, p));
    const all = remaining.slice();
    let quUsed = false;
    const solution = [];
    let left = remaining.length;
    while (left > 0) {
      const free = freeTiles({ tiles: all });
      // Words of three tiles or more read better; two-tile words only fill what is left.
      let choices = [];
      for (let n = 3; n <= Math.min(7, free.length); n++) if (left - n !== 1) choices.push(n);
      if (choices.length === 0 && free.length >= 2 && left !== 3) choices = [2];
      if (choices.length === 0) break;
      const n = pick(rand, choices);
      const fitting = wordsWithVowels(n);
      // Half of the boards get their Qu tile from the first word.
      const wantQu = solution.length === 0 && rand() < 0.5;
      const quWords = fitting.filter((e) => e.tiles.includes('qu'));
      const candidates = wantQu && quWords.length ? quWords
        : fitting.filter((e) => !quUsed || !e.tiles.includes('qu'));
      const entry = pick(rand, candidates);
      const chosen = shuffle(rand, free).slice(0, n);
      const letters = shuffle(rand, entry.tiles);
      // Spelling order: the word's own letter order.
      const step = [];
      chosen.forEach((t, i) => {
        t.letter = letters[i];
        t.removed = true;
        if (letters[i] === 'qu') quUsed = true;
      });
      for (const l of entry.tiles) {
        const t = chosen.find((x) => x.letter === l && !step.includes(x));
        step.push(t);
      }
      solution.push({ word: entry.word, tiles: step });
      left -= n;
    }
    const complete = left === 0;
    // A tile the forward play could not reach still needs a letter; common ones keep it playable.
    for (const t of all) {
      if (t.letter === null) t.letter = pick(rand, ['e', 'a', 's', 't', 'o', 'r']);
      t.removed = false;
    }
    return { tiles: all, solution, complete };
  }

  function colourFor(rand, letter) {
    const roll = rand();
    if (letter === 'qu') return roll < 0.3 ? 'green' : 'gold';
    if (roll < 0.14) return 'green';
    if (roll < 0.2) return 'gold';
    return 'cream';
  }

  function newGame(seed) {
    const rand = makeRandom(seed);
    const layout = LAYOUTS[Math.floor(rand() * LAYOUTS.length)];
    // Most heaps can be cleared word by word; a few tries find such a lettering nearly always.
    let built = null;
    for (let attempt = 0; attempt < 20 && !(built && built.complete); attempt++) {
      built = buildLetters(rand, positionsOf(layout));
    }
    const sorted = built.tiles.sort((a, b) => a.layer - b.layer || a.r - b.r || a.c - b.c);
    const tiles = sorted.map((t, id) => ({
      id, layer: t.layer, c: t.c, r: t.r, letter: t.letter,
      colour: colourFor(rand, t.letter), removed: false,
    }));
    // The words that clear the board, in order, with the tiles (by id) that spell them.
    const solution = built.solution.map((s) => ({ word: s.word, tiles: s.tiles.map((t) => sorted.indexOf(t)) }));
    return {
      seed, layout: layout.name, tiles, solution,
      wildcards: 1 + Math.floor(rand() * 3),
      selection: [], words: [], score: 0, refusedInRow: 0,
    };
  }

  // A board laid out by hand: `placed` lists { c, r, layer, letter, colour }.
  function fixedGame(name, placed, wildcards) {
    const tiles = placed
      .slice()
      .sort((a, b) => a.layer - b.layer || a.r - b.r || a.c - b.c)
      .map((t, id) => ({ id, layer: t.layer, c: t.c, r: t.r, letter: t.letter, colour: t.colour, removed: false }));
    return { seed: name, layout: name, tiles, solution: [], wildcards, selection: [], words: [], score: 0, refusedInRow: 0 };
  }

  // Does some dictionary word read like `pattern` ('*' for any one letter)?
  function matchWord(pattern) {
    if (pattern.length < 2 || pattern.length > 7) return null;
    if (!pattern.includes('*')) return words().set.has(pattern) ? pattern : null;
    const candidates = words().byLength.get(pattern.length) || [];
    for (const w of candidates) {
      let ok = true;
      for (let i = 0; i < w.length && ok; i++) ok = pattern[i] === '*' || pattern[i] === w[i];
      if (ok) return w;
    }
    return null;
  }

  function tileMultiplier(tile) {
    return MULTIPLIER[tile.colour] || 1;
  }

  // A word's points: the sum of its tiles' values (times their colour's multiplier; a wildcard
  // is worth nothing) times the number of letters.
  function scoreWord(pieces) {
    let sum = 0;
    let letters = 0;
    for (const p of pieces) {
      if (p === '*') {
        letters += 1;
      } else {
        sum += VALUES[p.letter] * tileMultiplier(p);
        letters += p.letter.length;
      }
    }
    return sum * letters;
  }

  function spelled(game) {
    return game.selection.map((s) => (s === '*' ? '*' : game.tiles[s].letter)).join('');
  }

  // Click on a tile: a free tile not yet in the word joins it; a tile in the word takes itself
  // and every later letter back out. Returns true when the word changed.
  function clickTile(game, id) {
    const tile = game.tiles[id];
    if (!tile || tile.removed) return false;
    const at = game.selection.indexOf(id);
    if (at >= 0) {
      game.selection.splice(at);
      return true;
    }
    if (!freeTiles(game).includes(tile)) return false;
    if (spelled(game).length + tile.letter.length > 7) return false;
    game.selection.push(id);
    return true;
  }

  function wildcardsInWord(game) {
    return game.selection.filter((s) => s === '*').length;
  }

  function clickWildcard(game) {
    if (wildcardsInWord(game) >= game.wildcards) return false;
    if (spelled(game).length >= 7) return false;
    game.selection.push('*');
    return true;
  }

  function clearWord(game) {
    const had = game.selection.length > 0;
    game.selection = [];
    return had;
  }

  // Confirms the word being spelt: a dictionary word takes its tiles off the board and scores;
  // anything else is refused and its tiles go back. Returns the record of the attempt, or null
  // when nothing was spelt.
  function submitWord(game) {
    if (game.selection.length === 0) return null;
    const text = spelled(game);
    const match = matchWord(text);
    const record = { word: text, valid: !!match, reads: match || '', score: 0 };
    if (match) {
      const pieces = game.selection.map((s) => (s === '*' ? '*' : game.tiles[s]));
      record.score = scoreWord(pieces);
      for (const s of game.selection) if (s !== '*') game.tiles[s].removed = true;
      const used = wildcardsInWord(game);
      game.wildcards -= used;
      if (text.length >= 6 && game.wildcards < MAX_WILDCARDS) {
        game.wildcards += 1;
        record.wildcardWon = true;
      }
      game.score += record.score;
      game.refusedInRow = 0;
    } else {
      game.refusedInRow += 1;
    }
    game.selection = [];
    game.words.push(record);
    return record;
  }

  function remaining(game) {
    return game.tiles.filter((t) => !t.removed).length;
  }

  // Could any dictionary word still be spelt from the free tiles and the wildcards left?
  function canSpellAny(game) {
    const counts = new Map();
    for (const t of freeTiles(game)) counts.set(t.letter, (counts.get(t.letter) || 0) + 1);
    for (const w of words().list) {
      const need = wordTiles(w);
      if (!need) continue;
      let spare = game.wildcards;
      const used = new Map();
      let ok = true;
      for (const l of need) {
        const u = (used.get(l) || 0) + 1;
        if (u <= (counts.get(l) || 0)) used.set(l, u);
        else if (spare > 0) spare -= 1;
        else {
          ok = false;
          break;
        }
      }
      if (ok) return true;
    }
    return false;
  }

  // The player counts as stuck when no word can be spelt, or after two refused words in a row.
  function isStuck(game) {
    return remaining(game) > 0 && (game.refusedInRow >= 2 || !canSpellAny(game));
  }

  // Tokens for a finished game: one per 25 points, ten for a cleared board, plus the bonus.
  function tokensFor(game, bonus) {
    return Math.floor(game.score / 25) + (remaining(game) === 0 ? 10 : 0) + (bonus || 0);
  }

  const api = {
    COLS, ROWS, MAX_WILDCARDS, VALUES, LAYOUTS, makeRandom, words, wordTiles, isFreeAt,
    presentMap, freeTiles, newGame, fixedGame, matchWord, scoreWord, spelled, clickTile,
    clickWildcard, clearWord, submitWord, remaining, canSpellAny, isStuck, tokensFor,
    wildcardsInWord,
  };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.HeapLogic = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);

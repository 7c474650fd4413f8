// The fixture screenshots of the stand-in: what page to open, what the mouse does before the
// picture is taken, and which screen's contract the picture must keep. The first fixture that
// shows a reference image provides its crop, so the list's order matters.
'use strict';

const FIXTURES = [
  { name: 'title', query: 'seed=7&screen=title', check: 'title' },
  { name: 'ready', query: 'seed=7&screen=ready', check: 'ready' },
  { name: 'ready-hover', query: 'seed=7&screen=ready', hover: 'go', check: 'ready' },
  { name: 'board', query: 'seed=7&screen=board', check: 'board' },
  { name: 'board-spelling', query: 'seed=7&screen=board', clickFirstTile: true, check: 'board' },
  { name: 'board-seed-1', query: 'seed=1&screen=board', check: 'board' },
  { name: 'board-seed-2', query: 'seed=2&screen=board', check: 'board' },
  { name: 'board-seed-3', query: 'seed=3&screen=board', check: 'board' },
  { name: 'stuck', query: 'seed=7&screen=stuck', check: 'stuck' },
  { name: 'welcome', query: 'seed=7&screen=welcome', check: 'welcome' },
  { name: 'superword', query: 'seed=7&screen=superword', check: 'superword' },
  { name: 'cleared', query: 'seed=7&screen=cleared', check: 'cleared' },
  { name: 'bonus', query: 'seed=7&screen=bonus', check: 'bonus' },
  { name: 'gameover', query: 'seed=7&screen=gameover', check: 'gameover' },
  { name: 'end', query: 'seed=7&screen=end', check: 'end' },
  { name: 'end-hover', query: 'seed=7&screen=end', hover: 'again', check: 'end' },
  { name: 'end-pressed', query: 'seed=7&screen=end', hover: 'again', press: true, check: 'end' },
  { name: 'paused', query: 'seed=7&screen=paused', check: 'paused' },
  { name: 'letters', query: 'board=alphabet&screen=board', check: 'board' },
  { name: 'letters-green', query: 'board=alphabet-green&screen=board', check: 'board' },
  { name: 'digits-12345', query: 'seed=7&screen=end&tokens=12345', check: 'end' },
  { name: 'digits-67890', query: 'seed=7&screen=gameover&tokens=67890', check: 'gameover' },
];

// Every reference image the assistant loads, with its size.
const REFERENCE_SIZES = {
  157: [11, 11], 170: [10, 20], 171: [11, 11], 172: [12, 27], 173: [12, 27], 174: [39, 15],
  182: [5, 4], 188: [5, 4], 196: [5, 4], 197: [5, 4], 198: [5, 4], 199: [5, 4], 200: [5, 4],
  202: [5, 4], 210: [5, 4], 183: [11, 11], 184: [9, 9], 185: [9, 9], 186: [9, 9], 187: [9, 9],
  189: [9, 9], 190: [9, 9], 191: [9, 9], 192: [11, 11], 193: [11, 11], 194: [9, 9], 195: [9, 9],
  201: [23, 23], 203: [11, 11], 204: [11, 11], 208: [11, 11], 209: [11, 11], 211: [11, 11],
  212: [13, 13], 213: [60, 4], 214: [11, 11], 215: [19, 24], 996: [7, 25], 997: [6, 25], 998: [7, 23],
};

module.exports = { FIXTURES, REFERENCE_SIZES };

// Checks one picture of the stand-in against what the assistant expects of it: the screen kind
// and origin from a unique landmark, exactly the expected probe positions, click areas that land
// on the element found, the board's letters and click points, the fallback targets and the
// token count. Returns a list of problems (empty when the picture keeps the contract).
'use strict';
const Reader = require('./reader.js');
const Render = require('../render.js');

// What each screen shows, as the 15-character state the assistant should read.
const EXPECTED_STATE = {
  title: '0', ready: '6', welcome: '5 8 9 12', board: '8 9', stuck: '2 8 9', superword: '4 8 9',
  cleared: '3 8 9', bonus: '8 9 11', gameover: '7 8 9', end: '7', paused: '1',
};
// What a click on each game button must do.
const ACTIONS = {
  0: 'play', 1: 'resume', 2: 'giveup', 3: 'continue', 4: 'nice', 5: 'ok', 6: 'go', 7: 'again',
  8: 'confirm', 9: 'clear',
};

// Every landmark image and the screen kind it stands for, from the assistant's layout table.
const { LAYOUT } = Reader;
const END_OF_GAME = LAYOUT.screenKinds.endOfGame;
const LANDMARK_KINDS = Object.fromEntries([
  ...LAYOUT.playAgain.edges.map((id) => [id, END_OF_GAME]),
  ...LAYOUT.landmarks.flatMap(({ references, kind }) => references.map((id) => [id, kind])),
]);

function stateOf(positions) {
  const s = new Array(LAYOUT.positions).fill('.');
  for (const p of positions.split(' ')) s[Number(p)] = 'X';
  return s.join('');
}

// img: a picture of the page from its top-left corner (image pixels are page pixels); name: the
// screen it shows (an EXPECTED_STATE key); snap: window.game.snapshot() of it; view: the app's
// view, for hit tests of the click areas.
function checkPicture(img, refs, name, snap, view) {
  const problems = [];
  const reading = Reader.readScreen(img, refs, { stalled: name === 'stuck' });
  const want = stateOf(EXPECTED_STATE[name]);
  if (reading.kind !== snap.kind) problems.push(`kind ${reading.kind}, expected ${snap.kind}`);
  if (!reading.origin || reading.origin.x !== snap.origin.x || reading.origin.y !== snap.origin.y) {
    problems.push(`origin ${JSON.stringify(reading.origin)}, expected ${JSON.stringify(snap.origin)}`);
  }
  if (reading.landmarkHits !== 1) problems.push(`landmark found ${reading.landmarkHits} times`);
  // The program searches one part of the window at a time, so no other screen's landmark may
  // show anywhere: a part without this screen's landmark would be taken for that other screen.
  for (const [id, kind] of Object.entries(LANDMARK_KINDS)) {
    if (kind === snap.kind || !refs[id]) continue;
    const endOfGame = kind === END_OF_GAME;
    let hits = Reader.findImage(img, refs[id], endOfGame ? LAYOUT.tolerances.buttonEdge : LAYOUT.tolerances.landmark);
    if (endOfGame) hits = hits.filter((p) => Reader.kind2Confirmed(img, p.x, p.y));
    if (hits.length) problems.push(`landmark ${id} of kind ${kind} shows at (${hits[0].x}, ${hits[0].y})`);
  }
  if (reading.state !== want) problems.push(`state ${reading.state}, expected ${want}`);
  // Every point of each click area lands on the element the position stands for.
  for (const [pos, r] of Object.entries(reading.clicks)) {
    const action = ACTIONS[pos];
    // The clear and confirm buttons only act on the board itself, not under a pop-up.
    const onBoard = Number(pos) === Reader.POSITION.confirmButton || Number(pos) === Reader.POSITION.clearButton;
    if (!action || (onBoard && name !== 'board' && name !== 'stuck')) continue;
    for (let y = r[1]; y < r[3]; y++) {
      for (let x = r[0]; x < r[2]; x++) {
        const hit = Render.hitTest(view, x, y);
        if (!hit || hit.what !== action) {
          problems.push(`position ${pos}: click (${x}, ${y}) in [${r}] hits ${hit ? hit.what : 'nothing'}, not ${action}`);
          y = r[3];
          break;
        }
      }
    }
  }
  if (name === 'board' || name === 'stuck') {
    const b = reading.board;
    if (b.text !== snap.boardText) problems.push(`board reads "${b.text}", expected "${snap.boardText}"`);
    const want = [];
    for (const t of snap.free) {
      want.push([t.click.x, t.click.y]);
      if (t.letter === 'qu') want.push([t.click.x, t.click.y]);
    }
    if (JSON.stringify(b.points) !== JSON.stringify(want)) problems.push('tile click points differ from the snapshot');
    // Until the letter templates exist every tile goes through the Qu test: only the Qu tile
    // may answer it.
    for (const a of b.areas) {
      // One glyph a tile: anything else dark in the letter area would be read too.
      if (a.read.length !== 1 && a.read !== 'qu') problems.push(`the letter area at (${a.l}, ${a.t}) reads "${a.read}"`);
      const isQu = a.read === 'qu';
      const hits = LAYOUT.board.quTile.filter((id) => refs[id] &&
        Reader.findImage(img, refs[id], LAYOUT.tolerances.quTile, { l: a.l, t: a.t, r: a.r, b: a.b }).length > 0);
      if (!isQu && hits.length) problems.push(`the Qu test answers on a "${a.read}" tile at (${a.l}, ${a.t})`);
    }
  }
  if (name === 'bonus') {
    const want = Render.bonusTargets().map((t) => t.kind);
    if (reading.fallback.length !== want.length) problems.push(`${reading.fallback.length} fallback points, expected ${want.length}`);
    for (const [x, y] of reading.fallback) {
      const hit = Render.hitTest(view, x, y);
      if (!hit || hit.what !== 'treasure') problems.push(`fallback point (${x}, ${y}) is not on a treasure`);
    }
  }
  if (name === 'gameover' || name === 'end') {
    if (!reading.tokens || reading.tokens.value !== snap.tokens || reading.tokens.text !== String(snap.tokens)) {
      problems.push(`tokens read ${JSON.stringify(reading.tokens)}, expected ${snap.tokens}`);
    }
  }
  return problems;
}

// The reference crops a set of rendered or captured pictures provide: the first occurrence of
// each id, in the order given.
function collectRefs(pictures) {
  const refs = {};
  for (const { img, list } of pictures) {
    for (const r of list) {
      if (typeof r.id !== 'number' || refs[r.id]) continue;
      refs[r.id] = Reader.cropImg(img, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
    }
  }
  return refs;
}

module.exports = { checkPicture, collectRefs, EXPECTED_STATE, stateOf };

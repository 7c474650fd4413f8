'use strict';
// Every screen, drawn in node exactly as the page draws it, read the way the assistant reads it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createApp } = require('../app.js');
const Render = require('../render.js');
const Contract = require('../tools/contract.js');

function picture(opts, tweak) {
  const app = createApp(opts);
  if (tweak) tweak(app);
  const view = app.view();
  const { frame } = Render.render(view);
  return { app, view, img: frame, list: frame.refs };
}

// Reference crops taken the way the capture tool takes them: first sighting wins.
function referenceSet() {
  const pics = Object.keys(Contract.EXPECTED_STATE).map((screen) => picture({ seed: 7, screen }));
  pics.push(picture({ board: 'alphabet', screen: 'board' }), picture({ board: 'alphabet-green', screen: 'board' }));
  pics.push(picture({ seed: 7, screen: 'end' }, (a) => { a.state.hover = true; }));
  pics.push(picture({ seed: 7, screen: 'end' }, (a) => { a.state.hover = true; a.state.pressed = true; }));
  pics.push(picture({ seed: 7, screen: 'ready' }, (a) => { a.state.hover = true; }));
  pics.push(picture({ seed: 7, screen: 'board' }, (a) => { const t = a.snapshot().free[0]; a.click(t.click.x, t.click.y); }));
  return Contract.collectRefs(pics);
}
const refs = referenceSet();

test('every reference image is drawn somewhere at its size', () => {
  const { REFERENCE_SIZES } = require('../tools/fixtures.js');
  for (const [id, [w, h]] of Object.entries(REFERENCE_SIZES)) {
    assert.ok(refs[id], `reference ${id} is never drawn`);
    assert.deepEqual([refs[id].width, refs[id].height], [w, h], `reference ${id}`);
  }
});

test('each screen keeps the contract on many boards', () => {
  const problems = [];
  for (const seed of [1, 2, 3, 7, 4242]) {
    for (const screen of Object.keys(Contract.EXPECTED_STATE)) {
      const p = picture({ seed, screen });
      for (const msg of Contract.checkPicture(p.img, refs, screen, p.app.snapshot(), p.view)) problems.push(`seed ${seed} ${screen}: ${msg}`);
    }
  }
  for (const board of ['alphabet', 'alphabet-green']) {
    const p = picture({ board, screen: 'board' });
    for (const msg of Contract.checkPicture(p.img, refs, 'board', p.app.snapshot(), p.view)) problems.push(`${board}: ${msg}`);
  }
  assert.deepEqual(problems, []);
});

test('the letter fixtures show every tile letter free, and the Qu tile in both colours', () => {
  const letters = (board) => createApp({ board, screen: 'board' }).snapshot().free.filter((t) => t.letter !== '*');
  for (const board of ['alphabet', 'alphabet-green']) {
    const shown = [...new Set(letters(board).map((t) => t.letter))].sort().join(',');
    assert.equal(shown, 'a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,qu,r,s,t,u,v,w,x,y,z');
  }
  assert.equal(letters('alphabet').find((t) => t.letter === 'qu').colour, 'gold');
  assert.equal(letters('alphabet-green').find((t) => t.letter === 'qu').colour, 'green');
});

// Plays a whole game by clicks at the points the assistant would use.
test('a whole game by clicks: title, board, words, bonus, end, and again', () => {
  const app = createApp({ seed: 1 });
  const clickOn = (pos) => {
    const s = app.snapshot();
    const { x, y } = s.origin;
    const rects = require('../tools/reader.js').probeRects(x, y);
    const r = rects[pos];
    assert.ok(app.click(Math.floor((r[0] + r[2]) / 2), Math.floor((r[1] + r[3]) / 2)), `click on position ${pos}`);
  };
  assert.equal(app.snapshot().screen, 'title');
  clickOn(0);
  assert.equal(app.snapshot().screen, 'ready');
  const go = Render.BUTTONS.go;
  app.click(go.x + 10, go.y + 10);
  assert.equal(app.snapshot().screen, 'welcome');
  clickOn(5);
  assert.equal(app.snapshot().screen, 'board');
  const game = app.state.game;
  // An invalid word first: refused, tiles back.
  const before = app.snapshot().boardText;
  const first = app.snapshot().free[0];
  app.click(first.click.x, first.click.y);
  app.click(first.click.x, first.click.y);
  assert.equal(app.snapshot().spelling, '');
  for (const step of game.solution) {
    for (const id of step.tiles) {
      const t = app.snapshot().free.find((f) => f.rect.x === Render.tileFace(game.tiles[id]).x && f.rect.y === Render.tileFace(game.tiles[id]).y);
      assert.ok(t, `${step.word}: tile not free`);
      app.click(t.click.x, t.click.y);
    }
    clickOn(8);
    const s = app.snapshot();
    if (s.screen === 'superword') clickOn(4);
  }
  assert.notEqual(before, '');
  let s = app.snapshot();
  assert.equal(s.screen, 'cleared');
  clickOn(3);
  assert.equal(app.snapshot().screen, 'bonus');
  const t = Render.bonusTargets()[3];
  app.click(t.x + 2, t.y + 2);
  s = app.snapshot();
  assert.equal(s.screen, 'end');
  assert.ok(s.tokens >= 11);
  const b = Render.BUTTONS.again;
  app.click(b.x + 40, b.y + 10);
  assert.equal(app.snapshot().screen, 'welcome');
  const cleared = app.snapshot().totalTokens;
  // The second game: two refusals offer END GAME, which ends it with a game-over screen.
  clickOn(5);
  for (let i = 0; i < 2; i++) {
    const f = app.snapshot().free[0];
    app.click(f.click.x, f.click.y);
    clickOn(8);
  }
  assert.equal(app.snapshot().stuck, true);
  clickOn(2);
  assert.equal(app.snapshot().screen, 'gameover');
  clickOn(7);
  assert.equal(app.snapshot().screen, 'welcome');
  const games = app.games();
  assert.deepEqual(games.map((g) => g.reason), ['cleared', 'gave up']);
  assert.equal(games[0].words.filter((w) => w.valid).length, game.solution.length);
  assert.equal(games[0].tokens, cleared);
  assert.equal(games[1].words.filter((w) => !w.valid).length, 2);
  assert.equal(app.snapshot().totalTokens, games[0].tokens + games[1].tokens);
});

test('the contract check notices a broken picture', () => {
  const p = picture({ seed: 7, screen: 'board' });
  const snap = p.app.snapshot();
  const cases = [
    // A dark speck in the first free tile's letter area, right of its letter.
    (img) => {
      const L = snap.free[0].letterRect;
      img.fill(L.x + L.w - 3, L.y + 10, 1, 1, [20, 20, 20]);
    },
    // The board's landmark one pixel off.
    (img) => {
      const stud = p.list.find((r) => r.id === 157);
      for (let y = stud.y + stud.h - 1; y >= stud.y; y--) {
        for (let x = stud.x + stud.w - 1; x >= stud.x; x--) img.fill(x + 1, y, 1, 1, img.get(x, y));
      }
    },
    // A free tile whose marker is smudged: the program would miss it.
    (img) => img.fill(snap.free[1].rect.x, snap.free[1].rect.y, 5, 4, [90, 90, 90]),
  ];
  for (const [i, breakIt] of cases.entries()) {
    const img = Render.render(p.view).frame;
    breakIt(img);
    assert.notDeepEqual(Contract.checkPicture(img, refs, 'board', snap, p.view), [], `case ${i}`);
  }
});

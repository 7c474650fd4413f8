// Word Heap in the browser: the screens and what clicks do on them, the canvas, the URL
// parameters (?seed=N, ?screen=NAME, ?board=NAME) and window.game, which tests ask for the
// truth about what is shown. The rules live in logic.js, the drawing in render.js; this file
// is the same state machine node's tests drive through createApp().
(function (root) {
  'use strict';
  const isNode = typeof module !== 'undefined' && module.exports;
  const Logic = isNode ? require('./logic.js') : root.HeapLogic;
  const Render = isNode ? require('./render.js') : root.HeapRender;
  const Boards = isNode ? require('./boards.js') : root.HeapBoards;

  const SCREENS = ['title', 'ready', 'welcome', 'board', 'stuck', 'superword', 'cleared', 'bonus', 'gameover', 'end', 'paused'];
  const MARKER_ORDER = [182, 198, 210, 188, 197, 199, 200, 202, 196];
  const READY_DELAY_MS = 2500;

  // Options: seed (int), screen (name), board (a hand-made board's name), tokens (the count an
  // end screen opened directly shows, for the digit fixtures), timers ({ set, clear }).
  function createApp(options) {
    const opts = options || {};
    const timers = opts.timers || { set: () => 0, clear: () => {} };
    const s = {
      seed: Number.isFinite(opts.seed) ? opts.seed >>> 0 : 1,
      gamesStarted: 0, screen: 'title', game: null, totalTokens: 0, endTokens: 0,
      stuckEnd: false, hover: false, pressed: false, finished: [], readyTimer: null, stuck: false,
    };
    let onChange = () => {};

    function newGame() {
      const made = opts.board && Boards[opts.board] ? Boards[opts.board]() : Logic.newGame((s.seed + s.gamesStarted) >>> 0);
      s.gamesStarted += 1;
      return made;
    }

    function refreshStuck() {
      s.stuck = s.screen === 'board' && Logic.isStuck(s.game);
    }

    function go(screen) {
      s.screen = screen;
      s.hover = false;
      s.pressed = false;
      refreshStuck();
      onChange();
    }

    function startGame() {
      s.game = newGame();
      go('welcome');
    }

    function finish(reason, bonus, shown) {
      s.endTokens = Number.isFinite(shown) ? shown : Logic.tokensFor(s.game, bonus);
      s.totalTokens += s.endTokens;
      s.finished.push({
        seed: s.game.seed, layout: s.game.layout, score: s.game.score, tokens: s.endTokens, reason,
        tilesLeft: Logic.remaining(s.game), words: s.game.words.map((w) => Object.assign({}, w)),
      });
    }

    function bonusPrize(index) {
      return 1 + Math.floor(Logic.makeRandom((s.game.seed >>> 0) * 31 + index)() * 5);
    }

    function click(x, y) {
      const hit = Render.hitTest(view(), x, y);
      if (!hit) return false;
      const g = s.game;
      switch (hit.what) {
        case 'play':
          go('ready');
          s.readyTimer = timers.set(() => {
            s.readyTimer = null;
            if (s.screen === 'ready') startGame();
          }, READY_DELAY_MS);
          return true;
        case 'go':
          if (s.readyTimer !== null) timers.clear(s.readyTimer);
          s.readyTimer = null;
          startGame();
          return true;
        case 'ok': case 'nice': case 'resume':
          go('board');
          return true;
        case 'again':
          startGame();
          return true;
        case 'continue':
          go('bonus');
          return true;
        case 'treasure':
          finish('cleared', bonusPrize(hit.index));
          go('end');
          return true;
        case 'pause':
          go('paused');
          return true;
        case 'giveup':
          s.stuckEnd = !Logic.canSpellAny(g);
          finish(s.stuckEnd ? 'stuck' : 'gave up', 0);
          go('gameover');
          return true;
        case 'tile':
          if (Logic.clickTile(g, hit.id)) onChange();
          return true;
        case 'wildcard':
          if (Logic.clickWildcard(g)) onChange();
          return true;
        case 'clear':
          if (Logic.clearWord(g)) onChange();
          return true;
        case 'confirm': {
          const rec = Logic.submitWord(g);
          if (!rec) return true;
          if (rec.valid && Logic.remaining(g) === 0) go('cleared');
          else if (rec.valid && rec.word.length >= 6) go('superword');
          else go('board');
          return true;
        }
        default:
          return false;
      }
    }

    // Pointer over the page, for the buttons that light up under it.
    function pointer(x, y, down) {
      const hit = s.screen === 'end' || s.screen === 'ready' ? Render.hitTest(view(), x, y) : null;
      const hover = !!hit, pressed = hover && !!down;
      if (hover !== s.hover || pressed !== s.pressed) {
        s.hover = hover;
        s.pressed = pressed;
        onChange();
      }
    }

    function view() {
      return {
        screen: s.screen === 'stuck' ? 'board' : s.screen, game: s.game, totalTokens: s.totalTokens,
        endTokens: s.endTokens, stuck: s.stuck, stuckEnd: s.stuckEnd, hover: s.hover, pressed: s.pressed,
      };
    }

    function snapshot() {
      const screen = s.screen === 'stuck' ? 'board' : s.screen;
      const { pieces } = Render.render(view());
      const tiles = pieces.filter((p) => p.tile).map((p) => {
        const face = Render.tileFace(p.tile), L = Render.letterRect(p.tile);
        return {
          letter: p.tile.letter, marker: p.marker, colour: p.tile.colour, layer: p.tile.layer, covered: p.covered,
          rect: { x: face.x, y: face.y, w: face.w, h: face.h },
          letterRect: L, click: { x: L.x + 5, y: L.y + 5 },
        };
      });
      tiles.sort((a, b) => MARKER_ORDER.indexOf(a.marker) - MARKER_ORDER.indexOf(b.marker) || a.rect.y - b.rect.y || a.rect.x - b.rect.x);
      const wild = pieces.filter((p) => p.centre).map((p) => {
        const r = Render.wildRect(p.wildcard);
        return { letter: '*', rect: { x: r.x, y: r.y, w: r.w, h: r.h }, click: p.centre, covered: p.covered };
      });
      const free = tiles.concat(wild);
      const g = s.game;
      return {
        screen, kind: Render.KINDS[screen], origin: Render.originOf(screen),
        seed: g ? g.seed : s.seed, layout: g ? g.layout : null,
        free, boardText: free.filter((t) => !t.covered).map((t) => t.letter).join(''),
        spelling: g ? Logic.spelled(g) : '', wildcards: g ? g.wildcards : 0,
        tilesLeft: g ? Logic.remaining(g) : 0, stuck: s.stuck,
        words: g ? g.words.map((w) => Object.assign({}, w)) : [],
        score: g ? g.score : 0,
        tokens: screen === 'end' || screen === 'gameover' ? s.endTokens : null,
        totalTokens: s.totalTokens,
      };
    }

    // Puts the app straight onto a screen, with a game behind it that makes sense there.
    function open(name) {
      if (name === 'title') return go('title');
      if (name === 'ready') return go('ready');
      s.game = newGame();
      if (name === 'welcome') return go('welcome');
      if (['superword', 'cleared', 'bonus', 'end'].includes(name)) {
        const steps = name === 'superword' ? s.game.solution.slice(0, 1) : s.game.solution;
        for (const step of steps) {
          s.game.selection = step.tiles.slice();
          Logic.submitWord(s.game);
        }
        if (name !== 'superword') for (const t of s.game.tiles) t.removed = true;
      }
      if (name === 'end') {
        finish('cleared', bonusPrize(0), opts.tokens);
        return go('end');
      }
      if (name === 'gameover') {
        s.stuckEnd = false;
        finish('gave up', 0, opts.tokens);
        return go('gameover');
      }
      if (name === 'stuck') {
        s.game.refusedInRow = 2;
        return go('board');
      }
      return go(SCREENS.includes(name) ? name : 'board');
    }

    if (opts.screen) open(opts.screen);
    else if (opts.board) open('board');

    return {
      click, pointer, view, snapshot, open,
      games: () => s.finished.map((x) => Object.assign({}, x)),
      // The word being spelt, without rendering a snapshot (for tests that poll it often).
      spelling: () => (s.game ? Logic.spelled(s.game) : ''),
      references: () => Render.render(view()).frame.refs.slice(),
      origin: () => Render.originOf(s.screen === 'stuck' ? 'board' : s.screen),
      state: s,
      set onChange(fn) { onChange = fn; },
    };
  }

  function startPage() {
    const params = new URLSearchParams(root.location.search);
    const seedText = params.get('seed');
    const seed = seedText !== null && /^\d+$/.test(seedText) ? Number(seedText) : Math.floor(Date.now() / 1000);
    const tokensText = params.get('tokens');
    const app = createApp({
      seed, screen: params.get('screen') || undefined, board: params.get('board') || undefined,
      tokens: tokensText !== null && /^\d{1,5}$/.test(tokensText) ? Number(tokensText) : undefined,
      timers: { set: (fn, ms) => root.setTimeout(fn, ms), clear: (id) => root.clearTimeout(id) },
    });
    const canvas = root.document.getElementById('game');
    // smooth=1 lets the browser smooth the canvas when it scales it, as many games are drawn.
    if (params.get('smooth') === '1') canvas.style.imageRendering = 'auto';
    const ctx = canvas.getContext('2d', { alpha: false });
    ctx.imageSmoothingEnabled = false;
    let drawn = 0;
    let last = null;
    function paint() {
      const { frame } = Render.render(app.view());
      last = frame;
      ctx.putImageData(new ImageData(frame.data, frame.width, frame.height), 0, 0);
      drawn += 1;
    }
    app.onChange = paint;
    paint();
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)];
    };
    canvas.addEventListener('mousedown', (e) => { const [x, y] = at(e); app.pointer(x, y, true); });
    canvas.addEventListener('mousemove', (e) => { const [x, y] = at(e); app.pointer(x, y, (e.buttons & 1) !== 0); });
    canvas.addEventListener('mouseleave', () => app.pointer(-1, -1, false));
    // The last presses and releases as the page saw them, for tests to show when a play goes wrong.
    const buttonLog = [];
    let presses = 0;
    const logButton = (e, what) => {
      if (what === 'down') presses += 1;
      buttonLog.push({ what, button: e.button, at: at(e), ms: Math.round(root.performance.now()), wall: Date.now() });
      if (buttonLog.length > 200) buttonLog.shift();
    };
    canvas.addEventListener('mousedown', (e) => logButton(e, 'down'));
    canvas.addEventListener('mouseup', (e) => {
      const [x, y] = at(e);
      app.pointer(x, y, false);
      logButton(e, 'up');
      if (e.button === 0) app.click(x, y);
    });
    root.game = {
      snapshot: () => app.snapshot(),
      spelling: () => app.spelling(),
      games: () => app.games(),
      references: () => app.references(),
      origin: () => app.origin(),
      paints: () => drawn,
      buttons: () => buttonLog.slice(),
      // Every press the page has received.
      presses: () => presses,
      // The picture last painted, as RGB bytes in base64, to compare with a screenshot.
      pixels: () => {
        const rgb = new Uint8Array(last.width * last.height * 3);
        for (let i = 0, j = 0; i < last.data.length; i += 4, j += 3) {
          rgb[j] = last.data[i];
          rgb[j + 1] = last.data[i + 1];
          rgb[j + 2] = last.data[i + 2];
        }
        let text = '';
        for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
        return root.btoa(text);
      },
    };
  }

  if (isNode) module.exports = { createApp, SCREENS, MARKER_ORDER };
  else startPage();
})(typeof globalThis !== 'undefined' ? globalThis : this);

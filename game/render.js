// Word Heap's drawing: every screen is painted into a plain RGBA framebuffer with whole-pixel
// rectangles only, so the picture is the same in every browser and in node. The page copies
// the buffer onto its canvas with putImageData. Positions are page pixels (the canvas sits at
// the page's top-left corner). Each screen also lists where it drew the elements the assistant
// looks for (`refs`), which the capture tool crops into the reference images.
(function (root) {
  'use strict';

  const isNode = typeof module !== 'undefined' && module.exports;
  const Font = isNode ? require('./font.js') : root.HeapFont;
  const Logic = isNode ? require('./logic.js') : root.HeapLogic;

  const WIDTH = 720;
  const HEIGHT = 540;

  // Game origins (page pixels) of each screen: what the assistant derives from the landmark.
  const ORIGIN = {
    board: { x: 100, y: 440 },
    end: { x: 360, y: 440 },
    title: { x: 200, y: 400 },
    ready: { x: 320, y: 380 },
  };
  const O = ORIGIN.board;

  // Tile grid: faces are 32 x 36, with a 3-pixel side and a 1-pixel outline; each layer up is
  // drawn 2 pixels up and left.
  const TILE = { x0: 118, y0: 122, pitchX: 38, pitchY: 40, w: 32, h: 36, side: 3, lift: 2 };
  const WILD = { x: 534, y0: 106, pitch: 48, w: 36, h: 40 };

  const C = {
    page: [22, 58, 66], bar: [14, 38, 46], barLine: [40, 92, 100],
    frame: [122, 104, 56], frameHi: [160, 140, 84], frameLo: [84, 70, 36], felt: [44, 96, 82],
    feltLine: [52, 108, 92], outline: [70, 52, 36], ink: [28, 28, 40],
    white: [250, 250, 240], label: [70, 40, 20], dim: [150, 190, 190],
    navy: [34, 46, 92], navyHi: [90, 110, 170], navyLo: [20, 26, 56],
    popup: [255, 224, 142], popupEdge: [170, 100, 30],
    cream: [250, 234, 190], creamHi: [255, 250, 226], creamLo: [222, 192, 134],
    orange: [255, 150, 0], yellow: [255, 214, 64], yellowHover: [255, 236, 140], yellowDown: [200, 160, 40],
    yellowShade: [170, 100, 10], dark: [33, 33, 33], digit: [16, 16, 16], plaque: [250, 240, 214],
    grey: [168, 172, 178], greyHi: [214, 218, 224], greyLo: [118, 122, 130], greyActive: [190, 206, 222],
    greyActiveHi: [232, 240, 250], blue: [40, 90, 200], blueLo: [24, 56, 140], sky: [190, 225, 250],
    band: [120, 170, 220], stripBody: [60, 110, 180],
    gold: [240, 196, 40], goldLo: [150, 100, 20], velvet: [96, 24, 36], velvetLo: [70, 16, 28],
    chest: [150, 70, 40], chestLo: [100, 40, 24], chestHi: [200, 120, 60],
    wild: [196, 44, 36], wildLo: [130, 24, 20], wildHi: [236, 96, 70], star: [255, 150, 40], starHi: [255, 220, 90],
    selected: [196, 220, 255], selectedHi: [232, 242, 255], selectedLo: [120, 150, 200],
    good: [120, 230, 120], bad: [255, 120, 110],
  };

  // Faces by colour: face, highlight, side, and the value pips (by value tier) that the
  // assistant takes as markers of a free tile.
  const FACES = {
    cream: { face: [244, 232, 204], hi: [255, 250, 232], side: [200, 170, 120],
      pips: [[214, 160, 96, 182], [198, 120, 72, 198], [170, 84, 56, 196]] },
    green: { face: [188, 228, 168], hi: [222, 246, 206], side: [110, 160, 90],
      pips: [[90, 170, 80, 188], [60, 140, 110, 197], [40, 120, 160, 199], [120, 150, 40, 200], [30, 100, 50, 202]] },
    gold: { face: [255, 248, 178], hi: [255, 255, 222], side: [214, 180, 90], pips: [[230, 170, 40, 210]] },
  };

  function pipFor(tile) {
    const v = Logic.VALUES[tile.letter];
    const pips = FACES[tile.colour].pips;
    if (tile.colour === 'cream') return pips[v === 1 ? 0 : v <= 4 ? 1 : 2];
    if (tile.colour === 'green') return pips[v === 1 ? 0 : v === 2 ? 1 : v === 3 ? 2 : v <= 5 ? 3 : 4];
    return pips[0];
  }

  function overlaps(a, b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }

  function shade(c, f) {
    return [Math.round(c[0] * f), Math.round(c[1] * f), Math.round(c[2] * f)];
  }

  class Frame {
    constructor(w, h) {
      this.width = w;
      this.height = h;
      this.data = new Uint8ClampedArray(w * h * 4);
      this.refs = [];
      this.covers = [];
    }
    // Something drawn over what was there: references under it are no longer to be seen.
    cover(x, y, w, h) {
      const r = { x, y, w, h };
      this.covers.push(r);
      this.refs = this.refs.filter((q) => !overlaps(q, r));
    }
    covered(r) {
      return this.covers.some((c) => overlaps(c, r));
    }
    fill(x, y, w, h, c) {
      const x0 = Math.max(0, x), y0 = Math.max(0, y);
      const x1 = Math.min(this.width, x + w), y1 = Math.min(this.height, y + h);
      for (let yy = y0; yy < y1; yy++) {
        let i = (yy * this.width + x0) * 4;
        for (let xx = x0; xx < x1; xx++, i += 4) {
          this.data[i] = c[0];
          this.data[i + 1] = c[1];
          this.data[i + 2] = c[2];
          this.data[i + 3] = 255;
        }
      }
    }
    px(x, y, c) {
      this.fill(x, y, 1, 1, c);
    }
    get(x, y) {
      const i = (y * this.width + x) * 4;
      return [this.data[i], this.data[i + 1], this.data[i + 2]];
    }
    // Darkens a rectangle (the paused screen's dimming), pixel by pixel.
    dim(x, y, w, h, f, tint) {
      for (let yy = y; yy < y + h; yy++) {
        for (let xx = x; xx < x + w; xx++) {
          const i = (yy * this.width + xx) * 4;
          for (let k = 0; k < 3; k++) this.data[i + k] = Math.round(this.data[i + k] * f) + tint[k];
        }
      }
    }
    text(s, x, y, size, c) {
      return Font.drawText(s, x, y, size, (px, py, w, h) => this.fill(px, py, w, h, c));
    }
    textCentred(s, cx, y, size, c) {
      this.text(s, cx - Math.floor(Font.textWidth(s, size) / 2), y, size, c);
    }
    ref(id, x, y, w, h) {
      this.refs.push({ id, x, y, w, h });
    }
    box(x, y, w, h, fillC, edge) {
      this.fill(x, y, w, h, edge);
      this.fill(x + 1, y + 1, w - 2, h - 2, fillC);
    }
  }

  // Cheap deterministic noise for the wooden frame's grain.
  function grain(x, y) {
    let h = (x * 374761393 + y * 668265263) >>> 0;
    h = Math.imul(h ^ (h >>> 13), 1274126177) >>> 0;
    return ((h >>> 24) & 7) - 3;
  }

  function tileFace(t) {
    return {
      x: TILE.x0 + t.c * TILE.pitchX - TILE.lift * t.layer,
      y: TILE.y0 + t.r * TILE.pitchY - TILE.lift * t.layer,
      w: TILE.w,
      h: TILE.h,
    };
  }

  // Letter area of a tile, as the assistant computes it from the marker: 28 x 29 pixels from
  // one right of and two below the marker's centre (the marker is the face's top-left 5 x 4).
  function letterRect(t) {
    const f = tileFace(t);
    return { x: f.x + 3, y: f.y + 4, w: 28, h: 29 };
  }

  function wildRect(i) {
    return { x: WILD.x, y: WILD.y0 + i * WILD.pitch, w: WILD.w, h: WILD.h };
  }

  // ---- pieces --------------------------------------------------------------------------

  function drawBackground(f) {
    f.fill(0, 0, WIDTH, HEIGHT, C.page);
    for (let y = 0; y < HEIGHT; y += 6) for (let x = (y / 6) % 2 ? 3 : 0; x < WIDTH; x += 6) f.px(x, y, [26, 64, 72]);
  }

  function drawTopBar(f, view) {
    f.fill(0, 0, WIDTH, 46, C.bar);
    f.fill(0, 46, WIDTH, 2, C.barLine);
    f.text('WORD HEAP', 14, 9, 'title', [255, 214, 64]);
    if (view.game) {
      f.text('SCORE', 250, 10, 'small', C.dim);
      f.text(String(view.game.score), 250, 21, 'big', C.white);
      f.text('TOKENS', 360, 10, 'small', C.dim);
      f.text(String(view.totalTokens || 0), 360, 21, 'big', C.white);
      f.text('WORDS', 470, 10, 'small', C.dim);
      f.text(String(view.game.words.filter((w) => w.valid).length), 470, 21, 'big', C.white);
    }
  }

  function drawPauseButton(f) {
    f.box(580, 13, 26, 24, [70, 120, 130], [20, 50, 60]);
    f.fill(588, 19, 4, 12, C.white);
    f.fill(595, 19, 4, 12, C.white);
  }
  const PAUSE_BUTTON = { x: 580, y: 13, w: 26, h: 24 };

  // The give-up button of a stuck player: blue, with a pale glossy strip along its top.
  const STRIP_BUTTON = { x: O.x + 518, y: O.y - 427, w: 73, h: 24 };
  function drawStripButton(f) {
    const b = STRIP_BUTTON;
    f.box(b.x, b.y, b.w, b.h, C.stripBody, C.blueLo);
    const sx = b.x + 6, sy = b.y + 2;
    f.fill(sx, sy, 60, 2, C.sky);
    f.fill(sx, sy + 2, 60, 1, C.band);
    f.fill(sx, sy + 3, 60, 1, C.sky);
    f.ref(213, sx, sy, 60, 4);
    f.textCentred('END GAME', b.x + 37, b.y + 10, 'small', C.white);
  }

  const FRAME = { x: 80, y: 90, w: 440, h: 355, t: 16 };
  function drawFrame(f) {
    const { x, y, w, h, t } = FRAME;
    for (let yy = y; yy < y + h; yy++) {
      for (let xx = x; xx < x + w; xx++) {
        if (xx >= x + t && xx < x + w - t && yy >= y + t && yy < y + h - t) continue;
        const g = grain(xx >> 1, yy);
        f.px(xx, yy, [C.frame[0] + g * 3, C.frame[1] + g * 3, C.frame[2] + g * 2]);
      }
    }
    f.fill(x, y, w, 1, C.frameHi);
    f.fill(x, y, 1, h, C.frameHi);
    f.fill(x, y + h - 1, w, 1, C.frameLo);
    f.fill(x + w - 1, y, 1, h, C.frameLo);
    f.fill(x + t - 1, y + t - 1, w - 2 * t + 2, 1, C.frameLo);
    f.fill(x + t - 1, y + t - 1, 1, h - 2 * t + 2, C.frameLo);
    // The brass stud at the lower left corner: the board's landmark.
    const sx = O.x - 15, sy = O.y - 10;
    f.fill(sx + 1, sy, 5, 7, [214, 176, 80]);
    f.fill(sx, sy + 1, 7, 5, [214, 176, 80]);
    f.fill(sx + 2, sy + 1, 2, 2, [250, 230, 150]);
    f.fill(sx + 4, sy + 4, 2, 2, [140, 100, 30]);
    f.fill(sx + 3, sy + 3, 1, 1, [90, 60, 20]);
    f.ref(157, O.x - 15, O.y - 10, 11, 11);
  }

  function drawFelt(f, colour) {
    const { x, y, w, h, t } = FRAME;
    f.fill(x + t, y + t, w - 2 * t, h - 2 * t, colour || C.felt);
  }

  function drawTile(f, t, state, pieces) {
    const face = tileFace(t);
    const style = FACES[t.colour];
    let faceC = style.face, hi = style.hi, side = style.side;
    if (state === 'blocked') {
      faceC = shade(faceC, 0.74);
      hi = shade(hi, 0.74);
      side = shade(side, 0.74);
    } else if (state === 'selected') {
      faceC = C.selected;
      hi = C.selectedHi;
      side = C.selectedLo;
    }
    f.fill(face.x - 1, face.y - 1, face.w + TILE.side + 2, face.h + TILE.side + 2, C.outline);
    f.fill(face.x, face.y, face.w + TILE.side, face.h + TILE.side, side);
    f.fill(face.x, face.y, face.w, face.h, faceC);
    f.fill(face.x, face.y, face.w, 1, hi);
    f.fill(face.x, face.y, 1, face.h, hi);
    if (state === 'free') {
      const pip = pipFor(t);
      const p = [pip[0], pip[1], pip[2]];
      f.fill(face.x + 1, face.y + 1, 2, 1, p);
      f.px(face.x + 1, face.y + 2, p);
      f.ref(pip[3], face.x, face.y, 5, 4);
      if (pieces) pieces.push({ tile: t, marker: pip[3] });
    }
    drawTileLetter(f, t);
  }

  function drawTileLetter(f, t) {
    const L = letterRect(t);
    const plot = (x, y, w, h) => f.fill(x, y, w, h, C.ink);
    if (t.letter === 'qu') {
      Font.drawRows(Font.QU_Q, L.x + 1, L.y + 2, Font.SIZES.tile, plot);
      Font.drawRows(Font.SMALL_U, L.x + 17, L.y + 13, Font.SIZES.big, plot);
      // The Q's tail and the small u, on a pale yellow or a green face.
      const green = t.colour === 'green';
      f.ref(green ? 204 : 203, L.x + 6, L.y + 16, 11, 11);
      f.ref(green ? 209 : 208, L.x + 16, L.y + 12, 11, 11);
      return;
    }
    const rows = Font.glyph(t.letter);
    const gw = rows[0].length * Font.SIZES.tile.sx;
    Font.drawRows(rows, L.x + Math.floor((L.w - gw) / 2), L.y + 4, Font.SIZES.tile, plot);
  }

  function drawBoardTiles(f, game, pieces) {
    const present = Logic.presentMap(game.tiles);
    const order = game.tiles.filter((t) => !t.removed).sort((a, b) => a.layer - b.layer || a.r - b.r || a.c - b.c);
    // The heap's shadow on the felt, under everything.
    for (const t of order) {
      if (t.layer !== 0) continue;
      const face = tileFace(t);
      f.fill(face.x + 3, face.y + 3, face.w + TILE.side + 1, face.h + TILE.side + 1, [30, 70, 60]);
    }
    for (const t of order) {
      let state = Logic.isFreeAt(t, present) ? 'free' : 'blocked';
      if (game.selection.includes(t.id)) state = 'selected';
      drawTile(f, t, state, pieces);
    }
  }

  function drawWildcards(f, game, pieces) {
    f.box(WILD.x - 8, WILD.y0 - 24, WILD.w + 18, 4 * WILD.pitch + 26, [30, 72, 80], [12, 36, 42]);
    f.textCentred('WILD', WILD.x + 19, WILD.y0 - 17, 'small', C.dim);
    const used = Logic.wildcardsInWord(game);
    for (let i = 0; i < game.wildcards; i++) {
      const r = wildRect(i);
      const selected = i >= game.wildcards - used;
      f.fill(r.x - 1, r.y - 1, r.w + 5, r.h + 5, C.outline);
      f.fill(r.x, r.y, r.w + 3, r.h + 3, selected ? C.selectedLo : C.wildLo);
      f.fill(r.x, r.y, r.w, r.h, selected ? C.selected : C.wild);
      f.fill(r.x, r.y, r.w, 1, selected ? C.selectedHi : C.wildHi);
      f.fill(r.x, r.y, 1, r.h, selected ? C.selectedHi : C.wildHi);
      const ex = r.x + 12, ey = r.y + 14;
      if (!selected) {
        // An eight-pointed star: the wildcard's emblem.
        f.fill(ex + 5, ey, 1, 11, C.star);
        f.fill(ex, ey + 5, 11, 1, C.star);
        f.fill(ex + 3, ey + 3, 5, 5, C.star);
        for (let k = 1; k < 5; k++) {
          f.px(ex + k, ey + k, C.star);
          f.px(ex + 10 - k, ey + k, C.star);
          f.px(ex + k, ey + 10 - k, C.star);
        }
        f.fill(ex + 4, ey + 4, 3, 3, C.starHi);
        f.px(ex + 5, ey + 5, C.white);
        f.ref(183, ex, ey, 11, 11);
        if (pieces) pieces.push({ wildcard: i, centre: { x: ex + 5, y: ey + 5 } });
      }
      f.textCentred('ANY', r.x + 18, r.y + 30, 'small', selected ? C.selectedLo : [255, 200, 180]);
    }
  }

  // Grey buttons under the board: clear (left) and confirm (right); brighter while a word is
  // being spelt.
  const CLEAR_BUTTON = { x: O.x + 12, y: O.y + 12, w: 42, h: 39 };
  const CONFIRM_BUTTON = { x: O.x + 355, y: O.y + 8, w: 54, h: 42 };
  function drawGreyButton(f, b, active, refId) {
    const face = active ? C.greyActive : C.grey;
    f.fill(b.x + 1, b.y, b.w - 2, b.h, C.greyLo);
    f.fill(b.x, b.y + 1, b.w, b.h - 2, C.greyLo);
    f.fill(b.x + 1, b.y + 1, b.w - 2, b.h - 2, face);
    f.fill(b.x + 2, b.y + 1, b.w - 4, 2, active ? C.greyActiveHi : C.greyHi);
    f.fill(b.x + 1, b.y + 2, 2, b.h - 4, active ? C.greyActiveHi : C.greyHi);
    f.fill(b.x + 2, b.y + b.h - 4, b.w - 4, 3, shade(face, 0.82));
    f.ref(refId, b.x, b.y, 9, 9);
  }

  function drawControls(f, game) {
    const active = game.selection.length > 0;
    drawGreyButton(f, CLEAR_BUTTON, active, active ? 185 : 184);
    // A cross on the clear button.
    const cx = CLEAR_BUTTON.x + 15, cy = CLEAR_BUTTON.y + 13;
    for (let k = 0; k < 12; k++) {
      f.fill(cx + k, cy + k, 2, 2, [150, 40, 40]);
      f.fill(cx + 11 - k, cy + k, 2, 2, [150, 40, 40]);
    }
    drawGreyButton(f, CONFIRM_BUTTON, active, active ? 187 : 186);
    // A tick on the confirm button.
    const tx = CONFIRM_BUTTON.x + 16, ty = CONFIRM_BUTTON.y + 20;
    for (let k = 0; k < 6; k++) f.fill(tx + k, ty + k, 3, 3, [30, 120, 50]);
    for (let k = 0; k < 14; k++) f.fill(tx + 5 + k, ty + 5 - k, 3, 3, [30, 120, 50]);
    // The word being spelt, on a tray between the buttons.
    const tray = { x: O.x + 62, y: O.y + 12, w: 286, h: 39 };
    f.box(tray.x, tray.y, tray.w, tray.h, [30, 72, 80], [12, 36, 42]);
    const text = Logic.spelled(game).toUpperCase();
    if (text) {
      let x = tray.x + 8;
      for (const piece of game.selection) {
        const s = piece === '*' ? '*' : game.tiles[piece].letter.toUpperCase();
        const w = Math.max(22, Font.textWidth(s, 'big') + 10);
        f.box(x, tray.y + 7, w, 25, piece === '*' ? C.wildHi : [244, 232, 204], C.outline);
        f.text(s, x + 5 + Math.floor((w - 10 - Font.textWidth(s, 'big')) / 2), tray.y + 13, 'big', C.ink);
        x += w + 4;
      }
    } else {
      const last = game.words[game.words.length - 1];
      if (last) {
        const msg = last.valid ? last.word.toUpperCase() + ' +' + last.score : last.word.toUpperCase() + ' - NOT A WORD';
        f.text(msg, tray.x + 10, tray.y + 13, 'big', last.valid ? C.good : C.bad);
      } else {
        f.text('CLICK FREE TILES', tray.x + 10, tray.y + 16, 'small', C.dim);
      }
    }
  }

  function drawWordList(f, game) {
    const x = 522, y = 316;
    f.box(x, y, 190, 130, [30, 72, 80], [12, 36, 42]);
    f.text('WORDS PLAYED', x + 8, y + 7, 'small', C.dim);
    const recent = game.words.slice(-9);
    recent.forEach((w, i) => {
      f.text(w.word.toUpperCase(), x + 8, y + 20 + i * 12, 'small', w.valid ? C.white : C.bad);
      const s = w.valid ? '+' + w.score : 'X';
      f.text(s, x + 182 - Font.textWidth(s, 'small'), y + 20 + i * 12, 'small', w.valid ? C.good : C.bad);
    });
  }

  function drawCreamButton(f, b, edge, label, refId, refW, refH, backdrop) {
    f.fill(b.x, b.y, b.w, b.h, backdrop);
    f.fill(b.x + 1, b.y, b.w - 2, b.h, edge);
    f.fill(b.x, b.y + 1, b.w, b.h - 2, edge);
    f.fill(b.x + 2, b.y + 2, b.w - 4, b.h - 4, C.cream);
    f.fill(b.x + 2, b.y + 2, b.w - 4, 2, C.creamHi);
    f.fill(b.x + 2, b.y + 2, 2, b.h - 4, C.creamHi);
    f.fill(b.x + 2, b.y + b.h - 5, b.w - 4, 3, C.creamLo);
    f.fill(b.x + 4, b.y + 4, 3, 3, edge);
    f.textCentred(label, b.x + Math.floor(b.w / 2), b.y + Math.floor((b.h - 14) / 2), 'big', C.label);
    f.ref(refId, b.x, b.y, refW, refH);
  }

  function drawPanel(f, p) {
    f.fill(p.x, p.y, p.w, p.h, C.navyLo);
    f.fill(p.x + 2, p.y + 2, p.w - 4, p.h - 4, C.navyHi);
    f.fill(p.x + 4, p.y + 4, p.w - 8, p.h - 8, C.navy);
  }

  function drawPlaque(f, x, y, value) {
    // The token count: black digits on a light plaque; its digits start two pixels into the
    // area the assistant reads and stand one pixel below its top.
    f.box(x - 3, y - 3, 66, 21, C.plaque, [120, 90, 40]);
    f.text(String(value), x + 2, y + 1, 'digits', C.digit);
    f.ref('tokens', x, y, 61, 15);
  }

  // ---- screens -------------------------------------------------------------------------

  function drawBoardScreen(f, view, pieces) {
    drawBackground(f);
    drawTopBar(f, view);
    drawPauseButton(f);
    drawFrame(f);
    const game = view.game;
    if (view.screen === 'bonus') {
      drawBonus(f, view);
    } else {
      drawFelt(f);
      drawBoardTiles(f, game, pieces);
      drawWildcards(f, game, pieces);
      if (view.stuck) drawStripButton(f);
    }
    drawControls(f, game);
    drawWordList(f, game);
  }

  function drawBonus(f, view) {
    drawFelt(f, C.velvet);
    const { x, y, w, h, t } = FRAME;
    for (let yy = y + t; yy < y + h - t; yy += 4) f.fill(x + t, yy, w - 2 * t, 1, C.velvetLo);
    // The treasure chest badge.
    const cx = O.x + 82, cy = O.y - 292;
    f.fill(cx, cy, 15, 15, C.chestLo);
    f.fill(cx + 1, cy + 1, 13, 6, C.chestHi);
    f.fill(cx + 1, cy + 8, 13, 6, C.chest);
    f.fill(cx + 6, cy + 5, 3, 5, C.gold);
    f.px(cx + 7, cy + 7, C.chestLo);
    f.fill(cx + 3, cy + 2, 2, 2, [240, 170, 100]);
    f.ref(191, cx + 3, cy + 3, 9, 9);
    f.text('BONUS! PICK A TREASURE', O.x + 104, O.y - 290, 'big', [255, 214, 64]);
    for (const target of bonusTargets()) drawTarget(f, target);
  }

  // Gold targets of the bonus screen, page positions and kinds: 192 and 193 are 11 x 11 with a
  // falling and a rising stripe, 194 and 195 the same in 9 x 9.
  function bonusTargets() {
    const list = [];
    const kinds = [192, 193, 194, 195, 193, 192, 195, 194, 192, 195];
    for (let i = 0; i < 10; i++) {
      const col = i % 5, row = Math.floor(i / 5);
      list.push({ index: i, kind: kinds[i], x: O.x + 60 + col * 66 + (row ? 30 : 0), y: O.y - 240 + row * 80 });
    }
    return list;
  }

  function targetSize(kind) {
    return kind === 192 || kind === 193 ? 11 : 9;
  }

  function drawTarget(f, t) {
    const s = targetSize(t.kind);
    // A ring around the coin, then the coin with its diagonal stripe.
    f.box(t.x - 6, t.y - 6, s + 12, s + 12, [120, 30, 44], [60, 10, 20]);
    f.fill(t.x, t.y, s, s, C.goldLo);
    f.fill(t.x + 1, t.y + 1, s - 2, s - 2, C.gold);
    for (let k = 1; k < s - 1; k++) {
      const xx = t.kind === 192 || t.kind === 194 ? t.x + k : t.x + s - 1 - k;
      f.px(xx, t.y + k, [255, 250, 200]);
      if (k + 1 < s - 1) f.px(xx + (t.kind === 192 || t.kind === 194 ? 1 : -1), t.y + k, [255, 232, 140]);
    }
    f.ref(t.kind, t.x, t.y, s, s);
  }

  function overlayWelcome(f) {
    const p = { x: O.x + 4, y: O.y - 232, w: 260, h: 174 };
    f.cover(p.x, p.y, p.w, p.h);
    f.fill(p.x, p.y, p.w, p.h, C.popupEdge);
    f.fill(p.x + 2, p.y + 2, p.w - 4, p.h - 4, C.popup);
    f.text('NEW BOARD!', p.x + 60, p.y + 12, 'big', [150, 70, 10]);
    f.text('CLICK FREE TILES TO', p.x + 60, p.y + 38, 'small', [110, 60, 20]);
    f.text('SPELL A WORD, THEN', p.x + 60, p.y + 50, 'small', [110, 60, 20]);
    f.text('PRESS THE TICK.', p.x + 60, p.y + 62, 'small', [110, 60, 20]);
    f.text('A TILE IS FREE WHEN', p.x + 60, p.y + 80, 'small', [110, 60, 20]);
    f.text('NOTHING LIES ON IT.', p.x + 60, p.y + 92, 'small', [110, 60, 20]);
    f.ref(201, O.x + 9, O.y - 101, 23, 23);
    drawCreamButton(f, POPUP_OK, [60, 40, 20], 'OK', 189, 9, 9, C.popup);
  }
  const POPUP_OK = { x: O.x + 169, y: O.y - 116, w: 74, h: 33 };

  function overlaySuperWord(f, view) {
    drawPanel(f, { x: O.x + 80, y: O.y - 250, w: 260, h: 180 });
    f.cover(O.x + 80, O.y - 250, 260, 180);
    f.textCentred('SUPER WORD!', O.x + 210, O.y - 230, 'big', [255, 214, 64]);
    const last = view.game.words[view.game.words.length - 1];
    if (last) {
      f.textCentred(last.word.toUpperCase(), O.x + 210, O.y - 200, 'big', C.white);
      f.textCentred('+' + last.score + ' POINTS', O.x + 210, O.y - 176, 'small', C.good);
      if (last.wildcardWon) f.textCentred('+1 WILDCARD', O.x + 210, O.y - 162, 'small', C.good);
    }
    drawCreamButton(f, SUPER_NICE, [40, 80, 160], 'NICE!', 211, 11, 11, C.navy);
  }
  const SUPER_NICE = { x: O.x + 134, y: O.y - 117, w: 144, h: 35 };

  function overlayCleared(f, view) {
    drawPanel(f, { x: O.x + 70, y: O.y - 250, w: 300, h: 216 });
    f.cover(O.x + 70, O.y - 250, 300, 216);
    f.textCentred('BOARD CLEARED!', O.x + 220, O.y - 228, 'big', [255, 214, 64]);
    f.textCentred('SCORE ' + view.game.score, O.x + 220, O.y - 196, 'big', C.white);
    f.textCentred('+10 TOKENS', O.x + 220, O.y - 170, 'small', C.good);
    f.textCentred('A BONUS ROUND AWAITS', O.x + 220, O.y - 150, 'small', C.dim);
    drawCreamButton(f, CLEARED_CONTINUE, [40, 130, 60], 'CONTINUE', 212, 13, 13, C.navy);
  }
  // Drawn a little inside the area that counts as this button, which reaches 6 pixels further.
  const CLEARED_CONTINUE = { x: O.x + 150, y: O.y - 80, w: 141, h: 31 };

  function overlayGameOver(f, view) {
    drawPanel(f, { x: O.x + 70, y: O.y - 290, w: 300, h: 172 });
    f.cover(O.x + 70, O.y - 290, 300, 172);
    f.textCentred(view.stuckEnd ? 'NO MORE WORDS' : 'GAME OVER', O.x + 220, O.y - 272, 'big', [255, 214, 64]);
    f.text('TOKENS', O.x + 192 - Font.textWidth('TOKENS', 'big'), O.y - 219, 'big', C.white);
    drawPlaque(f, O.x + 202, O.y - 222, view.endTokens);
    drawCreamButton(f, GAMEOVER_AGAIN, [150, 80, 20], 'PLAY AGAIN', 190, 9, 9, C.navy);
  }
  const GAMEOVER_AGAIN = { x: O.x + 143, y: O.y - 174, w: 143, h: 34 };

  function drawPausedScreen(f, view) {
    drawBoardScreen(f, Object.assign({}, view, { screen: 'board' }), null);
    f.dim(0, 0, WIDTH, HEIGHT, 0.4, [0, 4, 10]);
    const p = { x: O.x + 104, y: O.y - 206, w: 116, h: 104 };
    drawPanel(f, p);
    f.textCentred('PAUSED', O.x + 162, O.y - 190, 'big', C.white);
    drawCreamButton(f, PAUSED_RESUME, [0, 0, 0], 'GO ON', 215, 19, 24, C.navy);
    // The dimmed stud is the paused screen's landmark.
    f.refs = f.refs.filter((r) => r.id === 215);
    f.ref(214, O.x - 15, O.y - 10, 11, 11);
  }
  const PAUSED_RESUME = { x: O.x + 124, y: O.y - 156, w: 77, h: 35 };

  function drawEndScreen(f, view) {
    const E = ORIGIN.end;
    drawBackground(f);
    drawTopBar(f, view);
    drawPanel(f, { x: E.x - 110, y: 110, w: 460, h: 380 });
    f.textCentred('WELL PLAYED!', E.x + 120, 134, 'title', [255, 214, 64]);
    f.text('SCORE', E.x - 70, E.y - 270, 'big', C.white);
    f.text(String(view.game ? view.game.score : 0), E.x + 202, E.y - 270, 'big', C.white);
    f.text('WORDS', E.x - 70, E.y - 246, 'big', C.white);
    f.text(String(view.game ? view.game.words.filter((w) => w.valid).length : 0), E.x + 202, E.y - 246, 'big', C.white);
    f.text('TOKENS WON', E.x - 70, E.y - 219, 'big', [255, 214, 64]);
    drawPlaque(f, E.x + 202, E.y - 222, view.endTokens);
    const played = view.game ? view.game.words.filter((w) => w.valid) : [];
    if (played.length) {
      const best = played.reduce((a, b) => (b.score > a.score ? b : a));
      f.text('BEST WORD', E.x - 70, E.y - 180, 'big', C.white);
      f.text(best.word.toUpperCase() + ' +' + best.score, E.x + 202, E.y - 180, 'big', C.good);
    }
    f.textCentred('PLAY ON TO WIN MORE TOKENS', E.x + 120, E.y - 120, 'small', C.dim);
    // The play-again button: yellow, framed in orange, dark label.
    const look = view.pressed ? 'down' : view.hover ? 'hover' : 'normal';
    const bx = E.x - 3, by = E.y - 14, bw = 166, bh = 29;
    f.fill(bx, by, bw, bh, C.orange);
    const inner = look === 'down' ? C.yellowDown : look === 'hover' ? C.yellowHover : C.yellow;
    f.fill(bx + 2, by + 2, bw - 4, bh - 4, inner);
    if (look === 'down') {
      f.fill(bx + 2, by + 2, bw - 4, 1, C.yellowShade);
      f.fill(bx + 2, by + bh - 3, bw - 4, 1, C.yellowShade);
    }
    f.text('PLAY AGAIN', E.x + 40, E.y - 7, 'big', C.dark);
    if (look === 'down') f.ref(998, E.x - 3, E.y - 11, 7, 23);
    else if (look === 'hover') f.ref(997, E.x - 3, E.y - 12, 6, 25);
    else f.ref(996, E.x - 3, E.y - 12, 7, 25);
  }
  const END_AGAIN = { x: ORIGIN.end.x - 3, y: ORIGIN.end.y - 14, w: 166, h: 29 };

  function drawTitleScreen(f, view) {
    const T = ORIGIN.title;
    drawBackground(f);
    // The name on tiles, as on a heap.
    const name = 'WORDHEAP';
    for (let i = 0; i < name.length; i++) {
      const x = 150 + i * 54, y = 110 + (i % 2) * 12;
      f.fill(x - 1, y - 1, 48, 54, C.outline);
      f.fill(x, y, 46, 52, [200, 170, 120]);
      f.fill(x, y, 42, 48, FACES.cream.face);
      f.fill(x, y, 42, 1, FACES.cream.hi);
      f.fill(x, y, 1, 48, FACES.cream.hi);
      const rows = Font.glyph(name[i]);
      Font.drawRows(rows, x + Math.floor((42 - rows[0].length * 4) / 2), y + 10, Font.SIZES.title, (a, b, w, h) => f.fill(a, b, w, h, C.ink));
    }
    f.textCentred('THE LETTER TILE GAME', 360, 200, 'big', C.white);
    drawPanel(f, { x: T.x - 25, y: T.y - 110, w: 410, h: 140 });
    f.textCentred('READY TO PLAY?', T.x + 205, T.y - 90, 'big', C.white);
    // A row of gems along the panel's foot; the blue one is this screen's landmark.
    const gems = [[C.blue, [120, 170, 255], [20, 40, 110]], [[200, 40, 40], [255, 140, 130], [110, 20, 20]],
      [[40, 170, 70], [140, 240, 160], [20, 90, 40]], [[230, 180, 30], [255, 240, 150], [140, 90, 10]]];
    for (let i = 0; i < 7; i++) {
      const [body, light, dark] = gems[i === 0 ? 0 : 1 + ((i - 1) % 3)];
      const gx = T.x - 5 + i * 60, gy = T.y - 10;
      f.fill(gx, gy, 10, 20, i === 0 ? C.blueLo : shade(body, 0.6));
      f.fill(gx + 1, gy + 1, 8, 18, body);
      f.fill(gx + 2, gy + 2, 3, 8, light);
      f.fill(gx + 5, gy + 11, 3, 7, dark);
    }
    f.ref(170, T.x - 5, T.y - 10, 10, 20);
    // PLAY: a cream-framed blue button.
    const b = TITLE_PLAY;
    f.fill(b.x + 1, b.y, b.w - 2, b.h, C.cream);
    f.fill(b.x, b.y + 1, b.w, b.h - 2, C.cream);
    f.fill(b.x + 3, b.y + 3, b.w - 6, b.h - 6, C.blue);
    f.fill(b.x + 3, b.y + 3, b.w - 6, 2, [90, 140, 240]);
    f.ref(171, b.x, b.y, 11, 11);
    const tx = b.x + Math.floor((b.w - 39) / 2), ty = b.y + 10;
    f.text('PLAY', tx, ty, 'tight', C.white);
    f.ref(174, tx, ty, 39, 15);
    f.textCentred('WORDS OF 2 TO 7 LETTERS - THE QU TILE COUNTS AS TWO', 360, 470, 'small', C.dim);
  }
  const TITLE_PLAY = { x: ORIGIN.title.x + 168, y: ORIGIN.title.y - 56, w: 75, h: 35 };

  function drawReadyScreen(f, view) {
    const R = ORIGIN.ready;
    drawBackground(f);
    const cx = R.x + 37;
    drawPanel(f, { x: cx - 150, y: R.y - 200, w: 300, h: 250 });
    f.textCentred('GET READY!', cx, R.y - 176, 'title', [255, 214, 64]);
    f.textCentred('A NEW HEAP IS BEING STACKED', cx, R.y - 130, 'small', C.white);
    f.textCentred('LONG WORDS WIN WILDCARDS', cx, R.y - 114, 'small', C.dim);
    f.textCentred('GREEN TILES SCORE DOUBLE, GOLD TRIPLE', cx, R.y - 98, 'small', C.dim);
    const b = READY_GO;
    const yellow = view.hover ? [255, 232, 120] : [255, 204, 40];
    f.fill(b.x, b.y, b.w, b.h, C.orange);
    f.fill(b.x, b.y + 2, b.w, b.h - 4, yellow);
    f.fill(b.x, b.y + 2, 1, b.h - 4, [210, 120, 0]);
    f.text('GO!', b.x + 28, b.y + 7, 'big', [90, 50, 0]);
    f.ref(view.hover ? 173 : 172, b.x, b.y, 12, 27);
  }
  const READY_GO = { x: ORIGIN.ready.x - 6, y: ORIGIN.ready.y - 13, w: 86, h: 27 };

  // Paints a whole view. Returns the frame and the free pieces (tiles and wildcards) drawn.
  function render(view) {
    const f = new Frame(WIDTH, HEIGHT);
    const pieces = [];
    switch (view.screen) {
      case 'title': drawTitleScreen(f, view); break;
      case 'ready': drawReadyScreen(f, view); break;
      case 'end': drawEndScreen(f, view); break;
      case 'paused': drawPausedScreen(f, view); break;
      default:
        drawBoardScreen(f, view, pieces);
        if (view.screen === 'welcome') overlayWelcome(f);
        else if (view.screen === 'superword') overlaySuperWord(f, view);
        else if (view.screen === 'cleared') overlayCleared(f, view);
        else if (view.screen === 'gameover') overlayGameOver(f, view);
    }
    // Free pieces partly hidden by a pop-up cannot be read.
    for (const p of pieces) {
      if (p.tile) {
        const face = tileFace(p.tile);
        p.covered = f.covered({ x: face.x, y: face.y, w: face.w, h: face.h });
      } else {
        p.covered = f.covered({ x: p.centre.x - 5, y: p.centre.y - 5, w: 11, h: 11 });
      }
    }
    return { frame: f, pieces };
  }

  // Where a click lands: the name of the element under page point (x, y) on a screen, or null.
  // Buttons answer in their drawn box, widened where the assistant's click area reaches further.
  function hitTest(view, x, y) {
    const inside = (b, pad) => x >= b.x - (pad || 0) && x < b.x + b.w + (pad || 0) && y >= b.y - (pad || 0) && y < b.y + b.h + (pad || 0);
    switch (view.screen) {
      case 'title': return inside(TITLE_PLAY) ? { what: 'play' } : null;
      case 'ready': return inside(READY_GO, 4) ? { what: 'go' } : null;
      case 'end': return inside(END_AGAIN) ? { what: 'again' } : null;
      case 'paused': return inside(PAUSED_RESUME) ? { what: 'resume' } : null;
      case 'welcome': return inside(POPUP_OK) ? { what: 'ok' } : null;
      case 'superword': return inside(SUPER_NICE) ? { what: 'nice' } : null;
      case 'cleared': return inside(CLEARED_CONTINUE, 6) ? { what: 'continue' } : null;
      case 'gameover': return inside(GAMEOVER_AGAIN) ? { what: 'again' } : null;
      case 'bonus': {
        for (const t of bonusTargets()) {
          const s = targetSize(t.kind);
          if (inside({ x: t.x - 6, y: t.y - 6, w: s + 12, h: s + 12 })) return { what: 'treasure', index: t.index };
        }
        return hitControls(view, inside);
      }
      default: {
        if (inside(PAUSE_BUTTON)) return { what: 'pause' };
        if (view.stuck && inside(STRIP_BUTTON)) return { what: 'giveup' };
        const game = view.game;
        // Topmost tile first: later layers are drawn over earlier ones.
        const order = game.tiles.filter((t) => !t.removed).sort((a, b) => b.layer - a.layer || b.r - a.r || b.c - a.c);
        for (const t of order) {
          const fc = tileFace(t);
          if (inside({ x: fc.x, y: fc.y, w: fc.w + TILE.side, h: fc.h + TILE.side })) return { what: 'tile', id: t.id };
        }
        for (let i = 0; i < game.wildcards; i++) {
          if (inside(wildRect(i))) return { what: 'wildcard', index: i };
        }
        return hitControls(view, inside);
      }
    }
  }

  function hitControls(view, inside) {
    if (inside(CLEAR_BUTTON)) return { what: 'clear' };
    if (inside(CONFIRM_BUTTON)) return { what: 'confirm' };
    return null;
  }

  // The screen kind the assistant tells the screen apart by, and the origin it derives.
  const KINDS = {
    board: 1, welcome: 1, superword: 1, cleared: 1, bonus: 1, gameover: 1,
    end: 2, title: 3, ready: 4, paused: 5,
  };
  function originOf(screen) {
    if (screen === 'end') return ORIGIN.end;
    if (screen === 'title') return ORIGIN.title;
    if (screen === 'ready') return ORIGIN.ready;
    return ORIGIN.board;
  }

  // BUTTONS: the buttons that light up under the pointer, for the tools that hover over them.
  const api = {
    WIDTH, HEIGHT, ORIGIN, KINDS, BUTTONS: { go: READY_GO, again: END_AGAIN }, Frame, render,
    hitTest, tileFace, letterRect, wildRect, bonusTargets, originOf,
  };
  if (isNode) module.exports = api;
  else root.HeapRender = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);

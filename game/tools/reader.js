// A plain re-statement of how the assistant reads the game, used to check the stand-in against
// that contract: template search with a per-channel tolerance, colour counts, the landmark and
// origin of each screen kind, the probes, the free-tile markers, the letter areas, the Qu test,
// the wildcard column and the token count. Where the assistant looks and with what tolerance
// comes from its own layout table (layout.json, the output of `vexmora-cli layout`, kept equal
// to it by a test). Images are { width, height, data: RGBA }.
'use strict';
const Font = require('../font.js');
const LAYOUT = require('./layout.json');

// A layout rectangle [left, top, right, bottom] relative to (x, y), as [l, t, r, b].
const at = (rel, x, y) => [x + rel[0], y + rel[1], x + rel[2], y + rel[3]];
const asRect = (a) => ({ l: a[0], t: a[1], r: a[2], b: a[3] });
const TOL = LAYOUT.tolerances;
// Screen-state positions by name (playButton, bonusScreen, ...).
const POSITION = LAYOUT.positionNames;

function findImage(hay, tpl, tol, rect) {
  const r = rect || { l: 0, t: 0, r: hay.width - 1, b: hay.height - 1 };
  const l0 = Math.max(0, r.l), t0 = Math.max(0, r.t);
  const r1 = Math.min(hay.width - 1, r.r), b1 = Math.min(hay.height - 1, r.b);
  const found = [];
  for (let top = t0; top + tpl.height - 1 <= b1; top++) {
    for (let left = l0; left + tpl.width - 1 <= r1; left++) {
      if (matchAt(hay, tpl, tol, left, top)) found.push({ x: left + (tpl.width >> 1), y: top + (tpl.height >> 1), left, top });
    }
  }
  return found;
}

function matchAt(hay, tpl, tol, left, top) {
  for (let y = 0; y < tpl.height; y++) {
    let h = ((top + y) * hay.width + left) * 4, t = y * tpl.width * 4;
    for (let x = 0; x < tpl.width; x++, h += 4, t += 4) {
      if (Math.abs(hay.data[h] - tpl.data[t]) > tol || Math.abs(hay.data[h + 1] - tpl.data[t + 1]) > tol ||
          Math.abs(hay.data[h + 2] - tpl.data[t + 2]) > tol) return false;
    }
  }
  return true;
}

function countColour(img, rgb, tol, l, t, r, b) {
  let n = 0;
  for (let y = Math.max(0, t); y <= Math.min(img.height - 1, b); y++) {
    for (let x = Math.max(0, l); x <= Math.min(img.width - 1, r); x++) {
      const i = (y * img.width + x) * 4;
      if (Math.abs(img.data[i] - rgb[0]) <= tol && Math.abs(img.data[i + 1] - rgb[1]) <= tol &&
          Math.abs(img.data[i + 2] - rgb[2]) <= tol) n++;
    }
  }
  return n;
}

function kind2Confirmed(img, px, py) {
  const pa = LAYOUT.playAgain;
  const shows = (count, rel) => countColour(img, count.colour, count.tolerance, ...at(rel, px, py)) >= count.minimum;
  const label = pa.labelColours.some((count) => shows(count, pa.label));
  const frame = pa.frames.some((rel) => shows(pa.frameColour, rel));
  return label && frame;
}

// Landmark search over a rectangle (default: the whole image); returns every landmark kind
// found with all its match points, so uniqueness can be checked too.
function locate(img, refs, rect) {
  for (const id of LAYOUT.playAgain.edges) {
    if (!refs[id]) continue;
    const hits = findImage(img, refs[id], TOL.buttonEdge, rect).filter((p) => kind2Confirmed(img, p.x, p.y));
    if (hits.length) return { kind: LAYOUT.screenKinds.endOfGame, landmark: id, hits, origin: { x: hits[0].x, y: hits[0].y } };
  }
  for (const { references, offset, kind } of LAYOUT.landmarks) {
    for (const id of references) {
      if (!refs[id]) continue;
      const hits = findImage(img, refs[id], TOL.landmark, rect);
      if (hits.length) return { kind, landmark: id, hits, origin: { x: hits[0].x + offset[0], y: hits[0].y + offset[1] } };
    }
  }
  return null;
}

// The search rectangles of the probes around the origin (X, Y), by position.
function probeRects(X, Y) {
  const rects = {};
  for (const [pos, p] of Object.entries(LAYOUT.probes)) rects[pos] = at(p.search, X, Y);
  return rects;
}

// One probe: the first of its images found in its rectangle; the match point, or null. The
// button test of position 7 is included. Returns { hit, clickRect }.
function probe(img, refs, pos, X, Y) {
  const p = LAYOUT.probes[pos];
  const search = at(p.search, X, Y);
  for (const id of p.references) {
    if (!refs[id]) continue;
    const hits = findImage(img, refs[id], TOL.probe, asRect(search));
    if (!hits.length) continue;
    const m = hits[0];
    const click = p.clickFrom === 'match' ? at(p.click, m.x, m.y) : p.clickFrom === 'origin' ? at(p.click, X, Y) : search;
    return { id, at: m, click };
  }
  if (Number(pos) === POSITION.playAgainButton) {
    const pa = LAYOUT.playAgain;
    for (const id of pa.edges) {
      if (!refs[id]) continue;
      const hits = findImage(img, refs[id], TOL.buttonEdge, asRect(at(pa.search, X, Y)));
      if (hits.length) {
        const m = hits[0];
        if (!kind2Confirmed(img, m.x, m.y)) return null;
        return { id, at: m, click: at(pa.click, m.x, m.y) };
      }
    }
  }
  return null;
}

function cropImg(img, l, t, r, b) {
  const w = r - l + 1, h = b - t + 1, data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const inside = l + x >= 0 && t + y >= 0 && l + x < img.width && t + y < img.height;
      const s = ((t + y) * img.width + l + x) * 4, d = (y * w + x) * 4;
      for (let k = 0; k < 4; k++) data[d + k] = inside ? img.data[s + k] : 0;
    }
  }
  return { width: w, height: h, data };
}

function eraseMark(img, x, y) {
  for (const [dx, dy] of [[-1, -1], [0, -1], [1, -1], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0]]) {
    const xx = x + dx, yy = y + dy;
    if (xx < 0 || yy < 0 || xx >= img.width || yy >= img.height) continue;
    const i = (yy * img.width + xx) * 4;
    img.data[i] = 0;
    img.data[i + 1] = 255;
    img.data[i + 2] = 0;
  }
}

// Ink mask of a rectangle: pixels whose channels are all within tol of black.
function inkMask(img, l, t, w, h, tol) {
  const m = [];
  for (let y = 0; y < h; y++) {
    const row = [];
    for (let x = 0; x < w; x++) {
      const i = ((t + y) * img.width + l + x) * 4;
      row.push(img.data[i] <= tol && img.data[i + 1] <= tol && img.data[i + 2] <= tol ? 1 : 0);
    }
    m.push(row);
  }
  return m;
}

// Splits a thresholded strip into glyphs at blank columns (a glyph needs a blank column on
// both sides) and crops each to its ink rows (the strip's last row is not searched).
function glyphs(mask) {
  const H = mask.length, W = mask[0].length;
  const colInk = (x) => mask.some((row) => row[x]);
  const out = [];
  let x = 0;
  for (;;) {
    let seenBlank = false, start = -1;
    for (; x < W; x++) {
      if (!colInk(x)) seenBlank = true;
      else if (seenBlank) { start = x - 1; break; }
    }
    if (start < 0) break;
    let end = -1;
    for (let e = start + 1; e < W; e++) if (!colInk(e)) { end = e; break; }
    if (end < 0) break;
    let top = -1, bottom = -1;
    for (let y = 0; y < H - 1; y++) for (let c = start; c < end; c++) if (mask[y][c]) { if (top < 0) top = y; bottom = y; }
    const g = [];
    for (let y = top; y <= bottom; y++) g.push(mask[y].slice(start, end + 1));
    out.push(g);
    x = end;
  }
  return out;
}

// Run-length profile of a glyph: per row the lengths of alternating blank/ink runs, each row
// closed by 0, the whole closed by -1.
function profile(g) {
  const p = [];
  for (const row of g) {
    let run = 1;
    for (let x = 1; x < row.length; x++) {
      if (row[x] === row[x - 1]) run++;
      else { p.push(run); run = 1; }
    }
    p.push(run, 0);
  }
  p.push(-1);
  return p;
}

// Does template profile T accept glyph profile G (at most 2 runs off by more than one pixel,
// no row with a different number of runs)?
function accepts(T, G) {
  let g = 0, t = 0, m = 0, r = 0;
  for (;;) {
    if (G[g] < 0 && T[t] < 0) return m <= 2 && r <= 0;
    if (T[t] < 0 || G[g] < 0) return false;
    if (G[g] === 0 && T[t] !== 0) { r++; while (T[t] !== 0) t++; continue; }
    if (T[t] === 0 && G[g] !== 0) { r++; while (G[g] !== 0) g++; continue; }
    if (Math.abs(G[g] - T[t]) > 1) m++;
    t++;
    g++;
  }
}

// Templates from the game's own font, drawn exactly as on the tiles and the token plaque.
function fontTemplates(sizeName, chars) {
  return chars.map((ch) => {
    const rows = Font.glyph(ch);
    const size = Font.SIZES[sizeName];
    const w = rows[0].length * size.sx + 2, h = Font.glyphHeight(rows, size);
    const mask = Array.from({ length: h }, () => new Array(w).fill(0));
    Font.drawRows(rows, 1, 0, size, (x, y, bw, bh) => {
      for (let yy = y; yy < y + bh; yy++) for (let xx = x; xx < x + bw; xx++) mask[yy][xx] = 1;
    });
    return { ch, profile: profile(mask) };
  });
}

function recognise(g, templates) {
  const G = profile(g);
  for (const t of templates) if (accepts(t.profile, G)) return t.ch;
  return '.';
}

const TILE_TEMPLATES = fontTemplates('tile', 'abcdefghijklmnoprstuvwxyz'.split(''));
const DIGIT_TEMPLATES = fontTemplates('digits', '0123456789'.split(''));

function readText(img, l, t, r, b, tol, templates) {
  return glyphs(inkMask(img, l, t, r - l + 1, b - t + 1, tol)).map((g) => recognise(g, templates)).join('');
}

// The board step: free tiles by marker kind then scan order, each letter read from its area,
// the Qu test for unread ones, then the wildcard column.
function readBoard(img, refs, X, Y) {
  const B = LAYOUT.board;
  const region = at(B.region, X, Y);
  const work = cropImg(img, ...region);
  let text = '';
  const points = [], areas = [];
  for (;;) {
    let hit = null, kind = 0;
    for (const id of B.markers) {
      if (!refs[id]) continue;
      const h = findImage(work, refs[id], TOL.marker);
      if (h.length) { hit = h[0]; kind = id; break; }
    }
    if (!hit) break;
    const [L, T, R, Bt] = at(B.letter, region[0] + hit.x, region[1] + hit.y);
    let letter = readText(img, L, T, R, Bt, TOL.tileInk, TILE_TEMPLATES);
    if (!letter || letter[0] === '.') {
      for (const id of B.quTile) {
        if (refs[id] && findImage(img, refs[id], TOL.quTile, { l: L, t: T, r: R, b: Bt }).length) { letter = 'qu'; break; }
      }
    }
    areas.push({ marker: kind, l: L, t: T, r: R, b: Bt, read: letter });
    if (letter && letter[0] !== '.') {
      const click = [L + B.click[0], T + B.click[1]];
      if (letter === 'qu') { text += 'qu'; points.push(click, [...click]); }
      else { text += letter[0]; points.push(click); }
    }
    eraseMark(work, hit.x, hit.y);
  }
  const column = at(B.wildcardColumn, X, Y);
  const col = cropImg(img, ...column);
  for (;;) {
    const h = B.wildcardMarker.map((id) => (refs[id] ? findImage(col, refs[id], TOL.marker) : [])).find((f) => f.length) || [];
    if (!h.length) break;
    text += '*';
    points.push([column[0] + h[0].x, column[1] + h[0].y]);
    eraseMark(col, h[0].x, h[0].y);
  }
  return { text, points, areas };
}

function collectFallbackPoints(img, refs, X, Y) {
  const area = at(LAYOUT.bonus.area, X, Y);
  const work = cropImg(img, ...area);
  const pts = [];
  for (;;) {
    let h = null;
    for (const id of LAYOUT.bonus.targets) {
      const f = refs[id] ? findImage(work, refs[id], TOL.fallback) : [];
      if (f.length) { h = f[0]; break; }
    }
    if (!h) break;
    eraseMark(work, h.x, h.y);
    pts.push([area[0] + h.x, area[1] + h.y]);
  }
  return pts;
}

function readTokens(img, X, Y) {
  const text = readText(img, ...at(LAYOUT.tokenCount, X, Y), TOL.tokenInk, DIGIT_TEMPLATES);
  let v = 0;
  for (const c of text) if (c >= '0' && c <= '9') v = v * 10 + Number(c);
  return { text, value: v };
}

// The whole reading of one picture: kind, origin, the 15-character state, click rectangles of
// the positions found, board text and points, fallback points and tokens.
function readScreen(img, refs, options) {
  const loc = locate(img, refs);
  const state = new Array(LAYOUT.positions).fill('.');
  const result = { kind: 0, origin: null, state: '', clicks: {}, board: null, fallback: [], tokens: null, landmarkHits: 0 };
  if (!loc) { result.state = state.join(''); return result; }
  const { x: X, y: Y } = loc.origin;
  Object.assign(result, { kind: loc.kind, origin: loc.origin, landmarkHits: loc.hits.length });
  const run = (pos) => {
    const p = probe(img, refs, pos, X, Y);
    if (p) { state[pos] = 'X'; result.clicks[pos] = p.click; }
  };
  for (const pos of LAYOUT.probeOrder[loc.kind]) run(pos);
  if (loc.kind === LAYOUT.screenKinds.mainBoard) {
    if (state[POSITION.bonusScreen] === 'X') result.fallback = collectFallbackPoints(img, refs, X, Y);
    else if (state[POSITION.popUp] !== 'X') {
      result.board = readBoard(img, refs, X, Y);
      if (options && options.stalled) run(POSITION.giveUpButton);
    }
  }
  if (state[POSITION.playAgainButton] === 'X') result.tokens = readTokens(img, X, Y);
  result.state = state.join('');
  return result;
}

module.exports = {
  LAYOUT, POSITION, findImage, countColour, kind2Confirmed, locate, probe, probeRects, readBoard, readTokens,
  readScreen, collectFallbackPoints, glyphs, inkMask, profile, accepts, fontTemplates,
  TILE_TEMPLATES, DIGIT_TEMPLATES, cropImg,
};

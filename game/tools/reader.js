// A plain re-statement of how the assistant reads the game, used to check the stand-in against
// that contract: template search with a per-channel tolerance, colour counts, the landmark and
// origin of each screen kind, the probes, the free-tile markers, the letter areas, the Qu test,
// the wildcard column and the token count. Images are { width, height, data: RGBA }.
'use strict';
const Font = require('../font.js');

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
  const label = countColour(img, [33, 33, 33], 5, px + 35, py - 8, px + 140, py + 10) >= 50 ||
    countColour(img, [0, 0, 0], 5, px + 35, py - 8, px + 140, py + 10) >= 50;
  const frame = countColour(img, [255, 150, 0], 35, px + 20, py + 12, px + 30, py + 28) >= 10 ||
    countColour(img, [255, 150, 0], 35, px + 20, py - 23, px + 30, py - 7) >= 10;
  return label && frame;
}

// Landmark search over a rectangle (default: the whole image); returns every landmark kind
// found with all its match points, so uniqueness can be checked too.
function locate(img, refs, rect) {
  for (const id of [998, 997, 996]) {
    if (!refs[id]) continue;
    const hits = findImage(img, refs[id], 35, rect).filter((p) => kind2Confirmed(img, p.x, p.y));
    if (hits.length) return { kind: 2, landmark: id, hits, origin: { x: hits[0].x, y: hits[0].y } };
  }
  const others = [[157, 1, 10, 5], [214, 5, 10, 5], [170, 3, 0, 0], [172, 4, 0, 0], [173, 4, 0, 0]];
  for (const [id, kind, dx, dy] of others) {
    if (!refs[id]) continue;
    const hits = findImage(img, refs[id], 25, rect);
    if (hits.length) return { kind, landmark: id, hits, origin: { x: hits[0].x + dx, y: hits[0].y + dy } };
  }
  return null;
}

function probeRects(X, Y) {
  return {
    0: [X + 168, Y - 56, X + 242, Y - 22], 1: [X + 124, Y - 156, X + 200, Y - 122],
    2: [X + 518, Y - 427, X + 590, Y - 404], 3: [X + 94, Y - 98, X + 332, Y + 1],
    4: [X + 134, Y - 117, X + 277, Y - 83], 5: [X + 169, Y - 116, X + 242, Y - 84],
    6: [X - 24, Y - 21, X + 96, Y + 24], 7: [X + 143, Y - 174, X + 285, Y - 141],
    8: [X + 355, Y + 8, X + 408, Y + 49], 9: [X + 12, Y + 12, X + 53, Y + 50],
    11: [X + 80, Y - 294, X + 98, Y - 276], 12: [X + 9, Y - 101, X + 45, Y - 65],
  };
}
const PROBE_REFS = {
  0: [171, 174], 1: [215], 2: [213], 3: [212], 4: [211], 5: [189], 6: [172, 173], 7: [190],
  8: [186, 187], 9: [184, 185], 11: [191], 12: [201],
};
const asRect = (a) => ({ l: a[0], t: a[1], r: a[2], b: a[3] });

// One probe: the first of its images found in its rectangle; the match point, or null. The
// button test of position 7 is included. Returns { hit, clickRect }.
function probe(img, refs, pos, X, Y) {
  const rects = probeRects(X, Y);
  for (const id of PROBE_REFS[pos]) {
    if (!refs[id]) continue;
    const hits = findImage(img, refs[id], 25, asRect(rects[pos]));
    if (!hits.length) continue;
    const p = hits[0];
    let click = rects[pos];
    if (pos === 3) click = [p.x - 11, p.y - 7, p.x + 130, p.y + 25];
    if (pos === 6) click = [p.x - 5, p.y - 9, p.x + 78, p.y + 11];
    if (pos === 8) click = [X + 358, Y + 22, X + 407, Y + 48];
    if (pos === 9) click = [X + 12, Y + 23, X + 53, Y + 50];
    return { id, at: p, click };
  }
  if (pos === 7) {
    const area = { l: X - 82, t: Y - 66, r: X + 216, b: Y + 86 };
    for (const id of [998, 997, 996]) {
      if (!refs[id]) continue;
      const hits = findImage(img, refs[id], 35, area);
      if (hits.length) {
        const p = hits[0];
        if (!kind2Confirmed(img, p.x, p.y)) return null;
        return { id, at: p, click: [p.x + 30, p.y - 12, p.x + 152, p.y + 15] };
      }
    }
  }
  return null;
}

const BOARD_MARKERS = [182, 198, 210, 188, 197, 199, 200, 202, 196];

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
  const work = cropImg(img, X + 9, Y - 327, X + 405, Y - 17);
  let text = '';
  const points = [], areas = [];
  for (;;) {
    let hit = null, kind = 0;
    for (const id of BOARD_MARKERS) {
      if (!refs[id]) continue;
      const h = findImage(work, refs[id], 5);
      if (h.length) { hit = h[0]; kind = id; break; }
    }
    if (!hit) break;
    const L = X + 9 + hit.x + 1, T = Y - 327 + hit.y + 2, R = X + 9 + hit.x + 28, B = Y - 327 + hit.y + 30;
    let letter = readText(img, L, T, R, B, 90, TILE_TEMPLATES);
    if (!letter || letter[0] === '.') {
      for (const id of [203, 204, 208, 209]) {
        if (refs[id] && findImage(img, refs[id], 25, { l: L, t: T, r: R, b: B }).length) { letter = 'qu'; break; }
      }
    }
    areas.push({ marker: kind, l: L, t: T, r: R, b: B, read: letter });
    if (letter && letter[0] !== '.') {
      if (letter === 'qu') { text += 'qu'; points.push([L + 5, T + 5], [L + 5, T + 5]); }
      else { text += letter[0]; points.push([L + 5, T + 5]); }
    }
    eraseMark(work, hit.x, hit.y);
  }
  const col = cropImg(img, X + 431, Y - 338, X + 478, Y - 138);
  for (;;) {
    const h = refs[183] ? findImage(col, refs[183], 5) : [];
    if (!h.length) break;
    text += '*';
    points.push([X + 431 + h[0].x, Y - 338 + h[0].y]);
    eraseMark(col, h[0].x, h[0].y);
  }
  return { text, points, areas };
}

function collectFallbackPoints(img, refs, X, Y) {
  const work = cropImg(img, X + 33, Y - 302, X + 452, Y - 96);
  const pts = [];
  for (;;) {
    let h = null;
    for (const id of [192, 193, 194, 195]) {
      const f = refs[id] ? findImage(work, refs[id], 0) : [];
      if (f.length) { h = f[0]; break; }
    }
    if (!h) break;
    eraseMark(work, h.x, h.y);
    pts.push([X + 33 + h.x, Y - 302 + h.y]);
  }
  return pts;
}

function readTokens(img, X, Y) {
  const text = readText(img, X + 202, Y - 222, X + 262, Y - 208, 25, DIGIT_TEMPLATES);
  let v = 0;
  for (const c of text) if (c >= '0' && c <= '9') v = v * 10 + Number(c);
  return { text, value: v };
}

// The whole reading of one picture: kind, origin, the 15-character state, click rectangles of
// the positions found, board text and points, fallback points and tokens.
function readScreen(img, refs, options) {
  const loc = locate(img, refs);
  const state = new Array(15).fill('.');
  const result = { kind: 0, origin: null, state: '', clicks: {}, board: null, fallback: [], tokens: null, landmarkHits: 0 };
  if (!loc) { result.state = state.join(''); return result; }
  const { x: X, y: Y } = loc.origin;
  Object.assign(result, { kind: loc.kind, origin: loc.origin, landmarkHits: loc.hits.length });
  const run = (pos) => {
    const p = probe(img, refs, pos, X, Y);
    if (p) { state[pos] = 'X'; result.clicks[pos] = p.click; }
  };
  if (loc.kind === 1) {
    for (const pos of [3, 4, 12, 11, 7, 5, 9, 8, 0]) run(pos);
    if (state[11] === 'X') result.fallback = collectFallbackPoints(img, refs, X, Y);
    else if (state[12] !== 'X') {
      result.board = readBoard(img, refs, X, Y);
      if (options && options.stalled) run(2);
    }
  } else if (loc.kind === 2) run(7);
  else if (loc.kind === 3) run(0);
  else if (loc.kind === 4) run(6);
  else if (loc.kind === 5) run(1);
  if (state[7] === 'X') result.tokens = readTokens(img, X, Y);
  result.state = state.join('');
  return result;
}

module.exports = {
  findImage, countColour, kind2Confirmed, locate, probe, probeRects, readBoard, readTokens,
  readScreen, collectFallbackPoints, glyphs, inkMask, profile, accepts, fontTemplates,
  TILE_TEMPLATES, DIGIT_TEMPLATES, cropImg,
};

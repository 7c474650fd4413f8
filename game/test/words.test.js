'use strict';
// The page checks words against words.js; the assistant searches dictionary.dat. Both come
// from Debian's list by the same rule and must hold the same words.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { wordsFromList } = require('../tools/make-words.js');

const pageWords = require('../words.js').split(' ');
const repo = path.resolve(__dirname, '..', '..');
const SYSTEM_LIST = '/usr/share/dict/american-english';

test('words.js holds lower-case words of 2 to 7 letters, each once', () => {
  assert.ok(pageWords.length > 20000);
  assert.ok(pageWords.every((w) => /^[a-z]{2,7}$/.test(w)));
  assert.equal(new Set(pageWords).size, pageWords.length);
});

test('words.js is what the generator makes of the system word list', { skip: !fs.existsSync(SYSTEM_LIST) && 'no wamerican list' }, () => {
  assert.deepEqual(pageWords, wordsFromList(fs.readFileSync(SYSTEM_LIST, 'latin1')));
});

// The program's own list: where CTest says the build puts it, else the usual build folder.
const builtDictionary = [process.env.VEXMORA_DICTIONARY, path.join(repo, 'build', 'bin', 'dictionary.dat')]
  .find((p) => p && fs.existsSync(p));

test('words.js holds the same words as the built dictionary.dat', { skip: !builtDictionary && 'no built dictionary.dat' }, () => {
  const dat = fs.readFileSync(builtDictionary, 'latin1').split(/\r?\n/).filter((w) => w.length > 0);
  assert.deepEqual([...new Set(dat)].sort(), [...pageWords].sort());
});

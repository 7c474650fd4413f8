// Whole games under AutoPlay, followed on the page and summed up with the harness's shared checks
// (refused words, the window's counters against the page's), for the tests and scripts that only
// need the figures: the Firefox test and the per-setup runs of setups.mjs.
import * as h from './harness.mjs';

// Clicks AutoPlay and follows the page until `count` games have finished, AutoPlay stops by
// itself, or timeoutMs pass; then compares the counters. onGame(record, index) is called as each
// game finishes. Returns { games, words, refused, countersEqual, counters, seconds, problem },
// where games are the page's records of the finished games, refused the refused words, counters
// the window's "Games:" and "Tokens:" texts, and problem why fewer games were played (or null).
export async function playGames(game, program, count, { timeoutMs = 150000 * count, onGame } = {}) {
  await program.click('autoPlay');
  await program.waitStatus((s) => s.autoPlayOn, 'AutoPlay to start', 5000);
  const started = Date.now();
  let reported = 0;
  let problem = null;
  try {
    await h.waitFor(async () => {
      const [games, status] = [await game.games(), program.status()];
      for (; reported < games.length; reported++) await onGame?.(games[reported], reported);
      if (games.length >= count) return true;
      if (!status.autoPlayOn) throw new Error(`AutoPlay stopped by itself: ${JSON.stringify(status.slots)}`);
      return false;
    }, { timeoutMs, intervalMs: 500, what: `${count} finished games` });
  } catch (e) {
    problem = e.message;
  }
  const seconds = (Date.now() - started) / 1000;
  const refused = await h.refusedWords(game);
  const agreed = await h.countersAgree(game, program).catch(() => null);
  const games = await game.games();
  const status = program.status();
  return {
    games,
    words: games.reduce((n, g) => n + g.words.length, 0),
    refused,
    countersEqual: Boolean(agreed),
    counters: `${status.slots[2]}, ${status.slots[4]} (page: ${games.length} games, ${h.tokensOf(games)} tokens)`,
    seconds,
    problem,
  };
}

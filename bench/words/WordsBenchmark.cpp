// The word search over the bundled dictionary, side by side with the rules followed literally
// and with the least any search must cost, a plain scan of the dictionary's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchReporter.h"
#include "LiteralSearch.h"
#include "platform/MemoryWordList.h"
#include "settings/Settings.h"
#include "words/Engine.h"

namespace vexmora {
namespace {

struct Board {
    const char* name;
    const char* letters;
};

// Fifteen tiles; twelve and two wildcards; and tiles that nothing matches until after the
// three-wildcard pass, so every pass walks the whole list.
constexpr Board kBoards[] = {
    {"15-letters", "straeinlodcpmgh"},
    {"12-letters-2-wildcards", "rstlnaeiodgb**"},
    {"all-passes", "jjjjjj*"},
};

const std::string& DictionaryPath() {
    static const std::string path = std::string(VEXMORA_BIN_DIR) + "/dictionary.dat";
    return path;
}

// One engine with the bundled dictionary loaded, shared by the runs.
struct Fixture {
    Settings settings;
    MemoryWordList list;
    Engine engine{settings, list, [] { return std::string(); }, [] { return DictionaryPath(); },
                  [] { return 1u; }};
    DictionaryStore literalStore;
    bool loaded = engine.Load() && literalStore.Load(DictionaryPath()) == LoadResult::Loaded;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Fast(benchmark::State& state, const Board* board) {
    Fixture& f = Shared();
    const ListMode mode = ListMode::From(f.settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.engine.PickHintWord(board->letters, mode));
}

void Literal(benchmark::State& state, const Board* board) {
    Fixture& f = Shared();
    const ListMode mode = ListMode::From(f.settings);
    MemoryWordList list;
    RandomSource random([] { return 1u; });
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::PickHintWord(list, f.literalStore, board->letters, mode, random));
}

// The memory floor: one pass over the buffer looking for a byte it never holds.
void MemoryFloor(benchmark::State& state) {
    Fixture& f = Shared();
    const char* buffer = f.literalStore.Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(buffer, '*', f.literalStore.Size()));
}

// Whether the fast search lists the same words with the same hint as the literal rules.
bool SameResults(const Board& board) {
    Fixture& f = Shared();
    const ListMode mode = ListMode::From(f.settings);
    const Point point = f.engine.PickHintWord(board.letters, mode);
    MemoryWordList list;
    RandomSource random([] { return 1u; });
    const literal::Pick pick = literal::PickHintWord(list, f.literalStore, board.letters, mode, random);
    return f.list.Items() == list.Items() && f.engine.HintWord() == pick.hint &&
           (point == kWordsFoundMarker) == pick.found;
}

}  // namespace
}  // namespace vexmora

int main(int argc, char** argv) {
    using namespace vexmora;
    if (!Shared().loaded) {
        std::fprintf(stderr, "bench-words: cannot load %s\n", DictionaryPath().c_str());
        return 1;
    }
    for (const Board& board : kBoards) {
        if (!SameResults(board)) {
            std::fprintf(stderr, "bench-words: results differ on board %s\n", board.letters);
            return 1;
        }
        std::printf("board %-24s %-16s words listed: %d, hint: %s\n", board.name, board.letters,
                    Shared().list.Count(), Shared().engine.HintWord().c_str());
    }
    for (const Board& board : kBoards) {
        benchmark::RegisterBenchmark((std::string("fast/") + board.name).c_str(), Fast, &board);
        benchmark::RegisterBenchmark((std::string("literal/") + board.name).c_str(), Literal, &board);
    }
    benchmark::RegisterBenchmark("memory-floor", MemoryFloor);
    benchmark::Initialize(&argc, argv);
    BenchReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The worst board counts for each goal.
    const double floor = reporter.Nanoseconds("memory-floor");
    double speedup = 1e300;
    double ratio = 0;
    for (const Board& board : kBoards) {
        const double fast = reporter.Nanoseconds(std::string("fast/") + board.name);
        const double literal = reporter.Nanoseconds(std::string("literal/") + board.name);
        if (fast <= 0 || floor <= 0)
            return 1;
        std::printf("%-24s speedup vs literal %.1f, ratio to memory floor %.2f\n", board.name, literal / fast,
                    fast / floor);
        speedup = std::min(speedup, literal / fast);
        ratio = std::max(ratio, fast / floor);
    }
    std::printf("target speedup-vs-literal: %.1f (goal >= 30)\n", speedup);
    std::printf("target ratio-to-memory-floor: %.2f (goal <= 20)\n", ratio);
    return 0;
}

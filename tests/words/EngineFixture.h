#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryWordList.h"
#include "settings/Settings.h"
#include "support/TempFolder.h"
#include "words/Engine.h"

namespace vexmora::test {

// An engine over a dictionary file written for the test, with a fixed random seed.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 12345;

    // Writes the dictionary file (replacing the engine) and returns the engine.
    Engine& MakeEngine(const std::string& dictionaryBytes) {
        path = folder.Write("dictionary.dat", dictionaryBytes);
        engine.reset();
        engine = std::make_unique<Engine>(
            settings, list, [this] { return letters; }, [this] { return path; }, [] { return kSeed; });
        return *engine;
    }
    Engine& LoadedEngine(const std::string& dictionaryBytes) {
        Engine& made = MakeEngine(dictionaryBytes);
        EXPECT_TRUE(made.Load());
        return made;
    }
    ListMode Mode() const { return ListMode::From(settings); }

    TempFolder folder;
    Settings settings;
    MemoryWordList list;
    std::string letters;
    std::string path;
    std::unique_ptr<Engine> engine;
};

using Words = std::vector<std::string>;

}  // namespace vexmora::test

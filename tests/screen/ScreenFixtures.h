#pragma once

// The stand-in game's screenshots (tests/data/screens/NAME.png) with the truth recorded beside
// them (NAME.json), shown on the fake desktop as a browser window.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/MoveCodes.h"
#include "platform/Bitmap.h"
#include "platform/MemoryWordList.h"
#include "platform/fake/FakePlatform.h"
#include "recog/Screenshot.h"
#include "screen/GameScreen.h"

namespace vexmora::testing {

inline std::filesystem::path ScreensFolder() {
    return std::filesystem::path(VEXMORA_TEST_DATA) / "screens";
}

struct ScreenFixture {
    std::string name;
    Bitmap image;
    nlohmann::json truth;

    int Kind() const { return truth["snapshot"]["kind"].get<int>(); }
    Point Origin() const {
        return {truth["gameOrigin"]["x"].get<int>() + truth["imageOffset"]["x"].get<int>(),
                truth["gameOrigin"]["y"].get<int>() + truth["imageOffset"]["y"].get<int>()};
    }
};

inline std::optional<ScreenFixture> LoadScreenFixture(const std::string& name) {
    std::string error;
    std::optional<Bitmap> image = ReadScreenshot(ScreensFolder() / (name + ".png"), error);
    std::ifstream json(ScreensFolder() / (name + ".json"));
    if (!image || !json)
        return std::nullopt;
    return ScreenFixture{name, std::move(*image), nlohmann::json::parse(json)};
}

inline std::vector<std::string> ScreenFixtureNames() {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(ScreensFolder()))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(ScreensFolder())) {
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Where the fixture's window sits on the fake screen; its pixels are the screenshot.
inline constexpr Point kWindowAt{60, 30};

// A browser window on the fake desktop showing the screenshot, in front and focused.
inline WindowId ShowFixture(FakePlatform& fake, const ScreenFixture& fixture) {
    const Rect outer{kWindowAt.x, kWindowAt.y, kWindowAt.x + fixture.image.Width(),
                     kWindowAt.y + fixture.image.Height()};
    const WindowId window = fake.desktop.AddWindow("Word Heap - Chromium", "Chromium", outer, fixture.image);
    fake.desktop.SetForeground(window);
    return window;
}

// Plays word on the located board as AutoPlay would, with word the only word the list holds;
// the presses it made on the fake screen, in order.
inline std::vector<Point> PlayOneWord(FakePlatform& fake, GameScreen& screen, const std::string& word) {
    MemoryWordList words({word});
    PlayFlags flags;
    flags.autoPlayOn = [] { return true; };
    screen.SetPlayFlags(flags);
    screen.SetWordList(&words);
    fake.input.ClearEvents();
    screen.PlayMoves({kMovePlay});
    screen.SetWordList(nullptr);
    return fake.input.ButtonDownPoints();
}

// A template table whose tile-letter set reads every glyph of up to 60 rows as 'a': it shows
// where the board reader looks without depending on real letter templates.
inline std::vector<int> ReadsEveryGlyphAsA() {
    std::vector<int> table = {2004, 1000000, 1000000};
    for (int rows = 1; rows <= 60; ++rows) {
        for (int r = 0; r < rows; ++r) {
            table.push_back(1);
            table.push_back(0);
        }
        table.push_back(-'a');
    }
    table.push_back(2000);
    return table;
}

}  // namespace vexmora::testing

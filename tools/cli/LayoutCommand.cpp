// vexmora-cli layout: the game layout the screen reader uses, as JSON. The game stand-in's
// contract check reads the same table from game/tools/layout.json, which a test keeps equal to
// this output.
#include <cstdio>
#include <span>
#include <string>

#include "cli/Commands.h"
#include "screen/GameLayout.h"

namespace vexmora::cli {
namespace {

std::string Numbers(std::span<const int> numbers) {
    std::string text = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    return text + "]";
}

std::string Json(const layout::Offsets& r) {
    const int values[] = {r.left, r.top, r.right, r.bottom};
    return Numbers(values);
}

std::string Json(Point p) {
    const int values[] = {p.x, p.y};
    return Numbers(values);
}

// A colour 0x00BBGGRR as [red, green, blue].
std::string Colour(std::uint32_t colour) {
    const int values[] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                          static_cast<int>((colour >> 16) & 0xFF)};
    return Numbers(values);
}

std::string Json(const layout::ColourCount& count) {
    return "{\"colour\": " + Colour(count.colour) + ", \"tolerance\": " + std::to_string(count.tolerance) +
           ", \"minimum\": " + std::to_string(count.minimum) + "}";
}

const char* ClickFromName(layout::ClickFrom from) {
    switch (from) {
        case layout::ClickFrom::Match:
            return "match";
        case layout::ClickFrom::Origin:
            return "origin";
        case layout::ClickFrom::SearchRect:
            break;
    }
    return "search";
}

std::string LayoutJson() {
    using namespace layout;
    std::string out = "{\n";
    out += "  \"positions\": " + std::to_string(ScreenState::kPositionCount) + ",\n";
    out += "  \"buttonPositions\": " + std::to_string(ScreenState::kButtonCount) + ",\n";
    out += "  \"positionNames\": {";
    for (std::size_t i = 0; i < std::size(ScreenState::kPositionNames); ++i) {
        const auto& [position, name] = ScreenState::kPositionNames[i];
        out += (i ? ", \"" : "\"") + std::string(name) + "\": " + std::to_string(position);
    }
    out += "},\n";
    out += "  \"screenKinds\": {\"mainBoard\": " + std::to_string(kMainBoard) +
           ", \"endOfGame\": " + std::to_string(kEndOfGame) + ", \"title\": " + std::to_string(kTitleScreen) +
           ", \"ready\": " + std::to_string(kReadyScreen) + ", \"paused\": " + std::to_string(kPausedScreen) +
           "},\n";
    out += "  \"tolerances\": {\"landmark\": " + std::to_string(kLandmarkTolerance) +
           ", \"buttonEdge\": " + std::to_string(kButtonEdgeTolerance) +
           ", \"probe\": " + std::to_string(kProbeTolerance) +
           ", \"marker\": " + std::to_string(kMarkerTolerance) +
           ", \"quTile\": " + std::to_string(kQuTileTolerance) +
           ", \"tileInk\": " + std::to_string(kTileInkTolerance) +
           ", \"tokenInk\": " + std::to_string(kTokenInkTolerance) +
           ", \"fallback\": " + std::to_string(kFallbackTolerance) + "},\n";
    out += "  \"ink\": " + Colour(kInk) + ",\n";
    out += "  \"paper\": " + Colour(kPaper) + ",\n";

    out += "  \"playAgain\": {\n";
    out += "    \"edges\": " + Numbers(kPlayAgainEdges) + ",\n";
    out += "    \"label\": " + Json(kPlayAgainLabel) + ",\n";
    out += "    \"labelColours\": [";
    for (std::size_t i = 0; i < std::size(kPlayAgainLabelColours); ++i)
        out += (i ? ", " : "") + Json(kPlayAgainLabelColours[i]);
    out += "],\n";
    out += "    \"frames\": [";
    for (std::size_t i = 0; i < std::size(kPlayAgainFrames); ++i)
        out += (i ? ", " : "") + Json(kPlayAgainFrames[i]);
    out += "],\n";
    out += "    \"frameColour\": " + Json(kPlayAgainFrameColour) + ",\n";
    out += "    \"search\": " + Json(kPlayAgainSearch) + ",\n";
    out += "    \"click\": " + Json(kPlayAgainClick) + "\n";
    out += "  },\n";

    out += "  \"landmarks\": [\n";
    for (std::size_t i = 0; i < std::size(kLandmarks); ++i) {
        const Landmark& landmark = kLandmarks[i];
        out += "    {\"references\": " + Numbers(landmark.references) +
               ", \"offset\": " + Json(landmark.offset) + ", \"kind\": " + std::to_string(landmark.kind) +
               "}" + (i + 1 < std::size(kLandmarks) ? "," : "") + "\n";
    }
    out += "  ],\n";

    out += "  \"probes\": {\n";
    bool first = true;
    for (std::size_t position = 0; position < kProbes.size(); ++position) {
        const Probe& probe = kProbes[position];
        if (probe.references.empty())
            continue;
        out += first ? "" : ",\n";
        first = false;
        out += "    \"" + std::to_string(position) + "\": {\"references\": " + Numbers(probe.references) +
               ", \"search\": " + Json(probe.search) + ", \"clickFrom\": \"" +
               ClickFromName(probe.clickFrom) + "\"";
        if (probe.clickFrom != ClickFrom::SearchRect)
            out += ", \"click\": " + Json(probe.click);
        out += "}";
    }
    out += "\n  },\n";
    out += "  \"probeOrder\": {";
    const int kinds[] = {kMainBoard, kEndOfGame, kTitleScreen, kReadyScreen, kPausedScreen};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        out += (i ? ", \"" : "\"") + std::to_string(kinds[i]) + "\": " + Numbers(ProbesOf(kinds[i]));
    out += "},\n";

    out += "  \"board\": {\n";
    out += "    \"region\": " + Json(kBoard) + ",\n";
    out += "    \"markers\": " + Numbers(kTileMarkers) + ",\n";
    out += "    \"letter\": " + Json(kTileLetter) + ",\n";
    out += "    \"click\": " + Json(kTileClick) + ",\n";
    out += "    \"quTile\": " + Numbers(kQuTileImages) + ",\n";
    out += "    \"wildcardColumn\": " + Json(kWildcardColumn) + ",\n";
    out += "    \"wildcardMarker\": " + Numbers(kWildcardMarker) + ",\n";
    out += "    \"pointerOverBoard\": " + Json(kPointerOverBoard) + "\n";
    out += "  },\n";
    out += "  \"bonus\": {\"area\": " + Json(kFallbackArea) + ", \"targets\": " + Numbers(kFallbackTargets) +
           ", \"picture\": " + Json(kBoardPicture) + "},\n";
    out += "  \"tokenCount\": " + Json(kTokenCount) + "\n";
    out += "}\n";
    return out;
}

}  // namespace

int RunLayout(const CommandArgs& args) {
    if (!args.empty()) {
        std::fputs("usage: vexmora-cli layout\n", stderr);
        return 2;
    }
    std::fputs(LayoutJson().c_str(), stdout);
    return FinishOutput("layout", 0);
}

}  // namespace vexmora::cli

// vexmora-cli layout: the game layout the screen reader uses, as JSON. The game stand-in's
// contract check reads the same table from game/tools/layout.json, which a test keeps equal to
// this output.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "screen/GameLayout.h"

namespace vexmora::cli {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(std::span<const int> numbers) {
    return std::vector<int>(numbers.begin(), numbers.end());
}

Json ToJson(const layout::Offsets& r) {
    return {r.left, r.top, r.right, r.bottom};
}

Json ToJson(Point p) {
    return {p.x, p.y};
}

// A colour 0x00BBGGRR as [red, green, blue].
Json Colour(std::uint32_t colour) {
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

Json ToJson(const layout::ColourCount& count) {
    return {{"colour", Colour(count.colour)}, {"tolerance", count.tolerance}, {"minimum", count.minimum}};
}

template <typename T, std::size_t N>
Json Each(const T (&items)[N]) {
    Json list = Json::array();
    for (const T& item : items)
        list.push_back(ToJson(item));
    return list;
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

Json LayoutJson() {
    using namespace layout;
    Json out;
    out["positions"] = ScreenState::kPositionCount;
    out["buttonPositions"] = ScreenState::kButtonCount;
    for (const auto& [position, name] : ScreenState::kPositionNames)
        out["positionNames"][std::string(name)] = position;
    out["screenKinds"] = {{"mainBoard", kMainBoard},
                          {"endOfGame", kEndOfGame},
                          {"title", kTitleScreen},
                          {"ready", kReadyScreen},
                          {"paused", kPausedScreen}};
    out["tolerances"] = {{"landmark", kLandmarkTolerance}, {"buttonEdge", kButtonEdgeTolerance},
                         {"probe", kProbeTolerance},       {"marker", kMarkerTolerance},
                         {"quTile", kQuTileTolerance},     {"tileInk", kTileInkTolerance},
                         {"tokenInk", kTokenInkTolerance}, {"fallback", kFallbackTolerance}};
    out["ink"] = Colour(kInk);
    out["paper"] = Colour(kPaper);
    out["playAgain"] = {{"edges", ToJson(kPlayAgainEdges)},
                        {"label", ToJson(kPlayAgainLabel)},
                        {"labelColours", Each(kPlayAgainLabelColours)},
                        {"frames", Each(kPlayAgainFrames)},
                        {"frameColour", ToJson(kPlayAgainFrameColour)},
                        {"search", ToJson(kPlayAgainSearch)},
                        {"click", ToJson(kPlayAgainClick)}};
    out["landmarks"] = Json::array();
    for (const Landmark& landmark : kLandmarks) {
        out["landmarks"].push_back({{"references", ToJson(landmark.references)},
                                    {"offset", ToJson(landmark.offset)},
                                    {"kind", landmark.kind}});
    }
    out["probes"] = Json::object();
    for (std::size_t position = 0; position < kProbes.size(); ++position) {
        const Probe& probe = kProbes[position];
        if (probe.references.empty())
            continue;
        Json& entry = out["probes"][std::to_string(position)];
        entry = {{"references", ToJson(probe.references)},
                 {"search", ToJson(probe.search)},
                 {"clickFrom", ClickFromName(probe.clickFrom)}};
        if (probe.clickFrom != ClickFrom::SearchRect)
            entry["click"] = ToJson(probe.click);
    }
    for (const int kind : {kMainBoard, kEndOfGame, kTitleScreen, kReadyScreen, kPausedScreen})
        out["probeOrder"][std::to_string(kind)] = ToJson(ProbesOf(kind));
    out["board"] = {{"region", ToJson(kBoard)},
                    {"markers", ToJson(kTileMarkers)},
                    {"letter", ToJson(kTileLetter)},
                    {"click", ToJson(kTileClick)},
                    {"quTile", ToJson(kQuTileImages)},
                    {"wildcardColumn", ToJson(kWildcardColumn)},
                    {"wildcardMarker", ToJson(kWildcardMarker)},
                    {"pointerOverBoard", ToJson(kPointerOverBoard)}};
    out["bonus"] = {{"area", ToJson(kFallbackArea)},
                    {"targets", ToJson(kFallbackTargets)},
                    {"picture", ToJson(kBoardPicture)}};
    out["tokenCount"] = ToJson(kTokenCount);
    return out;
}

}  // namespace

int RunLayout(const CommandArgs& args) {
    if (!args.empty())
        return UsageError("layout", "unexpected argument '" + args[0] + "'");
    std::fputs((LayoutJson().dump(2) + "\n").c_str(), stdout);
    return FinishOutput("layout", 0);
}

}  // namespace vexmora::cli

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "screen/ScreenState.h"

// The game's layout as the screen reader sees it, in one table: which reference images stand
// for what, where each element lies relative to the game origin (the point the landmark of the
// located screen gives), and the colour tolerances of each search. Every reading stage, the
// command-line companion's `layout` command and (through its JSON) the game stand-in's contract
// check take their numbers from here.
namespace vexmora::layout {

// A rectangle relative to a point: the game origin, or the centre of a match. Inclusive.
struct Offsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Rect At(Point p) const { return {p.x + left, p.y + top, p.x + right, p.y + bottom}; }
};

// --- Screen kinds: which landmark located the game area ----------------------------------------
inline constexpr int kNoScreen = 0;
inline constexpr int kMainBoard = 1;
inline constexpr int kEndOfGame = 2;
inline constexpr int kTitleScreen = 3;
inline constexpr int kReadyScreen = 4;
inline constexpr int kPausedScreen = 5;

// --- Colour tolerances (per channel) -------------------------------------------------------------
// The end-of-game button's edge is shaded and needs more room than the textures.
inline constexpr int kButtonEdgeTolerance = 35;
inline constexpr int kLandmarkTolerance = 25;
inline constexpr int kProbeTolerance = 25;
// The free-tile and wildcard markers, and the ink the recogniser takes around a letter.
inline constexpr int kMarkerTolerance = 5;
inline constexpr int kQuTileTolerance = 25;
inline constexpr int kTileInkTolerance = 90;
inline constexpr int kTokenInkTolerance = 25;
inline constexpr int kFallbackTolerance = 0;

// Letters and digits are black ink on white paper.
inline constexpr std::uint32_t kInk = Rgb(0, 0, 0);
inline constexpr std::uint32_t kPaper = Rgb(255, 255, 255);

// --- The end-of-game button ----------------------------------------------------------------------
// Its left edges, tried in this order, both as the landmark of the end-of-game screen and as the
// fallback of probe 7.
inline constexpr int kPlayAgainEdges[] = {998, 997, 996};
// A match of an edge is the button when a dark label lies to its right (enough pixels of one of
// the label colours) and the orange frame above or below it; rectangles relative to the match.
struct ColourCount {
    std::uint32_t colour;
    int tolerance;
    int minimum;
};
inline constexpr Offsets kPlayAgainLabel{35, -8, 140, 10};
inline constexpr ColourCount kPlayAgainLabelColours[] = {
    {Rgb(33, 33, 33), 5, 50},
    {Rgb(0, 0, 0), 5, 50},
};
inline constexpr Offsets kPlayAgainFrames[] = {{20, 12, 30, 28}, {20, -23, 30, -7}};
inline constexpr ColourCount kPlayAgainFrameColour{Rgb(255, 150, 0), kButtonEdgeTolerance, 10};
// Where probe 7 looks for the button around the origin, and the part clicked, relative to the
// edge's match.
inline constexpr Offsets kPlayAgainSearch{-82, -66, 216, 86};
inline constexpr Offsets kPlayAgainClick{30, -12, 152, 15};

// --- Landmarks -----------------------------------------------------------------------------------
// After the end-of-game button, the landmarks in the order they are tried: reference images,
// offset of the game origin from the match centre, screen kind.
struct Landmark {
    std::span<const int> references;
    Point offset;
    int kind;
};
inline constexpr int kMainBoardLandmark[] = {157};
inline constexpr int kPausedLandmark[] = {214};
inline constexpr int kTitleLandmark[] = {170};
inline constexpr int kReadyLandmark[] = {172, 173};
inline constexpr Landmark kLandmarks[] = {
    {kMainBoardLandmark, {10, 5}, kMainBoard},
    {kPausedLandmark, {10, 5}, kPausedScreen},
    {kTitleLandmark, {0, 0}, kTitleScreen},
    {kReadyLandmark, {0, 0}, kReadyScreen},
};

// --- Probes --------------------------------------------------------------------------------------
// What a found element's click rectangle is measured from: the probe's own search rectangle is
// clicked as it is, or a narrower one around the match centre or the origin.
enum class ClickFrom { SearchRect, Match, Origin };
struct Probe {
    std::span<const int> references = {};  // tried in order; none for a position never probed
    Offsets search = {};                   // relative to the origin
    ClickFrom clickFrom = ClickFrom::SearchRect;
    Offsets click = {};
};
inline constexpr int kPlayButton[] = {171, 174};
inline constexpr int kResumeButton[] = {215};
inline constexpr int kGiveUpButton[] = {213};
inline constexpr int kContinueButton[] = {212};
inline constexpr int kNiceButton[] = {211};
inline constexpr int kOkButton[] = {189};
inline constexpr int kGoButton[] = {172, 173};
inline constexpr int kPlayAgainButton[] = {190};
inline constexpr int kConfirmButton[] = {186, 187};
inline constexpr int kClearButton[] = {184, 185};
inline constexpr int kBonusScreen[] = {191};
inline constexpr int kPopUp[] = {201};
// The rectangle of a position never probed; it is never clicked.
inline constexpr Rect kUnprobedRect{0, 10, 0, 10};
// The probe of each screen-state position, in position order (0 = ScreenState::kPlayButton ...).
inline constexpr std::array<Probe, ScreenState::kPositionCount> kProbes = {{
    {kPlayButton, {168, -56, 242, -22}},
    {kResumeButton, {124, -156, 200, -122}},
    {kGiveUpButton, {518, -427, 590, -404}},
    {kContinueButton, {94, -98, 332, 1}, ClickFrom::Match, {-11, -7, 130, 25}},
    {kNiceButton, {134, -117, 277, -83}},
    {kOkButton, {169, -116, 242, -84}},
    {kGoButton, {-24, -21, 96, 24}, ClickFrom::Match, {-5, -9, 78, 11}},
    {kPlayAgainButton, {143, -174, 285, -141}},
    {kConfirmButton, {355, 8, 408, 49}, ClickFrom::Origin, {358, 22, 407, 48}},
    {kClearButton, {12, 12, 53, 50}, ClickFrom::Origin, {12, 23, 53, 50}},
    {},
    {kBonusScreen, {80, -294, 98, -276}},
    {kPopUp, {9, -101, 45, -65}},
    {},
    {},
}};

// The probes each screen kind runs, in order.
inline constexpr int kMainBoardProbes[] = {
    ScreenState::kContinueButton, ScreenState::kNiceButton,      ScreenState::kPopUp,
    ScreenState::kBonusScreen,    ScreenState::kPlayAgainButton, ScreenState::kOkButton,
    ScreenState::kClearButton,    ScreenState::kConfirmButton,   ScreenState::kPlayButton,
};
inline constexpr int kEndOfGameProbes[] = {ScreenState::kPlayAgainButton};
inline constexpr int kTitleProbes[] = {ScreenState::kPlayButton};
inline constexpr int kReadyProbes[] = {ScreenState::kGoButton};
inline constexpr int kPausedProbes[] = {ScreenState::kResumeButton};
constexpr std::span<const int> ProbesOf(int kind) {
    switch (kind) {
        case kMainBoard:
            return kMainBoardProbes;
        case kEndOfGame:
            return kEndOfGameProbes;
        case kTitleScreen:
            return kTitleProbes;
        case kReadyScreen:
            return kReadyProbes;
        case kPausedScreen:
            return kPausedProbes;
        default:
            return {};
    }
}

// --- The main board ------------------------------------------------------------------------------
// Where the free tiles' markers are sought, relative to the origin.
inline constexpr Offsets kBoard{9, -327, 405, -17};
// Free-tile markers, in the order their kinds are exhausted.
inline constexpr int kTileMarkers[] = {182, 198, 210, 188, 197, 199, 200, 202, 196};
// A tile's letter area relative to its marker's centre, and the click point from the area's
// top-left corner.
inline constexpr Offsets kTileLetter{1, 2, 28, 30};
inline constexpr Point kTileClick{5, 5};
// Parts of the Qu tile's face, for a tile the recogniser cannot read.
inline constexpr int kQuTileImages[] = {203, 204, 208, 209};
// The column of wildcard tiles beside the board, and their marker.
inline constexpr Offsets kWildcardColumn{431, -338, 478, -138};
inline constexpr int kWildcardMarker[] = {183};
// The user's pointer resting here freezes the board's letters.
inline constexpr Offsets kPointerOverBoard{9, -329, 404, -40};

// --- The bonus screen ----------------------------------------------------------------------------
// Its gold targets, sought in this area, and the middle of the field kept as a picture.
inline constexpr Offsets kFallbackArea{33, -302, 452, -96};
inline constexpr int kFallbackTargets[] = {192, 193, 194, 195};
inline constexpr Offsets kBoardPicture{20, -196, 395, -45};

// --- The end-of-game screen ----------------------------------------------------------------------
inline constexpr Offsets kTokenCount{202, -222, 262, -208};

}  // namespace vexmora::layout

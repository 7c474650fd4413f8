#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "recog/TextRecog.h"
#include "screen/CaptureSearch.h"

namespace vexmora {

// The fourth reading stage: the letters of the main board's free tiles and where to click each,
// and the token count of the end-of-game screen, read around the game origin.
class BoardReader {
public:
    // search must outlive this object.
    explicit BoardReader(CaptureSearch& search);
    ~BoardReader();
    BoardReader(const BoardReader&) = delete;
    BoardReader& operator=(const BoardReader&) = delete;

    // The recogniser's template table (tests give their own); the program's by default.
    void SetLetterTemplates(std::span<const int> table);
    // Reads every glyph from a fresh capture (for checking the fast reading).
    void SetPlainReading(bool plain);

    struct Board {
        // Lower case, "qu" for the Qu tile, one '*' per wildcard, last.
        std::string letters;
        // The window point to click for each character of letters.
        std::vector<Point> tilePoints;
    };
    // The free tiles.
    Board Read(WindowId window, Point origin);
    // The wildcard tiles alone: one '*' and one point each.
    Board ReadWildcards(WindowId window, Point origin);
    // The recogniser's text for a tile's letter rectangle (window coordinates, inclusive).
    std::string ReadTileLetter(WindowId window, Rect inclusive);
    // The token count on the end-of-game screen (may be negative when the number reads so).
    int ReadTokens(WindowId window, Point origin);

private:
    CaptureSearch& m_search;
    std::unique_ptr<TextRecog> m_recog;
};

}  // namespace vexmora

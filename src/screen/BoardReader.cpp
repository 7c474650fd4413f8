// Reading the free tiles of the main board and the token count.
#include "screen/BoardReader.h"

#include "recog/LetterTemplates.h"
#include "screen/GameLayout.h"

namespace vexmora {

BoardReader::BoardReader(CaptureSearch& search)
    : m_search(search), m_recog(std::make_unique<TextRecog>(search.Snapshot())) {}

BoardReader::~BoardReader() = default;

void BoardReader::SetLetterTemplates(std::span<const int> table) {
    const bool plain = m_search.Mode() == SearchMode::Literal;
    m_recog = std::make_unique<TextRecog>(m_search.Snapshot(), std::nullopt, table);
    m_recog->SetPlainReading(plain);
}

void BoardReader::SetPlainReading(bool plain) {
    m_recog->SetPlainReading(plain);
}

std::string BoardReader::ReadTileLetter(WindowId window, Rect inclusive) {
    m_recog->Configure(window, kTemplateSetTileLetters);
    return m_recog->ReadText(inclusive.left, inclusive.top, inclusive.right, inclusive.bottom, layout::kInk,
                             layout::kPaper, /*learn=*/false, m_search.Tolerance(layout::kTileInkTolerance),
                             /*gap=*/1, /*crop=*/true, m_search.Tolerance(layout::kMarkerTolerance));
}

BoardReader::Board BoardReader::Read(WindowId window, Point origin) {
    Board board;
    for (const CaptureSearch::Marker& marker : m_search.ScanMarkers(
             window, layout::kBoard.At(origin), layout::kTileMarkers, layout::kMarkerTolerance)) {
        // The letter lies to the lower right of the marker.
        const Rect letter = layout::kTileLetter.At(marker.at);
        std::string text = ReadTileLetter(window, letter);
        if (text.empty() || text[0] == '.') {
            if (m_search.FindFirstReference(window, layout::kQuTileImages, letter, layout::kQuTileTolerance))
                text = "qu";
        }
        if (text.empty() || text[0] == '.')
            continue;  // an unread tile is left out
        const Point click{letter.left + layout::kTileClick.x, letter.top + layout::kTileClick.y};
        if (text == "qu") {
            board.letters += "qu";
            board.tilePoints.push_back(click);
            board.tilePoints.push_back(click);
        } else {
            board.letters += text[0];
            board.tilePoints.push_back(click);
        }
    }
    Board wildcards = ReadWildcards(window, origin);
    board.letters += wildcards.letters;
    board.tilePoints.insert(board.tilePoints.end(), wildcards.tilePoints.begin(), wildcards.tilePoints.end());
    return board;
}

BoardReader::Board BoardReader::ReadWildcards(WindowId window, Point origin) {
    Board wildcards;
    for (const CaptureSearch::Marker& marker : m_search.ScanMarkers(
             window, layout::kWildcardColumn.At(origin), layout::kWildcardMarker, layout::kMarkerTolerance)) {
        wildcards.letters += '*';
        wildcards.tilePoints.push_back(marker.at);
    }
    return wildcards;
}

int BoardReader::ReadTokens(WindowId window, Point origin) {
    const Rect tokens = layout::kTokenCount.At(origin);
    m_recog->Configure(window, kTemplateSetTokens);
    const std::string text =
        m_recog->ReadText(tokens.left, tokens.top, tokens.right, tokens.bottom, layout::kInk, layout::kPaper,
                          /*learn=*/false, m_search.Tolerance(layout::kTokenInkTolerance), /*gap=*/1,
                          /*crop=*/true, /*colourTolerance=*/m_search.Tolerance(0));
    return TextRecog::ParseNumber(text);
}

}  // namespace vexmora

#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vexmora {

// What one reading of the game screen found: one character per position, 'X' where the element
// of that position was found and '.' elsewhere. The text travels through the program as it is
// (15 characters); this type names the positions and reads and writes them.
class ScreenState {
public:
    // The positions. 0 to 7 are the game's buttons and screens the player clicks (a move {i}
    // clicks the element of position i); 10, 13 and 14 are never probed.
    enum Position : int {
        kPlayButton = 0,       // the title screen's button
        kResumeButton = 1,     // the paused screen's button
        kGiveUpButton = 2,     // offered on a stalled board
        kContinueButton = 3,   // the board-cleared screen's button
        kNiceButton = 4,       // the long-word pop-up's button
        kOkButton = 5,         // the welcome pop-up's button
        kGoButton = 6,         // the ready screen's button
        kPlayAgainButton = 7,  // the end-of-game screen's button
        kConfirmButton = 8,    // confirms the word laid on the board
        kClearButton = 9,      // takes the laid tiles back
        kBonusScreen = 11,     // the bonus screen, whose targets are clicked
        kPopUp = 12,           // a pop-up covers the board
    };
    // The names of the positions (as the layout table's JSON gives them).
    static constexpr std::pair<Position, std::string_view> kPositionNames[] = {
        {kPlayButton, "playButton"},       {kResumeButton, "resumeButton"},
        {kGiveUpButton, "giveUpButton"},   {kContinueButton, "continueButton"},
        {kNiceButton, "niceButton"},       {kOkButton, "okButton"},
        {kGoButton, "goButton"},           {kPlayAgainButton, "playAgainButton"},
        {kConfirmButton, "confirmButton"}, {kClearButton, "clearButton"},
        {kBonusScreen, "bonusScreen"},     {kPopUp, "popUp"},
    };
    static constexpr int kPositionCount = 15;
    // Positions 0 to kButtonCount - 1 are clicked as moves.
    static constexpr int kButtonCount = 8;

    // Nothing found.
    ScreenState() = default;
    // A state text as the reading gave it; a text shorter than kPositionCount shows nothing at
    // the positions it lacks.
    explicit ScreenState(std::string_view text) : m_text(text) {}

    // The text of a reading that found nothing.
    static const std::string& EmptyText() {
        static const std::string empty(kPositionCount, '.');
        return empty;
    }

    // Whether the element of the position was found.
    bool Shows(int position) const {
        return position >= 0 && static_cast<std::size_t>(position) < m_text.size() &&
               m_text[static_cast<std::size_t>(position)] == 'X';
    }
    // Records what the probe of the position found ('X' or '.'); a position beyond the text is
    // ignored.
    void Set(int position, char found) {
        if (position >= 0 && static_cast<std::size_t>(position) < m_text.size())
            m_text[static_cast<std::size_t>(position)] = found;
    }
    // The first of the button positions that shows, or -1.
    int FirstButton() const {
        for (int position = 0; position < kButtonCount; ++position) {
            if (Shows(position))
                return position;
        }
        return -1;
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text = EmptyText();
};

}  // namespace vexmora

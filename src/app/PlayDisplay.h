#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexmora {

// What the play controller and the game statistics need of the main window: its status texts,
// the button pictures, the status display panel, the word list's selection, and the window
// state around it. Implemented by the main window. User-interface thread only.
class PlayDisplay {
public:
    virtual ~PlayDisplay() = default;

    // Status texts 0..4: 0 the activity line, 1 the elapsed AutoPlay time, 2 the games, 4 the
    // tokens. Replaces the text of the slot and repaints it when asked.
    virtual void SetStatusText(int slot, const std::string& text, bool repaint) = 0;
    // On: the AutoPlay button shows STOP, Show Hint and Play Hint are disabled. Off: normal
    // pictures, Play Hint enabled, Show Hint enabled while the window is expanded.
    virtual void ShowPlayingState(bool autoPlayOn) = 0;
    // Keeps the 15-character screen state for the status display and repaints it.
    virtual void SetScreenState(const std::string& screenState) = 0;
    // Marks where the first move code lands on the status display.
    virtual void ShowMoves(const std::vector<int>& moveCodes) = 0;
    // The text of the word list's selected item; nothing when no item is selected.
    virtual std::optional<std::string> SelectedWord() const = 0;
    // The support component's "Send Bug Report" form (window class "libBRDlg") is open.
    virtual bool BugReportFormOpen() const = 0;
    // Hides the main window and puts the program's icon in the tray.
    virtual void HideToTray() = 0;
};

}  // namespace vexmora

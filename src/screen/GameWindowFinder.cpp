// Finding the browser window that shows the game, and keeping track of it.
#include "screen/GameWindowFinder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vexmora {
namespace {

// Class names of shell parts, docks, tool and helper windows that are large and titled but
// never show the game.
constexpr std::array<std::string_view, 40> kExcludedClasses = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "Conky",  // the desktop system monitor draws a large titled window on the desktop
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

// Browser window classes whose page zoom Ctrl+0 resets: the Windows ones, then their X11
// WM_CLASS names.
constexpr std::array<std::string_view, 9> kBrowserClasses = {
    "IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass", "Chromium", "chromium", "Google-chrome", "firefox",
    "Firefox", "Microsoft-edge",
};

// The Edge frame hosts other apps too; it is Edge when a descendant's title says so.
constexpr std::string_view kEdgeFrameClass = "ApplicationFrameWindow";
constexpr std::string_view kEdgeTitle = "Microsoft Edge";

// The longest title and class name read, as fixed buffers of 250 and 100 bytes would hold.
constexpr std::size_t kTitleLimit = 249;
constexpr std::size_t kClassLimit = 99;

constexpr int kMinCandidateWidth = 450;   // exclusive
constexpr int kMinCandidateHeight = 400;  // exclusive
constexpr std::uint32_t kZoomResetDelayMs = 3000;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    return found != text.end() || part.empty();
}

}  // namespace

GameWindowFinder::GameWindowFinder(Desktop& desktop, Input& input, Clock& clock, const PointerInput& pointer,
                                   std::vector<WindowId> ownWindows)
    : m_desktop(desktop),
      m_input(input),
      m_clock(clock),
      m_pointer(pointer),
      m_ownWindows(std::move(ownWindows)) {}

bool GameWindowFinder::IsOwnWindow(WindowId window) const {
    return std::find(m_ownWindows.begin(), m_ownWindows.end(), window) != m_ownWindows.end();
}

bool GameWindowFinder::IsCandidateWindow(WindowId window) const {
    if (!m_desktop.IsVisible(window) || m_desktop.IsMinimised(window))
        return false;
    const std::string fullTitle = m_desktop.Title(window);
    const std::string_view title = std::string_view(fullTitle).substr(0, kTitleLimit);
    if (title.empty())
        return false;
    const std::string fullClass = m_desktop.ClassName(window);
    const std::string_view className = std::string_view(fullClass).substr(0, kClassLimit);
    for (std::string_view excluded : kExcludedClasses) {
        if (Contains(className, excluded))
            return false;
    }
    if (Contains(title, "Microsoft Store"))
        return false;
    if (IsOwnWindow(window))
        return false;
    const Rect outer = m_desktop.OuterRect(window);
    return outer.Width() > kMinCandidateWidth && outer.Height() > kMinCandidateHeight;
}

WindowId GameWindowFinder::Find(Point gameOrigin) {
    const WindowId desktopWindow = m_desktop.DesktopWindow();
    const WindowId confirmed = m_confirmedGameWindow;
    if (confirmed != kNoWindow && m_desktop.IsWindow(confirmed) && confirmed != desktopWindow) {
        // The user minimised the game: it is out of reach until they restore it, and no other
        // window stands in for it meanwhile.
        if (m_desktop.IsMinimised(confirmed))
            return kNoWindow;
        if (m_desktop.IsVisible(confirmed))
            return confirmed;
    }

    const bool haveOrigin = gameOrigin != Point{0, 0};
    std::vector<WindowId> candidates;
    for (WindowId window : m_desktop.TopLevelWindows()) {
        if (window != desktopWindow && !IsOwnWindow(window) && IsCandidateWindow(window))
            candidates.push_back(window);
    }
    if (!candidates.empty()) {
        // The front-most candidate, unless full rounds of the search found no game in it: then
        // the ones behind it in turn (another browser window may be in front of the game's).
        const WindowId window = candidates[m_candidateRounds % candidates.size()];
        if (haveOrigin && m_confirmedGameWindow == kNoWindow) {
            // The game area was located in this window last time: it is the game's window only
            // if the game origin really lies on it, not on something covering it.
            const Point screen = m_pointer.WindowPointToScreen(window, gameOrigin);
            if (TopLevelAncestor(m_desktop.WindowAt(screen)) == window)
                m_confirmedGameWindow = window;
        }
        if (haveOrigin && m_confirmedGameWindow != window) {
            m_confirmedGameWindow = kNoWindow;
            return kNoWindow;
        }
        return window;
    }
    return kNoWindow;
}

bool GameWindowFinder::IsInFrontForPlay(WindowId gameWindow) const {
    // Under a window manager whose focus follows the mouse, the pointer put back over the
    // program's own window after a click hands it the focus; that takes nothing from the game.
    const WindowId foreground = m_desktop.ForegroundWindow();
    return foreground == gameWindow || IsOwnWindow(foreground);
}

Point GameWindowFinder::CursorIn(WindowId window) const {
    if (window == kNoWindow || !m_desktop.IsWindow(window))
        return {-1, -1};
    const Point cursor = m_input.PointerPosition();
    const Rect outer = m_desktop.OuterRect(window);
    if (cursor.x >= outer.left && cursor.x <= outer.right && cursor.y >= outer.top &&
        cursor.y <= outer.bottom)
        return {cursor.x - outer.left, cursor.y - outer.top};
    return {-1, -1};
}

void GameWindowFinder::SearchRoundFailed() {
    ++m_candidateRounds;
    m_areaHoldsZoom = false;
}

bool GameWindowFinder::Track(WindowId gameWindow, bool areaLocated) {
    if (gameWindow == kNoWindow) {
        // A minimised game window is the same game window when it is restored. One that is
        // gone is not: X11 hands a closed window's id to the next window of a new client, so a
        // browser opened again may come back under the same id, and its zoom must be reset.
        if (m_lastGameWindow != kNoWindow && !m_desktop.IsMinimised(m_lastGameWindow) &&
            !IsCandidateWindow(m_lastGameWindow))
            m_lastGameWindow = kNoWindow;
        return false;
    }
    m_gameWindowRect = m_desktop.OuterRect(gameWindow);
    bool changed = m_gameWindowRect.Width() != m_lastGameWindowRect.Width() ||
                   m_gameWindowRect.Height() != m_lastGameWindowRect.Height();
    m_lastGameWindowRect = m_gameWindowRect;

    const std::uint32_t now = m_clock.TickMs();
    if (!m_windowChangeTickSet) {
        m_windowChangeTick = now;
        m_windowChangeTickSet = true;
    }
    if (gameWindow != m_lastGameWindow) {
        changed = true;
        m_zoomResetPending = true;
        m_areaHoldsZoom = false;
        m_windowChangeTick = now;
    }
    // A game area located in the window is read at the zoom its page is shown at: the user may
    // have zoomed the page to make up for the screen's scale, and Ctrl+0 would lose the game. The
    // reset waits until a whole search round has not found it again (a moment between screens is
    // not enough).
    const bool located = areaLocated && !changed;
    if (located)
        m_areaHoldsZoom = true;
    // The zoom keys go to whatever has the keyboard (the program's own window, say, right after
    // the user clicked it), so wait until the game window is in front and holds the keyboard,
    // and has had time to settle.
    if (m_zoomResetPending && !located && !m_areaHoldsZoom && m_desktop.ForegroundWindow() == gameWindow &&
        m_desktop.KeyboardFocusWindow() == gameWindow &&
        static_cast<std::uint32_t>(now - m_windowChangeTick) >= kZoomResetDelayMs) {
        m_zoomResetPending = false;
        ResetBrowserZoom(gameWindow);
    }
    m_lastGameWindow = gameWindow;
    return changed;
}

void GameWindowFinder::ResetBrowserZoom(WindowId window) {
    const std::string fullClass = m_desktop.ClassName(window);
    const std::string_view className = std::string_view(fullClass).substr(0, kClassLimit);
    bool browser = std::any_of(kBrowserClasses.begin(), kBrowserClasses.end(),
                               [&](std::string_view known) { return Contains(className, known); });
    if (!browser && Contains(className, kEdgeFrameClass))
        browser = FindChildWindowByTitle(window, {std::string(kEdgeTitle)}, {}, false) != kNoWindow;
    if (!browser)
        return;
    m_input.KeyDown(VirtualKey::Control);
    m_input.KeyDown(VirtualKey::Digit0);
    m_input.KeyUp(VirtualKey::Digit0);
    m_input.KeyUp(VirtualKey::Control);
}

WindowId GameWindowFinder::FindChildWindowByTitle(WindowId parent, const std::vector<std::string>& include,
                                                  const std::vector<std::string>& exclude,
                                                  bool caseSensitive) const {
    const auto has = [caseSensitive](std::string_view title, const std::string& part) {
        return caseSensitive ? Contains(title, part) : ContainsIgnoringCase(title, part);
    };
    for (WindowId child : m_desktop.Descendants(parent)) {
        const std::string title = m_desktop.Title(child);
        if (title.empty())
            continue;
        const bool included = std::all_of(include.begin(), include.end(),
                                          [&](const std::string& part) { return has(title, part); });
        const bool excluded = std::any_of(exclude.begin(), exclude.end(),
                                          [&](const std::string& part) { return has(title, part); });
        if (included && !excluded)
            return child;
    }
    return kNoWindow;
}

WindowId GameWindowFinder::TopLevelAncestor(WindowId window) const {
    if (window == kNoWindow)
        return kNoWindow;
    const WindowId desktopWindow = m_desktop.DesktopWindow();
    while (window != desktopWindow) {
        const WindowId parent = m_desktop.Parent(window);
        if (parent == kNoWindow || parent == desktopWindow)
            break;
        window = parent;
    }
    return window;
}

}  // namespace vexmora

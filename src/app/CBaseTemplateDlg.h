#pragma once

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayDisplay.h"
#include "app/PlaySession.h"
#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerWindow.h"  // StatusBarTicker::Window needs the complete type
#include "widgets/CSkinDialog.h"
#include "widgets/DisplaySource.h"
#include "widgets/contextList.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSystemTrayIcon;

namespace vexmora {

class Capture;
class Clock;
class Desktop;
class EventPump;
class Input;
class QtTimerHost;
class SupportComponent;
class ZindleDisplay;

// What the main window works with: the platform, and where its files are.
struct MainWindowServices {
    Desktop& desktop;
    Capture& capture;
    Input& input;
    Clock& clock;
    EventPump& events;
    // The settings file.
    std::string settingsPath;
    // The folder the word list and the start-up sound are resolved against.
    std::string programFolder;
    // The news ticker's file.
    std::string tickerUrl;
    // Where bug reports are saved.
    std::string reportFolder;
};

// The window's size and the status display's place after the DPI adjustment.
struct DpiLayout {
    QRect display;
    QSize window;
};
// The adjustment for a screen of dpiX x dpiY dots per inch and a skin of skinSize pixels:
// nothing at an average of 96 or less; above it the status display at (8, 11) 220 x 180 and the
// window at 1.03 times the skin's width by 1.18, 1.21 (above 120) or 1.39 (above 144) times
// its height.
std::optional<DpiLayout> DpiAdjustment(int dpiX, int dpiY, QSize skinSize);

// The main window: the skinned dialog with the status display, the word list and its ordering
// buttons, the play buttons, the status texts, the news ticker strip, the menus and the tray
// icon. It displays a play session (the engine, the game screen reader and the play controller)
// that it owns and feeds with its word list, its timers and its own windows.
class CBaseTemplateDlg : public CSkinDialog, public PlayDisplay, public DisplaySource {
    Q_OBJECT
public:
    // Control ids.
    static constexpr int kDisplayId = 1009;
    static constexpr int kTickerPlaceId = 1010;
    static constexpr int kWordListId = 1013;
    static constexpr int kAlphaId = 1017;
    static constexpr int kLengthId = 1018;
    static constexpr int kRandomId = 1019;
    // Commands of the menus and the word list.
    static constexpr int kProgramOptionsCommand = 32771;
    static constexpr int kRequestFeatureCommand = 32772;
    static constexpr int kAboutCommand = 32774;
    static constexpr int kWebsiteCommand = 32775;
    static constexpr int kBugReportCommand = 32777;
    static constexpr int kRoomsCommand = 32778;
    static constexpr int kInstructionsCommand = 32781;
    static constexpr int kTrayRestoreCommand = 32789;
    static constexpr int kTrayOptionsCommand = 32791;
    // The word list's menu: its own ids, carried out here.
    static constexpr int kDefinitionCommand = contextList::kDefinitionCommand;
    static constexpr int kRemoveCommand = contextList::kRemoveCommand;
    static constexpr int kDictionaryEditorCommand = 32799;
    static constexpr int kExitCommand = 57665;
    // The skin's size and so the window's client size at start-up (template 102).
    static constexpr int kClientWidth = 227;
    static constexpr int kClientHeight = 328;
    static constexpr int kCollapseDistance = 240;
    static constexpr int kWordListColumnWidth = 40;
    static constexpr int kBackgroundBitmap = 156;
    static constexpr int kApplicationIcon = 128;
    // How long a notice stays on the activity line in place of the play controller's texts (ms).
    static constexpr std::uint32_t kNoticeMs = 10000;

    using UrlOpener = std::function<void(const std::string& url)>;

    // settings is the application's record; it is loaded by Initialise.
    CBaseTemplateDlg(MainWindowServices services, Settings& settings, QWidget* parent = nullptr);
    ~CBaseTemplateDlg() override;

    // The start-up: settings, sound, captions, counters, tray icon, layout, DPI adjustment,
    // news ticker and the play controller's timers. Once, before the window is shown. A settings
    // file or start-up sound that cannot be used is told on the activity line (ShowNotice).
    void Initialise();
    // Shows text on the activity line for kNoticeMs (the services' clock) in place of the play
    // controller's texts; a notice given while another shows follows it.
    void ShowNotice(std::string text);

    // The fixed pixel layout of the controls (client pixels below the menu bar).
    void LayOut();
    // The DPI adjustment for the given screen resolution (see DpiAdjustment).
    void AdjustForDpi(int dpiX, int dpiY);
    // Collapse / Expand (button 1006).
    void CollapseOrExpand();
    // The ordering buttons 1017, 1018 and 1019.
    void OrderAlphabetically();
    void OrderByLength();
    void OrderRandomly();
    // A command of the menus, the tray menu or the word list's menu.
    void OnCommand(int commandId);

    // PlayDisplay.
    void SetStatusText(int slot, const std::string& text, bool repaint) override;
    void ShowPlayingState(bool autoPlayOn) override;
    void SetScreenState(const std::string& screenState) override;
    void ShowMoves(const std::vector<int>& moveCodes) override;
    std::optional<std::string> SelectedWord() const override;
    bool BugReportFormOpen() const override;
    void HideToTray() override;

    // DisplaySource.
    const Bitmap* ProbeImage(int position) const override;
    const Bitmap* BoardPicture() const override;
    Rect BoardPictureRect() const override;
    int ScreenKind() const override;
    bool AlwaysHint() const override;
    std::string HintWord() const override;
    Point PlayPoint() const override;

    // A control's rectangle in client pixels (below the menu bar), as laid out.
    QRect ControlRect(int controlId) const;
    // The window's client size without the menu bar.
    QSize ClientSize() const;
    // The control with that id (1009, 1010, 1013, 1017..1019, or a picture button), or null.
    QWidget* Control(int controlId) const;
    contextList& List() const { return *m_list; }
    ZindleDisplay& Display() const { return *m_display; }
    QMenuBar& MenuBar() const { return *m_menuBar; }
    QMenu& TrayMenu() const { return *m_trayMenu; }
    PlayController& Controller() const { return m_session->Controller(); }
    EngineMoveSource& Moves() const { return m_session->Moves(); }
    GameScreen& Screen() const { return m_session->Screen(); }
    SupportComponent& Support() const { return *m_support; }
    // Replaces how web pages are opened (QDesktopServices by default); tests record them.
    void SetUrlOpener(UrlOpener opener);
    // The tray icon is shown.
    bool TrayIconShown() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void BuildMenus();
    void BuildTrayIcon();
    void ApplyTopmost();
    void ProgramOptions();
    void ShowDefinition();
    void RemoveFromDictionary();
    void RestoreFromTray();
    void OpenUrl(const std::string& url);
    void SetClientRect(QWidget& control, int x, int y, int width, int height);
    enum class ListOrder { Random, Alphabetic, Length };
    // Keeps the chosen order in the settings and their file and marks its button.
    void SetListOrder(ListOrder order);
    std::vector<WindowId> OwnWindows() const;
    // The notice the activity line shows now; null when none is due any more.
    const std::string* CurrentNotice();
    bool IsAutoPlayButtonAt(Point screenPoint) const;

    MainWindowServices m_services;
    Settings& m_settings;

    // The word list and the status display are children of the window; the session, which
    // fills the list from its engine's worker, is stopped first when the window goes.
    ZindleDisplay* m_display = nullptr;
    contextList* m_list = nullptr;
    QIcon m_applicationIcon;

    QPushButton* m_alphaButton = nullptr;
    QPushButton* m_lengthButton = nullptr;
    QPushButton* m_randomButton = nullptr;
    QLabel* m_tickerPlace = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;

    std::unique_ptr<QtTimerHost> m_timers;
    std::unique_ptr<PlaySession> m_session;
    std::unique_ptr<SupportComponent> m_support;
    SoundPlayer m_sound;
    StatusBarTicker m_ticker;
    UrlOpener m_urlOpener;
    // Notices shown one after another from m_noticeStartMs on, kNoticeMs each.
    std::vector<std::string> m_notices;
    std::uint32_t m_noticeStartMs = 0;
};

}  // namespace vexmora

// The main window's tray icon in a real system tray: trayer, a small panel from Debian, on the
// test's X display (scripts/with-display, with openbox or with no window manager).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <string>

#include "X11TrayDesktop.h"
#include "app/CBaseTemplateDlg.h"
#include "app/PlayController.h"
#include "platform/fake/FakePlatform.h"
#include "settings/CConfig.h"
#include "settings/SettingKeys.h"

namespace vexmora {
namespace {

// Waits, running the window's events, until the condition holds or ten seconds have passed:
// a panel starting and a window manager answering can take a while on a loaded machine.
template <typename Condition>
bool WaitFor(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}

Point Centre(const Rect& rect) {
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The main window with "Minimize to tray" set, shown on the X display; the game side runs on
// the fake desktop, which has no game. Control is held, so no news ticker starts.
class TrayX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X11 display";
        ASSERT_TRUE(m_x.Opened());
        ASSERT_TRUE(m_folder.isValid());
        m_fake.input.HoldControl(true);
        const std::string settingsPath =
            QDir(m_folder.path()).filePath(QStringLiteral("Korrimet.ini")).toStdString();
        CConfig(settingsPath).WriteInt(kMinimizeToTrayKey.section, kMinimizeToTrayKey.key, 1);
        MainWindowServices services{m_fake.desktop,
                                    m_fake.desktop,
                                    m_fake.input,
                                    m_fake.clock,
                                    m_fake.events,
                                    settingsPath,
                                    m_folder.path().toStdString(),
                                    "https://127.0.0.1:9/ticker.txt",
                                    m_folder.path().toStdString()};
        m_window = std::make_unique<CBaseTemplateDlg>(services, m_settings);
        m_window->Initialise();
        ASSERT_TRUE(m_settings.MinimizeToTray);
        m_window->show();
        ASSERT_TRUE(WaitFor([&] { return m_x.PresenceOf(Id()) == X11TrayDesktop::Presence::Shown; }));
    }

    void TearDown() override {
        m_window.reset();
        if (m_tray.state() != QProcess::NotRunning) {
            m_tray.terminate();
            m_tray.waitForFinished(5000);
        }
    }

    WindowId Id() const { return static_cast<WindowId>(m_window->winId()); }

    // Starts the panel with its tray at the top right of the screen.
    void StartTray() {
        const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
        ASSERT_FALSE(trayer.isEmpty()) << "trayer is not installed (scripts/setup installs it)";
        m_tray.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_tray.start(trayer, {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                              QStringLiteral("right"), QStringLiteral("--widthtype"),
                              QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24")});
        ASSERT_TRUE(m_tray.waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] { return m_x.TrayRunning(); })) << "trayer took no system tray";
    }

    std::optional<Rect> OurIconInTheTray() const {
        return m_x.EmbeddedIcon(static_cast<long>(getpid()), static_cast<long>(m_tray.processId()));
    }

    // Minimises the window the way the desktop offers: through the window manager where one
    // runs; without one, only the program itself can mark its window minimised. With a tray
    // the minimised state lasts only until the tray timer's tick.
    void Minimise() {
        if (m_x.WindowManagerRunning())
            m_x.Minimise(Id());
        else
            m_window->showMinimized();
    }

    // Sends the window to the tray: by minimising it where a window manager can; without one
    // no user can minimise a window (it has no title bar), so the tray timer's tick, which
    // follows a minimise, is given directly.
    void SendToTray() {
        if (m_x.WindowManagerRunning())
            Minimise();
        else
            m_window->Controller().OnTimer(PlayController::kTrayTimer);
    }

    // Back on the screen, in front, and the icon gone from the tray.
    void ExpectRestored(const char* how) {
        EXPECT_TRUE(WaitFor([&] {
            return m_window->isVisible() && !m_window->isMinimized() &&
                   m_x.PresenceOf(Id()) == X11TrayDesktop::Presence::Shown;
        })) << how;
        EXPECT_TRUE(WaitFor([&] { return m_window->isActiveWindow(); }))
            << how << ": the window has no focus";
        if (m_x.WindowManagerRunning()) {
            EXPECT_TRUE(WaitFor([&] { return m_x.ActiveWindow() == Id(); }))
                << how << ": the window is not in front";
        }
        EXPECT_FALSE(m_window->TrayIconShown()) << how;
        EXPECT_TRUE(WaitFor([&] { return !OurIconInTheTray(); })) << how << ": the icon stayed in the tray";
    }

    // A shown window of ours other than the main window and its menus has the pointer.
    bool PointerOverOurIcon() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != m_window.get() && !qobject_cast<QMenu*>(window) && window->isVisible() &&
                window->underMouse())
                return true;
        return false;
    }

    X11TrayDesktop m_x;
    QTemporaryDir m_folder;
    FakePlatform m_fake;
    Settings m_settings;
    std::unique_ptr<CBaseTemplateDlg> m_window;
    QProcess m_tray;
};

TEST_F(TrayX11Test, MinimisedToTheTray_ComesBackByDoubleClickAndByRestore) {
    StartTray();
    QAction* restore = nullptr;
    for (QAction* item : m_window->TrayMenu().actions())
        if (item->data().toInt() == CBaseTemplateDlg::kTrayRestoreCommand)
            restore = item;
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->text(), QStringLiteral("Restore"));

    for (const bool byMenu : {false, true}) {
        const char* how = byMenu ? "Restore in the icon's menu" : "double click on the icon";
        SendToTray();
        // Off the screen and off the task bar, and the icon is inside the tray's own window.
        std::optional<Rect> icon;
        ASSERT_TRUE(WaitFor([&] { return (icon = OurIconInTheTray()).has_value(); }))
            << "no icon of ours was embedded in the tray, before the " << how;
        // The panel grows for the new icon and moves to its corner; the icon is clicked there.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        ASSERT_TRUE(WaitFor([&] {
            icon = OurIconInTheTray();
            return icon && icon->top < screen.top() + 24 && icon->right > screen.right() - 24;
        })) << "the tray's icon is not at the screen's top right corner";
        EXPECT_TRUE(m_window->TrayIconShown());
        EXPECT_TRUE(WaitFor([&] {
            return !m_window->isVisible() && m_x.PresenceOf(Id()) == X11TrayDesktop::Presence::Hidden;
        })) << "the window did not leave the screen and the task bar";
        ASSERT_GT(icon->Width(), 0);
        ASSERT_GT(icon->Height(), 0);
        // As a user's hand does, the pointer rests on the icon before the click, until the
        // program has heard that it is over its icon and so takes the clicks there.
        m_x.MovePointer(Centre(*icon));
        ASSERT_TRUE(WaitFor([&] { return PointerOverOurIcon(); }))
            << "the program never saw the pointer on its icon";

        if (!byMenu) {
            m_x.Click(Centre(*icon), X11TrayDesktop::Button::Left, 2);
        } else {
            QMenu& menu = m_window->TrayMenu();
            // A single click does nothing: by the time the menu of the right click after it is
            // open, the window is still in the tray. The single click lands away from the
            // double click's place, so that it does not pair with it.
            const Point corner{icon->left + 1, icon->top + 1};
            ASSERT_GT(std::abs(Centre(*icon).x - corner.x) + std::abs(Centre(*icon).y - corner.y),
                      2 * QGuiApplication::styleHints()->mouseDoubleClickDistance());
            m_x.Click(corner, X11TrayDesktop::Button::Left, 1);
            m_x.Click(Centre(*icon), X11TrayDesktop::Button::Right, 1);
            ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); })) << "the icon's menu did not open";
            EXPECT_FALSE(m_window->isVisible()) << "a single click on the icon brought the window back";
            const QPoint item = menu.mapToGlobal(menu.actionGeometry(restore).center());
            m_x.MovePointer(Point{item.x(), item.y()});
            ASSERT_TRUE(WaitFor([&] { return menu.activeAction() == restore; }))
                << "Restore is not under the pointer";
            m_x.Click(Point{item.x(), item.y()}, X11TrayDesktop::Button::Left, 1);
        }
        ExpectRestored(how);
    }
}

// Where no program keeps a system tray, from the start or since the panel quit, minimising
// leaves the window minimised where the user can reach it, and shows no icon.
TEST_F(TrayX11Test, WithoutASystemTray_TheWindowStaysMinimisedWhereTheUserCanReachIt) {
    if (m_x.TrayRunning())
        GTEST_SKIP() << "this display already has a system tray";
    // A tray that an earlier test in this process ran may still be in the program's mind.
    ASSERT_TRUE(WaitFor([&] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
    for (const bool trayQuit : {false, true}) {
        const char* when = trayQuit ? "after the tray quit" : "with no tray from the start";
        if (trayQuit) {
            // Once to the tray and back, then the panel goes.
            StartTray();
            SendToTray();
            ASSERT_TRUE(WaitFor([&] { return OurIconInTheTray().has_value(); }));
            m_window->OnCommand(CBaseTemplateDlg::kTrayRestoreCommand);
            ExpectRestored("Restore");
            m_tray.terminate();
            ASSERT_TRUE(m_tray.waitForFinished(10000));
            ASSERT_TRUE(WaitFor([&] { return !m_x.TrayRunning(); }));
            // The program hears of it a moment after the display does.
            ASSERT_TRUE(WaitFor([&] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
        }
        Minimise();
        ASSERT_TRUE(WaitFor([&] { return m_window->isMinimized(); })) << when;
        // The tray timer's tick, as it comes 100 ms after the minimise.
        m_window->Controller().OnTimer(PlayController::kTrayTimer);
        QApplication::processEvents();
        EXPECT_TRUE(m_window->isVisible()) << when;
        EXPECT_TRUE(m_window->isMinimized()) << when;
        EXPECT_FALSE(m_window->TrayIconShown()) << when;
        EXPECT_EQ(m_x.PresenceOf(Id()), m_x.WindowManagerRunning() ? X11TrayDesktop::Presence::Minimised
                                                                   : X11TrayDesktop::Presence::Shown)
            << when;
        // Back from the task bar (or, with no window manager, from the program itself).
        m_window->showNormal();
        ASSERT_TRUE(WaitFor([&] {
            return !m_window->isMinimized() && m_x.PresenceOf(Id()) == X11TrayDesktop::Presence::Shown;
        })) << when;
    }
}

}  // namespace
}  // namespace vexmora

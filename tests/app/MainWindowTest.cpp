#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/BugReportDialog.h"
#include "app/CAboutDlg.h"
#include "app/CBaseTemplateDlg.h"
#include "app/EngineMoveSource.h"
#include "app/PlayController.h"
#include "app/SupportComponent.h"
#include "app/WebLinks.h"
#include "platform/fake/FakePlatform.h"
#include "settings/CConfig.h"
#include "settings/SettingKeys.h"
#include "support/RenderAndKeep.h"
#include "widgets/ArialFont.h"
#include "widgets/ZindleDisplay.h"
#include "widgets/contextList.h"

namespace vexmora {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Items(const contextList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Text(i));
    return items;
}

void SaveRender(QWidget& widget, const QString& name) {
    test::RenderAndKeep(widget, QStringLiteral(VEXMORA_TEST_OUTPUT "/app/") + name + QStringLiteral(".png"));
}

// Waits, running events, until the condition holds or about five seconds have passed.
template <typename Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}

// The main window on the fake desktop, with its files in a temporary folder and web pages
// recorded instead of opened. Control is held, so no news ticker starts.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_fake.input.HoldControl(true);
    }

    void Make() {
        MainWindowServices services{m_fake.desktop,
                                    m_fake.desktop,
                                    m_fake.input,
                                    m_fake.clock,
                                    m_fake.events,
                                    File("Korrimet.ini"),
                                    m_folder.path().toStdString(),
                                    "https://127.0.0.1:9/ticker.txt",
                                    File("reports")};
        m_window = std::make_unique<CBaseTemplateDlg>(services, m_settings);
        m_window->SetUrlOpener([this](const std::string& url) { m_opened.push_back(url); });
    }

    void MakeAndInitialise() {
        Make();
        m_window->Initialise();
    }

    std::string File(const char* name) const {
        return QDir(m_folder.path()).filePath(QString::fromLatin1(name)).toStdString();
    }

    void WriteDictionary(const std::string& text) {
        std::ofstream(File("dictionary.dat"), std::ios::binary) << text;
    }

    // Lets the monitor tick start the engine's first load, and waits for it to end.
    void LoadDictionary() {
        m_window->Controller().OnTimer(PlayController::kMonitorTimer);
        ASSERT_TRUE(WaitFor([&] { return !m_window->Moves().SearchRunning(); }));
        ASSERT_TRUE(m_window->Moves().DictionaryLoaded());
    }

    void FillList(const std::vector<std::string>& words) {
        m_window->List().Reset();
        for (const std::string& word : words)
            m_window->List().InsertAt(-1, word);
        QApplication::processEvents();
    }

    QTemporaryDir m_folder;
    FakePlatform m_fake;
    Settings m_settings;
    std::unique_ptr<CBaseTemplateDlg> m_window;
    std::vector<std::string> m_opened;
};

TEST_F(MainWindowTest, Layout_At96Dpi_ControlsStandWhereTheSkinExpectsThem) {
    MakeAndInitialise();
    EXPECT_EQ(m_window->ClientSize(), QSize(227, 328));
    struct Case {
        int id;
        QRect rect;
    };
    const Case cases[] = {
        {CBaseTemplateDlg::kTickerPlaceId, QRect(152, 311, 71, 14)},
        {CSkinDialog::kShowHintId, QRect(10, 236, 100, 30)},
        {CSkinDialog::kPlayHintId, QRect(10, 268, 100, 30)},
        {CSkinDialog::kAutoPlayId, QRect(117, 236, 100, 30)},
        {CSkinDialog::kCollapseId, QRect(117, 268, 100, 30)},
        {CBaseTemplateDlg::kWordListId, QRect(8, 104, 211, 75)},
        // The ordering row spans the list exactly and touches its top.
        {CBaseTemplateDlg::kAlphaId, QRect(8, 90, 70, 14)},
        {CBaseTemplateDlg::kLengthId, QRect(78, 90, 70, 14)},
        {CBaseTemplateDlg::kRandomId, QRect(148, 90, 71, 14)},
        // At 96 DPI the status display keeps its template place.
        {CBaseTemplateDlg::kDisplayId, QRect(8, 11, 212, 77)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_window->ControlRect(c.id), c.rect) << "control " << c.id;
    EXPECT_FALSE(m_window->Control(CBaseTemplateDlg::kTickerPlaceId)->isVisible());
}

TEST_F(MainWindowTest, Layout_StatusTextRectanglesLieOnTheSkinsPanels) {
    MakeAndInitialise();
    const int top = m_window->SkinTop();
    EXPECT_GT(top, 0) << "the menu bar sits above the skin";
    const Rect expected[] = {{9, 308, 152, 325},
                             {168, 308, 227, 323},
                             {9, 190, 111, 203},
                             {112, 190, 222, 203},
                             {9, 203, 222, 218}};
    for (int slot = 0; slot < 5; ++slot) {
        const Rect r = m_window->StatusRect(slot);
        EXPECT_EQ((Rect{r.left, r.top - top, r.right, r.bottom - top}), expected[slot]) << "slot " << slot;
    }
    EXPECT_EQ(m_window->StatusText(2), "Games: 0");
    EXPECT_EQ(m_window->StatusText(4), "Tokens: 0");
}

TEST(DpiAdjustment, EnlargesTheWindowAboveAnAverageOf96) {
    struct Case {
        int dpiX, dpiY;
        std::optional<QSize> window;
    };
    const Case cases[] = {
        {96, 96, std::nullopt},      {72, 120, std::nullopt},     {96, 98, QSize(233, 387)},
        {97, 97, QSize(233, 387)},   {120, 120, QSize(233, 387)}, {121, 121, QSize(233, 396)},
        {144, 144, QSize(233, 396)}, {145, 145, QSize(233, 455)}, {192, 192, QSize(233, 455)},
    };
    for (const Case& c : cases) {
        const std::optional<DpiLayout> layout = DpiAdjustment(c.dpiX, c.dpiY, QSize(227, 328));
        ASSERT_EQ(layout.has_value(), c.window.has_value()) << c.dpiX << "x" << c.dpiY;
        if (layout) {
            EXPECT_EQ(layout->window, *c.window) << c.dpiX << "x" << c.dpiY;
            EXPECT_EQ(layout->display, QRect(8, 11, 220, 180));
        }
    }
}

TEST_F(MainWindowTest, AdjustForDpi_ResizesTheWindowAndTheDisplayOnce) {
    MakeAndInitialise();
    m_window->AdjustForDpi(121, 121);
    EXPECT_EQ(m_window->size(), QSize(233, 396));
    EXPECT_EQ(m_window->ControlRect(CBaseTemplateDlg::kDisplayId), QRect(8, 11, 220, 180));
    // The list stays usable above the enlarged panel.
    const QPoint inList = m_window->Control(CBaseTemplateDlg::kWordListId)->geometry().center();
    QWidget* hit = m_window->childAt(inList);
    EXPECT_TRUE(hit == &m_window->List() || m_window->List().isAncestorOf(hit))
        << hit->metaObject()->className();
}

TEST_F(MainWindowTest, CollapseThenExpand_RestoresEveryPositionExactly) {
    MakeAndInitialise();
    const int ids[] = {CSkinDialog::kAutoPlayId, CSkinDialog::kShowHintId, CSkinDialog::kPlayHintId,
                       CSkinDialog::kCollapseId};
    std::vector<QRect> before;
    for (const int id : ids)
        before.push_back(m_window->ControlRect(id));
    const QSize sizeBefore = m_window->size();

    m_window->CollapseOrExpand();
    EXPECT_FALSE(m_window->Expanded());
    EXPECT_EQ(m_window->CollapseOffset(), 240);
    EXPECT_EQ(m_window->size(), sizeBefore - QSize(0, 240));
    EXPECT_EQ(m_window->ControlRect(CSkinDialog::kShowHintId).topLeft(), QPoint(10, -4));
    EXPECT_EQ(m_window->ControlRect(CSkinDialog::kCollapseId).topLeft(), QPoint(117, 28));
    EXPECT_FALSE(m_window->ShowHintButton().isEnabled());
    EXPECT_EQ(m_window->CollapseButton().text(), QStringLiteral("Expand"));
    EXPECT_EQ(m_window->CollapseButton().BitmapNumbers()[0], 141);
    EXPECT_TRUE(m_window->Display().isHidden());
    m_window->show();
    SaveRender(*m_window, QStringLiteral("main-window-collapsed"));

    m_window->CollapseOrExpand();
    EXPECT_TRUE(m_window->Expanded());
    EXPECT_EQ(m_window->size(), sizeBefore);
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(m_window->ControlRect(ids[i]), before[i]) << "control " << ids[i];
    EXPECT_TRUE(m_window->ShowHintButton().isEnabled());
    EXPECT_EQ(m_window->CollapseButton().text(), QStringLiteral("Collapse"));
    EXPECT_EQ(m_window->CollapseButton().BitmapNumbers()[0], 138);
    EXPECT_FALSE(m_window->Display().isHidden());
}

TEST_F(MainWindowTest, Initialise_MarksTheSavedListOrderOnItsButton) {
    struct Case {
        int rand, alpha, len;
        const char* random;
        const char* alphaCaption;
        const char* length;
    };
    const Case cases[] = {
        {1, 1, 1, "- Random -", "Alpha", "Length"},
        {0, 1, 1, "Random", "- Alpha -", "Length"},
        {0, 0, 1, "Random", "Alpha", "- Length -"},
        {0, 0, 0, "Random", "Alpha", "Length"},
    };
    for (const Case& c : cases) {
        const CConfig config(File("Korrimet.ini"));
        config.WriteInt(kRandListKey.section, kRandListKey.key, c.rand);
        config.WriteInt(kAlphaListKey.section, kAlphaListKey.key, c.alpha);
        config.WriteInt(kLenListKey.section, kLenListKey.key, c.len);
        MakeAndInitialise();
        auto caption = [&](int id) {
            return static_cast<QAbstractButton*>(m_window->Control(id))->text().toStdString();
        };
        EXPECT_EQ(caption(CBaseTemplateDlg::kRandomId), c.random);
        EXPECT_EQ(caption(CBaseTemplateDlg::kAlphaId), c.alphaCaption);
        EXPECT_EQ(caption(CBaseTemplateDlg::kLengthId), c.length);
        m_window.reset();
    }
}

// Where each key's line starts in the settings file; npos when missing.
std::size_t KeyAt(const std::string& file, std::string_view key) {
    return file.find("\n" + std::string(key) + "=");
}

TEST_F(MainWindowTest, OrderingButtons_WriteTheirKeysInOrderAndReorderTheList) {
    MakeAndInitialise();
    auto button = [&](int id) { return static_cast<QAbstractButton*>(m_window->Control(id)); };
    const std::vector<std::string> words = {"bat", "apple", "cat", "be", "dog", "ant"};
    FillList(words);

    // From the defaults the first press of Alpha orders z to a.
    button(CBaseTemplateDlg::kAlphaId)->click();
    EXPECT_TRUE(m_settings.A_Ascend);
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"dog", "cat", "be", "bat", "apple", "ant"}));
    EXPECT_EQ(button(CBaseTemplateDlg::kAlphaId)->text(), QStringLiteral("- Alpha -"));
    std::string file = ReadFile(File("Korrimet.ini"));
    EXPECT_LT(KeyAt(file, "RandList:"), KeyAt(file, "AlphaList:"));
    EXPECT_LT(KeyAt(file, "AlphaList:"), KeyAt(file, "LenList:"));
    EXPECT_LT(KeyAt(file, "LenList:"), KeyAt(file, "A_Ascend:"));
    EXPECT_NE(KeyAt(file, "A_Ascend:"), std::string::npos);
    const CConfig config(File("Korrimet.ini"));
    EXPECT_EQ(config.GetInt(kAAscendKey.section, kAAscendKey.key, -1), 1);
    EXPECT_EQ(config.GetInt(kAlphaListKey.section, kAlphaListKey.key, -1), 1);

    // The second press turns back to a to z.
    button(CBaseTemplateDlg::kAlphaId)->click();
    EXPECT_FALSE(m_settings.A_Ascend);
    EXPECT_EQ(config.GetInt(kAAscendKey.section, kAAscendKey.key, -1), 0);
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"ant", "apple", "bat", "be", "cat", "dog"}));

    // Length: longest first after the first press, equal lengths a to z whatever A_Ascend holds,
    // and A_Ascend itself unchanged.
    m_settings.A_Ascend = true;
    button(CBaseTemplateDlg::kLengthId)->click();
    EXPECT_TRUE(m_settings.L_Ascend);
    EXPECT_TRUE(m_settings.A_Ascend);
    EXPECT_TRUE(m_settings.LenList);
    EXPECT_FALSE(m_settings.AlphaList);
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"apple", "ant", "bat", "cat", "dog", "be"}));
    EXPECT_EQ(button(CBaseTemplateDlg::kLengthId)->text(), QStringLiteral("- Length -"));
    EXPECT_EQ(button(CBaseTemplateDlg::kAlphaId)->text(), QStringLiteral("Alpha"));
    file = ReadFile(File("Korrimet.ini"));
    EXPECT_LT(KeyAt(file, "LenList:"), KeyAt(file, "L_Ascend:"));
    EXPECT_EQ(config.GetInt(kLAscendKey.section, kLAscendKey.key, -1), 1);
    EXPECT_EQ(config.GetInt(kLenListKey.section, kLenListKey.key, -1), 1);

    // Random: no direction, the same words in some order.
    button(CBaseTemplateDlg::kRandomId)->click();
    EXPECT_TRUE(m_settings.RandList);
    EXPECT_FALSE(m_settings.LenList);
    EXPECT_EQ(config.GetInt(kRandListKey.section, kRandListKey.key, -1), 1);
    EXPECT_EQ(config.GetInt(kLenListKey.section, kLenListKey.key, -1), 0);
    EXPECT_EQ(button(CBaseTemplateDlg::kRandomId)->text(), QStringLiteral("- Random -"));
    EXPECT_EQ(button(CBaseTemplateDlg::kLengthId)->text(), QStringLiteral("Length"));
    std::vector<std::string> shuffled = Items(m_window->List());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"ant", "apple", "bat", "be", "cat", "dog"}));
}

TEST_F(MainWindowTest, RemoveFromDictionary_DoesNothingWhileASearchRuns) {
    // A word list large enough that its load is still running when the command comes.
    std::string big;
    for (int i = 0; i < 3'000'000; ++i)
        big += "abcdefg\r\n";
    WriteDictionary("apple\r\nbat\r\n" + big);
    MakeAndInitialise();
    m_window->Controller().OnTimer(PlayController::kMonitorTimer);
    ASSERT_TRUE(m_window->Moves().SearchRunning());
    FillList({"apple", "bat"});
    m_window->List().SetSelection(1);
    const std::string fileBefore = ReadFile(File("dictionary.dat"));

    m_window->OnCommand(CBaseTemplateDlg::kRemoveCommand);
    if (!m_window->Moves().SearchRunning())
        GTEST_SKIP() << "the load ended before the command; nothing shown either way";
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"apple", "bat"}));
    EXPECT_EQ(m_window->List().Selection(), 1);
    ASSERT_TRUE(WaitFor([&] { return !m_window->Moves().SearchRunning(); }));
    EXPECT_EQ(ReadFile(File("dictionary.dat")), fileBefore);
}

TEST_F(MainWindowTest, RemoveFromDictionary_RemovesTheWordFromFileAndList) {
    WriteDictionary("apple\r\nbat\r\ncat\r\n");
    MakeAndInitialise();
    LoadDictionary();
    FillList({"apple", "bat", "cat"});

    // Nothing selected: nothing happens.
    m_window->List().SetSelection(-1);
    m_window->OnCommand(CBaseTemplateDlg::kRemoveCommand);
    EXPECT_EQ(m_window->List().Count(), 3);

    m_window->List().SetSelection(1);
    m_window->OnCommand(CBaseTemplateDlg::kRemoveCommand);
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"apple", "cat"}));
    EXPECT_EQ(m_window->List().Selection(), 1) << "the same index is selected again";
    std::string file = ReadFile(File("dictionary.dat"));
    EXPECT_EQ(file.find("bat"), std::string::npos);
    EXPECT_NE(file.find("apple"), std::string::npos);

    // On the last item nothing is selected afterwards.
    m_window->OnCommand(CBaseTemplateDlg::kRemoveCommand);
    EXPECT_EQ(Items(m_window->List()), (std::vector<std::string>{"apple"}));
    EXPECT_EQ(m_window->List().Selection(), -1);
    file = ReadFile(File("dictionary.dat"));
    EXPECT_EQ(file.find("cat"), std::string::npos);
}

TEST_F(MainWindowTest, Definition_OpensTheDictionaryPageForTheSelectedWord) {
    MakeAndInitialise();
    FillList({"apple", "q&a"});
    m_window->OnCommand(CBaseTemplateDlg::kDefinitionCommand);
    EXPECT_TRUE(m_opened.empty()) << "nothing is selected";
    m_window->List().SetSelection(1);
    m_window->OnCommand(CBaseTemplateDlg::kDefinitionCommand);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], DictionarySearchUrl("q&a"));
    EXPECT_NE(m_opened[0].find("/search?q=q%26a"), std::string::npos);
}

TEST(WebLinks, DictionarySearchPercentEncodesTheWord) {
    struct Case {
        std::string word;
        std::string url;
    };
    const Case cases[] = {
        {"cat", "https://dict.example/search?q=cat"},
        {"a b&c=d", "https://dict.example/search?q=a%20b%26c%3Dd"},
        {"../x?y#z", "https://dict.example/search?q=..%2Fx%3Fy%23z"},
        {"-._~", "https://dict.example/search?q=-._~"},
        {std::string("caf\xE9"), "https://dict.example/search?q=caf%E9"},
        {"", "https://dict.example/search?q="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DictionarySearchUrl("https://dict.example", c.word), c.url) << c.word;
    EXPECT_TRUE(GamePageUrl().ends_with("/games/wordjong"));
    EXPECT_TRUE(SupportPageUrl().ends_with("/contact-support.php"));
}

TEST_F(MainWindowTest, MenuCommands_OpenTheirPages) {
    MakeAndInitialise();
    const std::pair<int, std::string> cases[] = {
        {CBaseTemplateDlg::kRoomsCommand, GamePageUrl()},
        {CBaseTemplateDlg::kWebsiteCommand, MakerSiteUrl()},
        {CBaseTemplateDlg::kInstructionsCommand, InstructionsUrl()},
        {CBaseTemplateDlg::kRequestFeatureCommand, FeatureRequestUrl()},
    };
    for (const auto& [command, url] : cases) {
        m_opened.clear();
        m_window->OnCommand(command);
        EXPECT_EQ(m_opened, std::vector<std::string>{url}) << command;
    }
    // The menu bar carries every command of the Options, Rooms and Help menus.
    std::vector<int> commands;
    for (QAction* menu : m_window->MenuBar().actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                commands.push_back(item->data().toInt());
    EXPECT_EQ(commands, (std::vector<int>{32771, 32799, 32772, 32778, 32774, 32775, 32781, 32777}));
}

TEST_F(MainWindowTest, DictionaryEditorCommand_RunsTheEditorModally) {
    MakeAndInitialise();
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = QString::fromLatin1(dialog->metaObject()->className());
        static_cast<QDialog*>(dialog)->reject();
    });
    m_window->OnCommand(CBaseTemplateDlg::kDictionaryEditorCommand);
    EXPECT_EQ(shown, QStringLiteral("vexmora::DictionaryEditor"));
}

TEST_F(MainWindowTest, ExitFromTheTrayMenu_ClosesLikeTheCloseButton) {
    for (const bool hiddenInTray : {false, true}) {
        MakeAndInitialise();
        m_window->show();
        if (hiddenInTray)
            m_window->hide();
        QSignalSpy finished(m_window.get(), &QDialog::finished);
        std::vector<int> trayCommands;
        for (QAction* item : m_window->TrayMenu().actions())
            if (!item->isSeparator())
                trayCommands.push_back(item->data().toInt());
        EXPECT_EQ(trayCommands, (std::vector<int>{32789, 32791, 57665}));
        m_window->TrayMenu().actions().last()->trigger();
        EXPECT_EQ(finished.count(), 1) << (hiddenInTray ? "hidden in the tray" : "shown");
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_FALSE(m_window->TrayIconShown());
        m_window.reset();
    }
}

TEST_F(MainWindowTest, HideToTray_WithoutASystemTrayTheWindowStaysReachable) {
    MakeAndInitialise();
    m_window->show();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a system tray";
    m_window->HideToTray();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_window->TrayIconShown());
}

// Runs the modal options dialog, changing "Always on top" and closing it with OK or Cancel.
void AnswerOptions(bool alwaysOnTop, bool ok) {
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("alwaysOnTop"))->setChecked(alwaysOnTop);
        dialog->findChild<QAbstractButton*>(ok ? QStringLiteral("ok") : QStringLiteral("cancel"))->click();
    });
}

TEST_F(MainWindowTest, ProgramOptions_OkReloadsAndAppliesTopmostCancelChangesNothing) {
    MakeAndInitialise();
    m_window->show();
    ASSERT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    AnswerOptions(/*alwaysOnTop=*/false, /*ok=*/false);
    m_window->OnCommand(CBaseTemplateDlg::kProgramOptionsCommand);
    EXPECT_TRUE(m_settings.AlwaysOnTop);
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    AnswerOptions(/*alwaysOnTop=*/false, /*ok=*/true);
    m_window->OnCommand(CBaseTemplateDlg::kTrayOptionsCommand);
    EXPECT_FALSE(m_settings.AlwaysOnTop);
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(CConfig(File("Korrimet.ini")).GetInt(kAlwaysOnTopKey.section, kAlwaysOnTopKey.key, -1), 0);
}

// A settings file of `bytes` bytes: PlaySpeed 2, then a comment that fills it up.
std::string SettingsFileOf(std::size_t bytes) {
    std::string text = "[SPEED]\r\nPlaySpeed:=2\r\n;";
    text.resize(bytes - 2, 'x');
    return text + "\r\n";
}

// A WAV file whose header declares `bytes` bytes in all, the samples after the header a hole
// that takes no room on the disk.
void WriteSparseWav(const std::string& path, std::uint32_t bytes) {
    std::string header;
    const auto put = [&header](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            header += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    header += "RIFF";
    put(bytes - 8, 4);
    header += "WAVEfmt ";
    put(16, 4);         // format chunk size
    put(1, 2);          // PCM
    put(2, 2);          // stereo
    put(44100, 4);      // sample frames a second
    put(44100 * 4, 4);  // bytes a second
    put(4, 2);          // bytes a sample frame
    put(16, 2);         // bits a sample
    header += "data";
    put(bytes - 44, 4);
    std::ofstream(path, std::ios::binary) << header;
    std::filesystem::resize_file(path, bytes);
}

TEST_F(MainWindowTest, Initialise_SettingsFileOverItsCap_DefaultsAndTheActivityLineSaysSo) {
    // A settings file is a few KB; the largest the program takes is 1 MiB, and is read.
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    std::ofstream(File("Korrimet.ini"), std::ios::binary) << SettingsFileOf(kMebibyte);
    MakeAndInitialise();
    EXPECT_EQ(m_settings.PlaySpeed, 2);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "");

    // One byte more, and it is not read at all: every option at its default, and the reason shown.
    std::ofstream(File("Korrimet.ini"), std::ios::binary) << SettingsFileOf(kMebibyte + 1);
    m_settings = Settings();
    MakeAndInitialise();
    EXPECT_EQ(m_settings, Settings());
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "Settings file over 1 MiB");
}

TEST_F(MainWindowTest, Initialise_StartupSoundOverItsCap_IsNotLoadedAndTheActivityLineSaysSo) {
    // A start-up sound is a second or two; the largest the program plays is 4 MiB.
    const std::string sound = File("big.wav");
    WriteSparseWav(sound, (std::uint32_t{4} << 20) + 1);
    std::ofstream(File("Korrimet.ini"), std::ios::binary)
        << "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=" << sound << "\r\n";
    MakeAndInitialise();
    ASSERT_TRUE(m_settings.PlaySoundOnStart2);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "Sound file over 4 MiB");

    // The notice outlasts the monitor's ticks for a while, then the activity line is the
    // controller's again.
    m_window->Controller().OnTimer(PlayController::kMonitorTimer);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "Sound file over 4 MiB");
    m_fake.clock.AdvanceMs(CBaseTemplateDlg::kNoticeMs - 1);
    m_window->Controller().OnTimer(PlayController::kMonitorTimer);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "Sound file over 4 MiB");
    m_fake.clock.AdvanceMs(1);
    m_window->Controller().OnTimer(PlayController::kMonitorTimer);
    EXPECT_NE(m_window->StatusText(PlayController::kActivitySlot), "Sound file over 4 MiB");
    EXPECT_NE(m_window->StatusText(PlayController::kActivitySlot), "");
}

TEST_F(MainWindowTest, ShowNotice_TheLongestNoticesFitTheActivityLine) {
    MakeAndInitialise();
    const Rect line = m_window->StatusRect(PlayController::kActivitySlot);
    const QFontMetrics metrics(ArialFont(13));
    for (const char* notice : {"Settings file over 1 MiB", "Settings file unreadable",
                               "Settings file not a file", "Sound file over 4 MiB", "Sound file not a file"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(notice)), line.right - line.left) << notice;
    m_window->ShowNotice("Settings file over 1 MiB");
    SaveRender(*m_window, QStringLiteral("notice"));
}

TEST_F(MainWindowTest, ShowNotice_NoticesFollowOneAnother) {
    MakeAndInitialise();
    m_window->ShowNotice("first");
    m_window->ShowNotice("second");
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "first");
    m_fake.clock.AdvanceMs(CBaseTemplateDlg::kNoticeMs);
    m_window->SetStatusText(PlayController::kActivitySlot, "Monitoring game...", true);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "second");
    m_fake.clock.AdvanceMs(CBaseTemplateDlg::kNoticeMs);
    m_window->SetStatusText(PlayController::kActivitySlot, "Monitoring game...", true);
    EXPECT_EQ(m_window->StatusText(PlayController::kActivitySlot), "Monitoring game...");
    // The other status texts are never held.
    m_window->ShowNotice("third");
    m_window->SetStatusText(2, "Games: 1", true);
    EXPECT_EQ(m_window->StatusText(2), "Games: 1");
}

TEST_F(MainWindowTest, BugReport_PausesTheMonitorAndSavesTheReportWithTheGamePicture) {
    MakeAndInitialise();
    const WindowId game = m_fake.desktop.AddWindow("Word game - Browser", "chromium", {100, 50, 600, 470});
    m_window->Support().SendBugReport("hlpmenu", game);
    ASSERT_TRUE(m_window->BugReportFormOpen());
    BugReportDialog* form = m_window->Support().BugReportForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Send Bug Report"));

    // The monitor leaves the screen alone while the form is open.
    m_window->SetStatusText(0, "unchanged", false);
    m_window->Controller().OnTimer(PlayController::kMonitorTimer);
    EXPECT_EQ(m_window->StatusText(0), "unchanged");

    form->SetDescription(QStringLiteral("The hint missed a word."));
    SaveRender(*form, QStringLiteral("bug-report"));
    const std::optional<std::string> path = form->Save();
    ASSERT_TRUE(path.has_value());
    const std::string report = ReadFile(*path);
    EXPECT_NE(report.find("Asked from: hlpmenu"), std::string::npos);
    EXPECT_NE(report.find("Game window: 0x" + QString::number(game, 16).toStdString()), std::string::npos);
    EXPECT_NE(report.find("The hint missed a word."), std::string::npos);
    const std::string picture = path->substr(0, path->size() - 4) + ".png";
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(500, 420));
    EXPECT_TRUE(path->starts_with(File("reports")));

    form->close();
    EXPECT_FALSE(m_window->BugReportFormOpen());
}

TEST_F(MainWindowTest, Render_TheExpandedWindowWithWordsAndStatus) {
    MakeAndInitialise();
    FillList({"quartz", "quart", "trade", "tread", "rated", "dater", "ozone", "zed", "art", "rat", "tar",
              "tea", "eat", "ate", "toe", "ore", "roe"});
    m_window->List().SetSelection(0);
    m_window->SetStatusText(0, "Monitoring game...", true);
    m_window->show();
    QApplication::processEvents();
    SaveRender(*m_window, QStringLiteral("main-window-expanded"));
    const QImage shown = m_window->grab().toImage();
    // The menu bar is above the skin, whose frame starts right under it.
    EXPECT_EQ(shown.height(), qRound((328 + m_window->SkinTop()) * shown.devicePixelRatio()));
}

TEST(AboutBox, RendersItsLinksAndNoticesAndOpensOnlyInsideTheLinks) {
    std::vector<std::string> opened;
    CAboutDlg about([&](const std::string& url) { opened.push_back(url); });
    about.show();
    QApplication::processEvents();
    SaveRender(about, QStringLiteral("about-box"));
    const QImage image = about.grab().toImage();
    auto hasBlue = [&](QRect logicalArea) {
        const qreal ratio = image.devicePixelRatio();
        const QRect area(QPoint(qRound(logicalArea.left() * ratio), qRound(logicalArea.top() * ratio)),
                         logicalArea.size() * ratio);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasBlue(about.WebsiteLinkRect()));
    EXPECT_TRUE(hasBlue(about.ContactLinkRect()));
    for (const int id : {CAboutDlg::kCopyrightWarningId, CAboutDlg::kTrademarkNoticeId}) {
        ASSERT_NE(about.Notice(id), nullptr);
        EXPECT_FALSE(about.Notice(id)->text().isEmpty());
        EXPECT_EQ(about.Notice(id)->font().pixelSize(), 11);
    }

    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(&about, Qt::LeftButton, {}, about.WebsiteLinkRect().center());
    QTest::mouseClick(&about, Qt::LeftButton, {}, about.ContactLinkRect().center());
    EXPECT_EQ(opened, (std::vector<std::string>{MakerSiteUrl(), SupportPageUrl()}));
}

}  // namespace
}  // namespace vexmora

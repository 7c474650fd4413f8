#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DictionaryEditorFixture.h"
#include "settings/SettingKeys.h"
#include "support/RenderAndKeep.h"
#include "widgets/FrameButton.h"

namespace vexmora {
namespace {

using test::DictionaryEditorTest;
using test::ReadBytes;
using test::Words;

TEST_F(DictionaryEditorTest, Open_ShowsTheFileInUseAndReady) {
    Open("cat\r\n");
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(Find<QLineEdit>("path")->text().toStdString(), m_settings.Dictionary);
    EXPECT_TRUE(m_engine->DictionaryLoaded()) << "the editor reads the file when no search has yet";

    // The default name lives beside the program.
    m_settings.Dictionary = "dictionary.dat";
    OpenEditor();
    EXPECT_EQ(Find<QLineEdit>("path")->text().toStdString(), ProgramFolder() + "/dictionary.dat");
}

TEST_F(DictionaryEditorTest, Search_ListsAfterEachKeystrokeTheWordsThatBeginWithTheTypedText) {
    Open("cat\r\nCart\ndog\rcab\ncatalogs\nc\nscat\ncat\n");
    struct Step {
        const char* name;
        std::function<void()> action;
        Words listed;
        std::string selected;
    };
    const Step steps[] = {
        {"c", [&] { Type("c"); }, {"cab", "Cart", "cat", "cat"}, ""},
        {"ca", [&] { Type("a"); }, {"cab", "Cart", "cat", "cat"}, ""},
        {"car: one word is selected", [&] { Type("r"); }, {"Cart"}, "Cart"},
        {"emptied: the list of c stays",
         [&] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(SearchBox(), Qt::Key_Backspace);
         },
         {"cab", "Cart", "cat", "cat"},
         ""},
        {"upper case matches nothing", [&] { Type("C"); }, {}, ""},
        {"8 letters are never listed", [&] { ReplaceSearch("catalog"); }, {}, ""},
        {"d", [&] { ReplaceSearch("d"); }, {"dog"}, "dog"},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(Listed(), step.listed) << step.name;
        EXPECT_EQ(Selected(), step.selected) << step.name;
    }
}

TEST_F(DictionaryEditorTest, Search_ChangingTheBoxFromTheProgramDoesNotSearch) {
    Open("cat\ndog\n");
    SearchBox()->setText(QStringLiteral("c"));
    EXPECT_EQ(Listed(), Words{});
    m_editor->Search();
    EXPECT_EQ(Listed(), Words{"cat"});
}

TEST_F(DictionaryEditorTest, Add_Outcomes) {
    const std::string original = "cat\r\ndo\r\nCrumble\r\nFig\r\n";
    struct Case {
        const char* typed;
        std::string status;
        std::string file;  // after the add
    };
    const Case cases[] = {
        {"zyx", "Added - zyx", original + "zyx\r\n"},
        {"Zyx", "Added - Zyx", original + "Zyx\r\n"},
        {"ab", "Added - ab", original + "ab\r\n"},
        {"abcdefg", "Added - abcdefg", original + "abcdefg\r\n"},
        {"cat", "cat - Already in dictionary", original},
        {"fig", "fig - Already in dictionary", original},  // listed as Fig
        // Upper-case text lists nothing, so it is not found and is added as typed.
        {"CAT", "Added - CAT", original + "CAT\r\n"},
        // Listed words of 2 and 7 letters get the length text, though such words can be added.
        {"do", "3 to 6 letter words only", original},
        {"crumble", "3 to 6 letter words only", original},
        {"a", "3 to 6 letter words only", original},
        {"abcdefgh", "3 to 6 letter words only", original},
        {"", "3 to 6 letter words only", original},
        {"ab cd", "Letters only", original},
        {"don't", "Letters only", original},
    };
    for (const Case& c : cases) {
        Open(original);
        Type(c.typed);
        Find<FrameButton>("add")->click();
        EXPECT_EQ(Status(), c.status) << c.typed;
        EXPECT_EQ(File(), c.file) << c.typed;
    }
}

TEST_F(DictionaryEditorTest, Add_ListsTheWordAndTheStoreHoldsItAfterwards) {
    Open("cat\r\n");
    Type("zyx");
    EXPECT_EQ(Listed(), Words{});
    Find<FrameButton>("add")->click();
    EXPECT_EQ(Listed(), Words{"zyx"});
    EXPECT_TRUE(m_editor->WordsChanged());
    // The store was read again, so the engine and the editor's own search see the new word.
    ASSERT_TRUE(m_engine->DictionaryLoaded());
    Words stored;
    m_engine->ForEachWord([&](std::string_view word) { stored.emplace_back(word); });
    EXPECT_EQ(stored, (Words{"cat", "zyx"}));

    Find<FrameButton>("add")->click();
    EXPECT_EQ(Status(), "zyx - Already in dictionary");
    EXPECT_EQ(File(), "cat\r\nzyx\r\n");
}

TEST_F(DictionaryEditorTest, Remove_Outcomes) {
    Open("cat\ndog\ncat\ncart\n");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "Select a word to remove");

    Type("ca");
    Select("cat");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "Removed - cat");
    EXPECT_EQ(File(), "dog\r\ncart\r\n") << "both copies go";
    EXPECT_EQ(Listed(), Words{"cart"}) << "the search runs again";
    EXPECT_TRUE(m_editor->WordsChanged());

    // With the search box emptied the list is not searched again, but the removed word leaves it.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(SearchBox(), Qt::Key_Backspace);
    Select("cart");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "Removed - cart");
    EXPECT_EQ(Listed(), Words{});
    EXPECT_EQ(File(), "dog\r\n");
}

TEST_F(DictionaryEditorTest, Save_RewritesTheFileFromTheStore) {
    Open("cat\nlongerword\ndog's\n");
    m_editor->Save();
    EXPECT_EQ(Status(), "Dictionary saved");
    EXPECT_EQ(File(), "cat\r\ndog\r\n");

    // Ctrl+S saves too.
    std::filesystem::remove(m_settings.Dictionary);
    m_editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_editor.get()));
    SearchBox()->setFocus();
    QTest::keySequence(m_editor.get(), QKeySequence::Save);
    EXPECT_EQ(File(), "cat\r\ndog\r\n");
}

TEST_F(DictionaryEditorTest, FailedSaves_SaySoAndLeaveTheFile) {
    const std::string original = "cat\ndog\n";
    Open(original);
    Type("ca");
    // The file cannot be replaced: a folder with something in it has taken its place.
    m_engineFile = m_folder.File("blocked");
    std::filesystem::create_directory(m_engineFile);
    m_folder.Write("blocked/keep", "x");

    m_editor->Save();
    EXPECT_EQ(Status(), "Dictionary NOT saved");

    ReplaceSearch("zyx");
    Find<FrameButton>("add")->click();
    EXPECT_EQ(Status(), "Word not added - save error");
    EXPECT_EQ(Listed(), Words{});
    EXPECT_TRUE(m_engine->DictionaryLoaded()) << "the store is kept";

    ReplaceSearch("ca");
    Select("cat");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "Word not removed - save error");
    EXPECT_EQ(Listed(), Words{"cat"});
    // The word is gone from memory, so a second try finds nothing to remove.
    Select("cat");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "cat - not in dictionary");

    EXPECT_EQ(File(), original);
    EXPECT_EQ(ReadBytes(m_engineFile + "/keep"), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Folder()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left";
}

// Points the user's data folder and the system's data folders into the test's folder while it
// lives, so that the bundled word list is looked for there.
class DataFoldersIn {
public:
    explicit DataFoldersIn(const std::filesystem::path& root) {
        Set("XDG_DATA_HOME", (root / "user").string());
        Set("XDG_DATA_DIRS", (root / "system").string());
    }
    ~DataFoldersIn() {
        for (const auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DictionaryEditorTest, BundledListThatMayNotBeWritten_SavesTheUsersCopyAndUsesItFromThenOn) {
    const DataFoldersIn folders(m_folder.Folder());
    std::filesystem::create_directories(m_folder.Folder() / "system" / "vexmora");
    const std::string system = m_folder.Write("system/vexmora/dictionary.dat", "cat\ndog\n");
    const std::string copy = (m_folder.Folder() / "user" / "vexmora" / "dictionary.dat").string();
    m_settings.Dictionary = kBundledDictionaryName;
    OpenEditor();
    // The system's list stands for one in a system folder.
    m_editor->SetWriteCheck([system](const std::string& path) { return path != system; });
    EXPECT_EQ(Find<QLineEdit>("path")->text().toStdString(), system);

    Type("bird");
    Find<FrameButton>("add")->click();
    EXPECT_EQ(Status(), "Added - bird - in your own copy");
    EXPECT_EQ(ReadBytes(copy), "cat\r\ndog\r\nbird\r\n");
    EXPECT_EQ(ReadBytes(system), "cat\ndog\n");
    EXPECT_EQ(Find<QLineEdit>("path")->text().toStdString(), copy);
    EXPECT_EQ(DictionaryFilePath(m_settings.Dictionary, ProgramFolder()), copy);

    // From then on the copy is the list: later changes go there, and say nothing more about it.
    ReplaceSearch("do");
    Select("dog");
    Find<FrameButton>("remove")->click();
    EXPECT_EQ(Status(), "Removed - dog");
    EXPECT_EQ(ReadBytes(copy), "cat\r\nbird\r\n");
    EXPECT_EQ(ReadBytes(system), "cat\ndog\n");

    // A list the user chose is theirs: it is not copied, and the save fails.
    m_settings.Dictionary = system;
    OpenEditor();
    m_editor->SetWriteCheck([system](const std::string& path) { return path != system; });
    Type("fish");
    Find<FrameButton>("add")->click();
    EXPECT_EQ(Status(), "Word not added - save error");
    EXPECT_EQ(ReadBytes(system), "cat\ndog\n");
    EXPECT_EQ(ReadBytes(copy), "cat\r\nbird\r\n");
}

// The bundled list may not be written and the save into the user's new copy fails: the word is
// not added, and no copy is left to be taken for the list from then on.
TEST_F(DictionaryEditorTest, BundledListThatMayNotBeWritten_FailedSaveLeavesNoCopy) {
    const DataFoldersIn folders(m_folder.Folder());
    std::filesystem::create_directories(m_folder.Folder() / "system" / "vexmora");
    const std::string system = m_folder.Write("system/vexmora/dictionary.dat", "cat\ndog\n");
    const std::string copy = (m_folder.Folder() / "user" / "vexmora" / "dictionary.dat").string();
    m_settings.Dictionary = kBundledDictionaryName;
    OpenEditor();
    m_editor->SetWriteCheck([system](const std::string& path) { return path != system; });
    Type("bird");
    ASSERT_TRUE(m_engine->DictionaryLoaded());
    // The engine's save fails: a folder with something in it stands where it writes.
    m_engineFile = m_folder.File("blocked");
    std::filesystem::create_directory(m_engineFile);
    m_folder.Write("blocked/keep", "x");

    Find<FrameButton>("add")->click();
    EXPECT_EQ(Status(), "Word not added - save error");
    EXPECT_FALSE(std::filesystem::exists(copy)) << "a copy was left behind";
    EXPECT_EQ(ReadBytes(system), "cat\ndog\n");
    EXPECT_EQ(Find<QLineEdit>("path")->text().toStdString(), system);
    EXPECT_EQ(DictionaryFilePath(m_settings.Dictionary, ProgramFolder()), system);
}

TEST_F(DictionaryEditorTest, MissingDictionary_ShownOnMouseMoveAndNothingIsDone) {
    m_settings.Dictionary = m_folder.File("absent.dat");
    OpenEditor();
    EXPECT_EQ(Status(), "Ready");
    EXPECT_TRUE(m_engine->DictionaryMissing());
    MoveMouse();
    EXPECT_EQ(Status(), "Dictionary missing");

    Type("cat");
    Find<FrameButton>("add")->click();
    m_editor->Save();
    EXPECT_EQ(Status(), "Dictionary missing");
    EXPECT_FALSE(std::filesystem::exists(m_settings.Dictionary));

    // The file turns up: the next command reads it.
    m_folder.Write("absent.dat", "cat\ncab\n");
    ReplaceSearch("ca");
    EXPECT_EQ(Listed(), (Words{"cab", "cat"}));
}

class ChooseFileTest : public DictionaryEditorTest {
protected:
    // Clicks the file button and answers the file dialog with chosen, or cancels it when empty.
    void Choose(const std::string& chosen) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (files == nullptr)
                return;
            answered = true;
            EXPECT_EQ(files->nameFilters(), (QStringList{"dat files(*.dat)", "txt files(*.txt)"}));
            if (chosen.empty()) {
                files->reject();
                return;
            }
            files->selectFile(QString::fromStdString(chosen));
            static_cast<QDialog*>(files)->accept();
        });
        Find<FrameButton>("chooseFile")->click();
        EXPECT_TRUE(answered);
    }
    std::string Shown() const { return Find<QLineEdit>("path")->text().toStdString(); }
    std::string Written() const {
        return CConfig(m_iniPath).GetString(kDictionaryKey.section, kDictionaryKey.key, "(none)");
    }
    Words Stored() const {
        Words stored;
        m_engine->ForEachWord([&](std::string_view word) { stored.emplace_back(word); });
        return stored;
    }
};

TEST_F(ChooseFileTest, AnotherFile_BecomesTheOneInUse) {
    Open("cat\ncab\n");
    const std::string other = m_folder.Write("other.txt", "car\ndog\n");
    Type("ca");
    Choose(other);
    EXPECT_EQ(m_settings.Dictionary, other);
    EXPECT_EQ(Written(), other);
    EXPECT_EQ(Shown(), other);
    EXPECT_EQ(Listed(), Words{});
    EXPECT_EQ(SearchBox()->text(), QString());
    EXPECT_EQ(Status(), "Ready");
    EXPECT_TRUE(m_editor->WordsChanged());
    EXPECT_EQ(Stored(), (Words{"car", "dog"}));
    Type("ca");
    EXPECT_EQ(Listed(), Words{"car"});
}

TEST_F(ChooseFileTest, TheFileInUse_KeepsTheStore) {
    Open("cat\ncab\n");
    // A removal not yet saved shows whether the store was read again.
    ASSERT_TRUE(m_engine->Remove("cab"));
    Choose(m_settings.Dictionary);
    EXPECT_EQ(Stored(), Words{"cat"});
    EXPECT_EQ(Written(), m_settings.Dictionary);
    EXPECT_FALSE(m_editor->WordsChanged());
}

TEST_F(ChooseFileTest, Cancelled_ChangesNothing) {
    Open("cat\ncab\n");
    const std::string before = m_settings.Dictionary;
    Type("ca");
    Choose("");
    EXPECT_EQ(m_settings.Dictionary, before);
    EXPECT_EQ(Written(), "(none)");
    EXPECT_EQ(Listed(), (Words{"cab", "cat"}));
}

TEST(FrameButton, DrawsTheFrameOfItsState) {
    FrameButton button(178, QSize(23, 21), QStringLiteral("Add"), CaptionPlacement::InPicture);
    button.resize(button.sizeHint());
    auto shows = [&](FrameButton::Frame frame) {
        return button.grab().toImage().convertToFormat(QImage::Format_RGB32) ==
               button.FrameImage(frame).convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_FALSE(button.FrameImage(FrameButton::kNormal).isNull());
    EXPECT_NE(button.FrameImage(FrameButton::kNormal), button.FrameImage(FrameButton::kPointerOver));
    EXPECT_TRUE(shows(FrameButton::kNormal));

    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.CurrentFrame(), FrameButton::kPointerOver);
    EXPECT_TRUE(shows(FrameButton::kPointerOver));

    button.setDown(true);
    EXPECT_TRUE(shows(FrameButton::kPressed));
    button.setDown(false);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_TRUE(shows(FrameButton::kNormal));
}

TEST_F(DictionaryEditorTest, RendersAsAnImage) {
    Open("cab\ncar\ncard\ncart\ncat\ncatch\ncave\ncavern\n");
    Type("ca");
    Select("cart");
    Find<FrameButton>("remove")->click();
    m_editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
    const QString file = QStringLiteral(VEXMORA_TEST_OUTPUT "/dictionary-editor.png");
    test::RenderAndKeep(*m_editor, file);
    EXPECT_GT(QImage(file).width(), 200);
}

}  // namespace
}  // namespace vexmora

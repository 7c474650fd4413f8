#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "settings/CConfig.h"
#include "settings/Settings.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace vexmora {

class Engine;
class FrameButton;

// The modal "Edit dictionary" dialog: shows the word list file in use and lets the user choose
// another, lists the stored words that begin with the typed text as it is typed, adds the typed
// word to the file and removes the selected word from it. Every change goes straight to the
// engine's store and the file; a one-line status area reports each outcome.
//
// Runs on the user-interface thread. The engine refuses store operations while its worker runs;
// the dialog then carries the command out as soon as the worker has finished (polled every
// 20 ms), so no command is lost and none is reported as failed because of it. When the store is
// not loaded (never yet, or released after an Add or a change of file), the dialog loads it
// before a command, so that the editor works without a game on screen.
class DictionaryEditor : public QDialog {
    Q_OBJECT

public:
    // settings: its Dictionary field names the file; choosing a file sets it and writes it to
    // config at once. engine: the store edited; its dictionary-path source must follow
    // settings.Dictionary (DictionaryFilePath(settings.Dictionary, ProgramFolder())).
    // Both must outlive the dialog.
    DictionaryEditor(Settings& settings, Engine& engine, CConfig config, QWidget* parent = nullptr);
    ~DictionaryEditor() override;

    // The commands of the dialog's controls, in the words of the status texts they leave.
    // Lists the stored words that begin with the search box's text (nothing when it is empty).
    void Search();
    // Adds the search box's text to the file.
    void Add();
    // Removes every copy of the selected word from the file.
    void Remove();
    // Asks for another word list file and makes it the one in use.
    void ChooseFile();
    // Rewrites the file from the store (Ctrl+S).
    void Save();

    // Whether the program may write a word list file; MayReplaceFile (settings/Paths.h), which
    // refuses system folders, unless set. Tests stand in for a list in a system folder with it.
    using WriteCheck = std::function<bool(const std::string& path)>;
    void SetWriteCheck(WriteCheck check) { m_mayWrite = std::move(check); }

    // The text shown in the status area.
    QString StatusText() const;
    // Whether the dialog has changed the words in use (an add, a removal, another file), so that
    // the main window knows its word list may be out of date.
    bool WordsChanged() const { return m_wordsChanged; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();  // NOLINT(bugprone-virtual-near-miss): the menu command's name, not QDialog::open
    void SetStatus(const QString& text);
    // Engine::Save into the file in use, when the program may write it. The bundled list in a
    // place the program may not write (a system folder) is first copied to the user's own copy
    // (UserDictionaryPath), which is then in use, and the next status line says so; a failed save
    // leaves no copy.
    bool SaveWords(const std::string& extraWord);
    // Copies the word list at from to the user's own copy and shows its path; false, with no copy
    // made, when it cannot be made or would not be the file in use.
    bool MakeUserCopy(const std::string& from);
    // Runs command now when the engine's worker is idle, else as soon as it is.
    void WhenIdle(std::function<void()> command);
    // Loads the store when it is not loaded; only while the worker is idle.
    void EnsureLoaded();
    // The file the store reads and writes, as an absolute path.
    std::string DictionaryPath() const;
    void ShowPath(const QString& path);
    // After a change to the stored words: the engine searches again at its next move.
    void NoteWordsChanged();
    void SearchNow();
    void AddNow();
    void RemoveNow();
    void SaveNow();

    Settings& m_settings;
    Engine& m_engine;
    CConfig m_config;
    bool m_wordsChanged = false;
    bool m_savedToNewCopy = false;
    WriteCheck m_mayWrite;

    QLineEdit* m_path = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_words = nullptr;
    QLabel* m_status = nullptr;
    FrameButton* m_chooseFile = nullptr;
    FrameButton* m_add = nullptr;
    FrameButton* m_remove = nullptr;
};

}  // namespace vexmora

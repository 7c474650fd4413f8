#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryWordList.h"
#include "settings/CConfig.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "support/TempFolder.h"
#include "words/DictionaryEditor.h"
#include "words/DictionaryStore.h"
#include "words/Engine.h"

namespace vexmora::test {

using Words = std::vector<std::string>;

// The editor over an engine whose dictionary is a file in a fresh folder. The engine reads the
// file named by m_engineFile, which follows the Dictionary setting unless a test points it
// elsewhere to make saving fail.
class DictionaryEditorTest : public ::testing::Test {
protected:
    void Open(const std::string& dictionaryBytes) {
        m_settings.Dictionary = m_folder.Write("words.dat", dictionaryBytes);
        OpenEditor();
    }
    void OpenEditor() {
        m_engine = std::make_unique<Engine>(
            m_settings, m_list, [this] { return m_letters; },
            [this] {
                return m_engineFile.empty() ? DictionaryFilePath(m_settings.Dictionary, ProgramFolder())
                                            : m_engineFile;
            });
        m_editor = std::make_unique<DictionaryEditor>(m_settings, *m_engine, CConfig(m_iniPath));
    }

    template <typename Widget>
    Widget* Find(const char* name) const {
        auto* widget = m_editor->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* SearchBox() const { return Find<QLineEdit>("search"); }
    QListWidget* List() const { return Find<QListWidget>("words"); }

    // Types into the search box as the user would, one key at a time.
    void Type(const char* text) const { QTest::keyClicks(SearchBox(), QString::fromLatin1(text)); }
    void ReplaceSearch(const char* text) const {
        SearchBox()->selectAll();
        QTest::keyClick(SearchBox(), Qt::Key_Backspace);
        Type(text);
    }
    Words Listed() const {
        Words words;
        for (int row = 0; row < List()->count(); ++row)
            words.push_back(List()->item(row)->text().toStdString());
        return words;
    }
    std::string Selected() const {
        const auto selected = List()->selectedItems();
        return selected.isEmpty() ? std::string() : selected.constFirst()->text().toStdString();
    }
    void Select(const std::string& word) const {
        const auto items =
            List()->findItems(QString::fromStdString(word), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_FALSE(items.isEmpty()) << word;
        List()->setCurrentItem(items.constFirst());
    }
    std::string Status() const { return m_editor->StatusText().toStdString(); }
    std::string File() const { return ReadBytes(m_settings.Dictionary); }
    // A mouse move over the dialog, with no button held.
    void MoveMouse() const {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), m_editor->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor.get(), &move);
    }

    TempFolder m_folder;
    std::string m_iniPath = m_folder.File("Korrimet.ini");
    std::string m_engineFile;
    // The board letters the engine searches for.
    std::string m_letters;
    Settings m_settings;
    MemoryWordList m_list;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<DictionaryEditor> m_editor;
};

}  // namespace vexmora::test

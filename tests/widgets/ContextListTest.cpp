#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "widgets/CSkinDialog.h"
#include "widgets/CommandEvent.h"
#include "widgets/contextList.h"

namespace vexmora {
namespace {

struct MenuSeen {
    int shown = 0;
    std::vector<std::pair<QString, int>> items;
    QPoint at;
};

// Stands in for the real popup: records the menu and answers with a chosen command.
contextList::PopupRunner Choose(MenuSeen& seen, int command) {
    return [&seen, command](QMenu& menu, const QPoint& screenPos) {
        ++seen.shown;
        seen.at = screenPos;
        seen.items.clear();
        for (const QAction* action : menu.actions())
            seen.items.emplace_back(action->text(), action->data().toInt());
        return command;
    };
}

std::vector<std::string> Words(const WordList& list) {
    std::vector<std::string> words;
    for (int i = 0; i < list.Count(); ++i)
        words.push_back(list.Text(i));
    return words;
}

// A word list inside a top-level window, filled with a few words and shown.
class ContextListTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        auto* inner = new QWidget(&m_window);  // the list is a grandchild of the window
        layout->addWidget(inner);
        m_list = new contextList(inner);
        m_list->setGeometry(0, 0, 211, 75);
        m_list->SetColumnWidth(40);
        m_window.resize(240, 120);
        for (const char* word : {"quartz", "art", "tar", "rat", "zat"})
            m_list->InsertAt(-1, word);
        m_window.show();
        QApplication::processEvents();
        ASSERT_EQ(test::ShownRows(*m_list).size(), 5u);
    }

    void RightClick(QPoint inViewport) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, inViewport,
                                m_list->viewport()->mapToGlobal(inViewport));
        QApplication::sendEvent(m_list->viewport(), &event);
    }
    QPoint CentreOf(int row) { return test::RowRect(*m_list, row).center(); }

    QWidget m_window;
    contextList* m_list = nullptr;
};

TEST_F(ContextListTest, RightClickOnEmptyAreaShowsNoMenuAndKeepsSelection) {
    MenuSeen seen;
    m_list->SetPopupRunner(Choose(seen, 0));
    m_list->SetSelection(1);
    QApplication::processEvents();
    const QRect last = test::RowRect(*m_list, 4);
    RightClick(QPoint(last.left() + 5, last.bottom() + 10));  // below the last word of its column
    RightClick(QPoint(m_list->viewport()->width() - 3, 3));   // beyond the last column
    EXPECT_EQ(seen.shown, 0);
    EXPECT_EQ(m_list->Selection(), 1);
    EXPECT_EQ(m_list->currentIndex().row(), 1);
}

TEST_F(ContextListTest, RightClickSelectsTheWordBeforeTheMenu) {
    int selectionWhenShown = -2;
    m_list->SetPopupRunner([&](QMenu&, const QPoint&) {
        selectionWhenShown = m_list->Selection();
        return 0;  // dismissed
    });
    m_list->SetSelection(0);
    QApplication::processEvents();
    RightClick(CentreOf(3));
    EXPECT_EQ(selectionWhenShown, 3);
    EXPECT_EQ(m_list->Selection(), 3);
    EXPECT_EQ(m_list->currentIndex().row(), 3);
    EXPECT_EQ(m_list->Text(m_list->Selection()), "rat");
}

TEST_F(ContextListTest, MenuOffersDefinitionAndRemoveAtThePointer) {
    MenuSeen seen;
    m_list->SetPopupRunner(Choose(seen, 0));
    RightClick(CentreOf(2));
    ASSERT_EQ(seen.shown, 1);
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("Definition"), 32797},
                                                        {QStringLiteral("Remove from dictionary"), 32798}};
    EXPECT_EQ(seen.items, expected);
    EXPECT_EQ(seen.at, m_list->viewport()->mapToGlobal(CentreOf(2)));
}

// Records the commands that reach a window.
class CommandCatcher : public QObject {
public:
    std::vector<int> commands;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == CommandEvent::EventType())
            commands.push_back(static_cast<CommandEvent*>(event)->CommandId());
        return false;
    }
};

TEST_F(ContextListTest, ChosenCommandGoesToTheTopLevelWindow) {
    CommandCatcher top, parent;
    m_window.installEventFilter(&top);
    m_list->parentWidget()->installEventFilter(&parent);
    for (const int command : {32797, 32798}) {
        MenuSeen seen;
        m_list->SetPopupRunner(Choose(seen, command));
        RightClick(CentreOf(1));
        QApplication::processEvents();
    }
    EXPECT_EQ(top.commands, (std::vector<int>{32797, 32798}));
    EXPECT_TRUE(parent.commands.empty());

    MenuSeen dismissed;
    m_list->SetPopupRunner(Choose(dismissed, 0));
    RightClick(CentreOf(1));
    QApplication::processEvents();
    EXPECT_EQ(top.commands.size(), 2u);
}

TEST(ContextList, CommandReachesTheSkinnedMainWindowAsItsSignal) {
    CSkinDialog dialog(156);
    auto* list = new contextList(&dialog);
    list->setGeometry(8, 104, 211, 75);
    list->InsertAt(-1, "jade");
    dialog.resize(227, 328);
    dialog.show();
    QApplication::processEvents();
    QSignalSpy spy(&dialog, &CSkinDialog::Command);
    MenuSeen seen;
    list->SetPopupRunner(Choose(seen, 32797));
    const QPoint at = test::RowRect(*list, 0).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 32797);
}

TEST_F(ContextListTest, WordListOperationsKeepSelectionAndShowOnScreen) {
    m_list->SetSelection(2);  // "tar"
    EXPECT_EQ(m_list->InsertAt(0, "zen"), 0);
    EXPECT_EQ(m_list->Selection(), 3);
    EXPECT_EQ(m_list->InsertAt(-1, "ox"), 6);
    EXPECT_EQ(m_list->InsertAt(8, "no"), -1);
    EXPECT_EQ(m_list->InsertAt(-2, "no"), -1);
    EXPECT_EQ(m_list->DeleteAt(0), 6);
    EXPECT_EQ(m_list->Selection(), 2);
    EXPECT_EQ(m_list->DeleteAt(6), -1);
    EXPECT_EQ(m_list->TextLength(0), 6);
    EXPECT_EQ(m_list->TextLength(6), -1);
    EXPECT_EQ(m_list->Text(-1), "");
    EXPECT_EQ(Words(*m_list), (std::vector<std::string>{"quartz", "art", "tar", "rat", "zat", "ox"}));

    QApplication::processEvents();
    EXPECT_EQ(test::ShownRows(*m_list), Words(*m_list));
    EXPECT_EQ(m_list->currentIndex().row(), 2);
    test::KeepRender(m_window, QStringLiteral("word-list"));

    // Deleting the selected word selects nothing; selecting past the end clears and fails.
    EXPECT_EQ(m_list->DeleteAt(2), 5);
    EXPECT_EQ(m_list->Selection(), -1);
    EXPECT_TRUE(m_list->SetSelection(4));
    EXPECT_FALSE(m_list->SetSelection(5));
    EXPECT_EQ(m_list->Selection(), -1);
    m_list->Reset();
    EXPECT_EQ(m_list->Count(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(test::ShownRows(*m_list).empty());
}

TEST_F(ContextListTest, EveryLeftDoubleClickIsReportedWithTheWordUnderItSelected) {
    QSignalSpy doubleClicks(m_list, &contextList::DoubleClicked);
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(m_list->Selection(), 2);

    const QRect last = test::RowRect(*m_list, 4);
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, QPoint(last.left() + 5, last.bottom() + 10));
    EXPECT_EQ(doubleClicks.count(), 2);
    QTest::mouseDClick(m_list->viewport(), Qt::RightButton, {}, CentreOf(1));
    EXPECT_EQ(doubleClicks.count(), 2);
}

TEST_F(ContextListTest, UserSelectionReachesTheModel) {
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, CentreOf(4));
    EXPECT_EQ(m_list->Selection(), 4);
    m_list->clearSelection();
    EXPECT_EQ(m_list->Selection(), -1);
}

}  // namespace
}  // namespace vexmora

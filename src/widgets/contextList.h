#pragma once

#include <QListView>
#include <QPoint>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/MemoryWordList.h"

class QMenu;

namespace vexmora {

// The word list of the main window: a multi-column list box whose right-click menu offers
// "Definition" and "Remove from dictionary" for the word under the pointer, and the WordList
// the engine's worker fills.
//
// The items behind WordList live in the list's model (MemoryWordList, the truth for every
// caller, on any thread). The visible list is brought up to date from that model on the
// user-interface thread through a queued call, so no caller ever waits for the user-interface
// thread. The view shows the words straight from a copy of that model, so refilling the list
// (after every word played) makes no object per word.
class contextList : public QListView, public WordList {
    Q_OBJECT
public:
    static constexpr int kDefinitionCommand = 32797;
    static constexpr int kRemoveCommand = 32798;

    // Shows `menu` at `screenPos` and returns the chosen command id, or 0 when dismissed.
    using PopupRunner = std::function<int(QMenu& menu, const QPoint& screenPos)>;

    explicit contextList(QWidget* parent = nullptr);

    // Replaces the way the popup menu is shown (tests choose an item without a real popup).
    void SetPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }
    // Width of each column of words, in pixels.
    void SetColumnWidth(int pixels);

    // WordList: the model's, callable from any thread.
    void Reset() override { m_model.Reset(); }
    int Count() const override { return m_model.Count(); }
    int TextLength(int index) const override { return m_model.TextLength(index); }
    std::string Text(int index) const override { return m_model.Text(index); }
    int InsertAt(int index, const std::string& text) override { return m_model.InsertAt(index, text); }
    int DeleteAt(int index) override { return m_model.DeleteAt(index); }
    int Selection() const override { return m_model.Selection(); }
    bool SetSelection(int index) override { return m_model.SetSelection(index); }

signals:
    // The user double-clicked inside the list, on a word (already selected by then) or on the empty
    // space around the words.
    void DoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Any thread: the model changed; has the user-interface thread show the change.
    void Publish();
    // User-interface thread: makes the visible list match the model.
    void SyncView();
    // User-interface thread: the user changed the selection in the visible list.
    void OnViewSelectionChanged();

    MemoryWordList m_model;
    std::uint64_t m_viewVersion = 0;  // user-interface thread: the model's version on screen
    std::atomic<bool> m_syncPending{false};
    bool m_syncing = false;  // user-interface thread: inside SyncView
    PopupRunner m_popupRunner;
    class ShownWords;
    ShownWords* m_shown;                // user-interface thread: what the view shows
    std::vector<std::string> m_latest;  // user-interface thread: storage for the next refresh
};

}  // namespace vexmora

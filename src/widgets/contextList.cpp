#include "widgets/contextList.h"

#include <QAbstractListModel>
#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "widgets/ArialFont.h"
#include "widgets/CommandEvent.h"

namespace vexmora {
namespace {

QString ToQString(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int ExecMenu(QMenu& menu, const QPoint& screenPos) {
    const QAction* chosen = menu.exec(screenPos);
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace

// The words on screen, one row each.
class contextList::ShownWords final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_words.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return ToQString(m_words[static_cast<std::size_t>(index.row())]);
    }

    // Shows `words` when they differ from the words shown, taking their storage and leaving the
    // old words' storage in `words` to be filled again.
    void Show(std::vector<std::string>& words) {
        if (words == m_words)
            return;
        beginResetModel();
        m_words.swap(words);
        endResetModel();
    }

private:
    std::vector<std::string> m_words;
};

contextList::contextList(QWidget* parent)
    : QListView(parent), m_popupRunner(ExecMenu), m_shown(new ShownWords(this)) {
    setModel(m_shown);
    // Unsorted words flowing down and then across in columns, as a multi-column list box.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    // Small enough for a seven-letter word in a 40-pixel column.
    setFont(ArialFont(11));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list's only popup is the word menu: none of Qt's own on its scroll bars.
    horizontalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &contextList::OnViewSelectionChanged);
}

void contextList::SetColumnWidth(int pixels) {
    setGridSize(QSize(pixels, fontMetrics().height() + 1));
}

void contextList::Reset() {
    std::unique_lock lock(m_mutex);
    m_items.clear();
    m_selection = -1;
    Publish(lock);
}

int contextList::Count() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_items.size());
}

int contextList::TextLength(int index) const {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return -1;
    return static_cast<int>(m_items[index].size());
}

std::string contextList::Text(int index) const {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return m_items[index];
}

int contextList::InsertAt(int index, const std::string& text) {
    std::unique_lock lock(m_mutex);
    const int count = static_cast<int>(m_items.size());
    if (index < -1 || index > count)
        return -1;
    const int at = index == -1 ? count : index;
    m_items.insert(m_items.begin() + at, text);
    // The selected word stays selected as the ones before it move down.
    if (m_selection >= at)
        ++m_selection;
    Publish(lock);
    return at;
}

int contextList::DeleteAt(int index) {
    std::unique_lock lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return -1;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    const int left = static_cast<int>(m_items.size());
    Publish(lock);
    return left;
}

int contextList::Selection() const {
    std::lock_guard lock(m_mutex);
    return m_selection;
}

bool contextList::SetSelection(int index) {
    std::unique_lock lock(m_mutex);
    // Selecting past the end clears the selection, as a list box does, and reports failure.
    const bool valid = index >= -1 && index < static_cast<int>(m_items.size());
    m_selection = valid ? index : -1;
    Publish(lock);
    return valid;
}

void contextList::Publish(std::unique_lock<std::mutex>& lock) {
    ++m_version;
    lock.unlock();
    // One queued refresh covers any number of changes made before it runs. It is posted
    // outside the model's lock, so that lock is never held while Qt's event queue is.
    if (!m_syncPending.exchange(true))
        QMetaObject::invokeMethod(this, &contextList::SyncView, Qt::QueuedConnection);
}

void contextList::SyncView() {
    m_syncPending = false;  // changes from here on queue another refresh
    int selection = -1;
    {
        std::lock_guard lock(m_mutex);
        m_latest = m_items;  // reuses the storage of the words shown before the last refresh
        selection = m_selection;
        m_viewVersion = m_version;
    }
    m_syncing = true;
    m_shown->Show(m_latest);
    if (selection >= 0 && selection < m_shown->rowCount()) {
        const QModelIndex word = m_shown->index(selection);
        selectionModel()->setCurrentIndex(word, QItemSelectionModel::ClearAndSelect);
        scrollTo(word);
    } else {
        clearSelection();
    }
    m_syncing = false;
}

void contextList::OnViewSelectionChanged() {
    if (m_syncing)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const int row = selected.isEmpty() ? -1 : selected.front().row();
    std::lock_guard lock(m_mutex);
    // A click on a list that is about to be refreshed refers to words no longer there.
    if (m_viewVersion != m_version)
        return;
    m_selection = row;
}

void contextList::mouseDoubleClickEvent(QMouseEvent* event) {
    // QAbstractItemView reports a double click only on a word; a play starts on any double click.
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void contextList::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (m_syncPending)
        SyncView();  // act on the words the model holds, not on a stale picture of them
    const QModelIndex word = indexAt(event->pos());
    if (!word.isValid())
        return;  // no word under the pointer: no menu, selection kept
    selectionModel()->setCurrentIndex(word, QItemSelectionModel::ClearAndSelect);

    QMenu menu(this);
    menu.addAction(QStringLiteral("Definition"))->setData(kDefinitionCommand);
    menu.addAction(QStringLiteral("Remove from dictionary"))->setData(kRemoveCommand);
    const int command = m_popupRunner(menu, event->globalPos());
    // The main window carries out the command, even though the list is one of its children.
    if (command != 0)
        PostCommandToTopLevel(*this, command);
}

}  // namespace vexmora

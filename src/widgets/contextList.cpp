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
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &contextList::OnViewSelectionChanged);
    m_model.SetChangeHook([this] { Publish(); });
}

void contextList::SetColumnWidth(int pixels) {
    setGridSize(QSize(pixels, fontMetrics().height() + 1));
}

void contextList::Publish() {
    // One queued refresh covers any number of changes made before it runs. It is posted
    // outside the model's lock, so that lock is never held while Qt's event queue is.
    if (!m_syncPending.exchange(true))
        QMetaObject::invokeMethod(this, &contextList::SyncView, Qt::QueuedConnection);
}

void contextList::SyncView() {
    m_syncPending = false;  // changes from here on queue another refresh
    int selection = -1;
    // Reuses the storage of the words shown before the last refresh.
    m_viewVersion = m_model.CopyTo(m_latest, selection);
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
    m_model.SelectFromView(row, m_viewVersion);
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

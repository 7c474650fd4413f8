#include "words/DictionaryEditor.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "files/ReplaceFile.h"
#include "settings/Paths.h"
#include "settings/SettingKeys.h"
#include "widgets/FrameButton.h"
#include "words/DictionaryStore.h"
#include "words/Engine.h"

namespace vexmora {
namespace {

// The frame strips of the picture buttons and the size of one frame, in pixels.
constexpr int kAddBitmap = 178;
constexpr int kChooseFileBitmap = 179;
constexpr int kRemoveBitmap = 180;
constexpr QSize kChooseFileFrame(59, 13);
constexpr QSize kWordButtonFrame(23, 21);
// How often a command waiting for the engine's worker looks again, in ms.
constexpr int kBusyPollMs = 20;
// Words of these lengths (bytes) can be added; already listed ones of 3 to 6 are reported.
constexpr int kShortestWord = 2;
constexpr int kLongestWord = 7;

// The stored bytes of a listed word; the list shows them decoded, but removal needs the bytes.
constexpr int kWordBytesRole = Qt::UserRole;

QString FromWordBytes(std::string_view word) {
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

std::string ToWordBytes(const QString& text) {
    return text.toUtf8().toStdString();
}

QString FromFileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A listed word. The list sorts the way a reader expects, ignoring case (then by the bytes, so
// that the order is fixed).
class WordItem : public QListWidgetItem {
public:
    explicit WordItem(std::string_view word) : QListWidgetItem(FromWordBytes(word)) {
        setData(kWordBytesRole, QByteArray(word.data(), static_cast<qsizetype>(word.size())));
    }
    bool operator<(const QListWidgetItem& other) const override {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0
                          : data(kWordBytesRole).toByteArray() < other.data(kWordBytesRole).toByteArray();
    }
};

bool StartsWith(std::string_view word, std::string_view prefix) {
    if (word.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerByte(word[i]) != prefix[i])
            return false;
    }
    return true;
}

bool AllWordBytes(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return IsWordByte(static_cast<unsigned char>(c)); });
}

}  // namespace

DictionaryEditor::DictionaryEditor(Settings& settings, Engine& engine, CConfig config, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_engine(engine), m_config(std::move(config)) {
    setWindowTitle(QStringLiteral("Edit dictionary"));

    auto* fileCaption = new QLabel(QStringLiteral("Dictionary File in use:"), this);
    m_chooseFile = new FrameButton(kChooseFileBitmap, kChooseFileFrame, QStringLiteral("Browse..."),
                                   CaptionPlacement::InPicture, this);
    m_chooseFile->setObjectName(QStringLiteral("chooseFile"));
    m_chooseFile->setToolTip(QStringLiteral("Choose another dictionary file"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setReadOnly(true);
    m_path->setFocusPolicy(Qt::ClickFocus);
    // Shown as a sunken text, not as a box to type in.
    QPalette pathColours = m_path->palette();
    pathColours.setColor(QPalette::Base, pathColours.color(QPalette::Window));
    m_path->setPalette(pathColours);

    auto* searchGroup = new QGroupBox(QStringLiteral("Search"), this);
    m_search = new QLineEdit(searchGroup);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Type the start of a word"));
    m_words = new QListWidget(searchGroup);
    m_words->setObjectName(QStringLiteral("words"));
    m_words->setSelectionMode(QAbstractItemView::SingleSelection);
    m_words->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_words->setSortingEnabled(true);
    m_add = new FrameButton(kAddBitmap, kWordButtonFrame, QStringLiteral("Add"),
                            CaptionPlacement::BesideImage, searchGroup);
    m_add->setObjectName(QStringLiteral("add"));
    m_add->setToolTip(QStringLiteral("Add the typed word to the dictionary"));
    m_remove = new FrameButton(kRemoveBitmap, kWordButtonFrame, QStringLiteral("Remove"),
                               CaptionPlacement::BesideImage, searchGroup);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_remove->setToolTip(QStringLiteral("Remove the selected word from the dictionary"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAlignment(Qt::AlignCenter);
    // Status texts carry words from the user and the file; never read them as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    // Long words must not widen the dialog; the status line is clipped instead.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_status->setMinimumHeight(fontMetrics().height() + 8);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileCaption);
    fileRow->addStretch();
    fileRow->addWidget(m_chooseFile);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* searchLayout = new QGridLayout(searchGroup);
    searchLayout->addWidget(m_search, 0, 0);
    searchLayout->addWidget(m_words, 1, 0);
    searchLayout->addLayout(buttons, 1, 1);
    searchLayout->setColumnStretch(0, 1);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_status, 1);
    bottomRow->addWidget(done);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_path);
    layout->addWidget(searchGroup, 1);
    layout->addLayout(bottomRow);
    resize(360, 320);

    connect(m_chooseFile, &QAbstractButton::clicked, this, &DictionaryEditor::ChooseFile);
    connect(m_add, &QAbstractButton::clicked, this, &DictionaryEditor::Add);
    connect(m_remove, &QAbstractButton::clicked, this, &DictionaryEditor::Remove);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Only the user's typing searches; emptying the box from the program does not.
    connect(m_search, &QLineEdit::textEdited, this, &DictionaryEditor::Search);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &DictionaryEditor::Save);

    // Every mouse move inside the dialog passes here first (see eventFilter).
    qApp->installEventFilter(this);
    Open();
}

DictionaryEditor::~DictionaryEditor() {
    qApp->removeEventFilter(this);
}

void DictionaryEditor::Open() {  // NOLINT(bugprone-virtual-near-miss): the menu command
    SetStatus(QStringLiteral("Ready"));
    ShowPath(FromFileName(DictionaryPath()));
    m_search->setFocus();
    // Read the file now if no search has yet, so that a missing file is noticed at once.
    WhenIdle([this] { EnsureLoaded(); });
}

void DictionaryEditor::ShowPath(const QString& path) {
    m_path->setText(path);
    // A long path shows its end, the file's name.
    m_path->setCursorPosition(static_cast<int>(path.size()));
}

std::string DictionaryEditor::DictionaryPath() const {
    const std::string path = DictionaryFilePath(m_settings.Dictionary, ProgramFolder());
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

QString DictionaryEditor::StatusText() const {
    return m_status->text();
}

void DictionaryEditor::SetStatus(const QString& text) {
    // The first status after a save into a new own copy says so, once.
    m_status->setText(m_savedToNewCopy ? text + QStringLiteral(" - in your own copy") : text);
    m_savedToNewCopy = false;
    m_status->repaint();
}

bool DictionaryEditor::SaveWords(const std::string& extraWord) {
    const std::string path = DictionaryPath();
    if (m_mayWrite ? m_mayWrite(path) : MayReplaceFile(path))
        return m_engine.Save(extraWord);
    // Only the bundled list is copied; a file the user chose stays theirs to make writable.
    if (m_settings.Dictionary != kBundledDictionaryName || !MakeUserCopy(path))
        return false;
    if (!m_engine.Save(extraWord)) {
        // The copy goes with the failed save: left, it would be the list from then on without
        // the change the user was told was not made.
        std::error_code error;
        std::filesystem::remove(UserDictionaryPath(), error);
        ShowPath(FromFileName(path));
        return false;
    }
    m_savedToNewCopy = true;
    return true;
}

bool DictionaryEditor::MakeUserCopy(const std::string& from) {
    const std::string copy = UserDictionaryPath();
    std::error_code error;
    // An own copy that is there and yet not in use is hidden by a list beside the program, as a
    // new one would be; it is the user's, and stays as it is.
    if (copy.empty() || std::filesystem::exists(copy, error))
        return false;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
    QFile source(FromFileName(from));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray words = source.readAll();
    if (source.error() != QFileDevice::NoError || !ReplaceFile(copy, [&words](int fd) {
            return WriteAll(fd, std::string_view(words.constData(), words.size()));
        }))
        return false;
    // The copy is found before the system's list from now on (DictionaryFilePath); unless a
    // list beside the program still comes first, which the save must not be sent to, and which
    // would leave the copy unused for good.
    if (DictionaryPath() != copy) {
        std::filesystem::remove(copy, error);
        return false;
    }
    ShowPath(FromFileName(copy));
    return true;
}

void DictionaryEditor::EnsureLoaded() {
    if (!m_engine.DictionaryLoaded())
        m_engine.Load();
}

void DictionaryEditor::WhenIdle(std::function<void()> command) {
    if (m_engine.SearchRunning()) {
        QTimer::singleShot(kBusyPollMs, this,
                           [this, command = std::move(command)]() mutable { WhenIdle(std::move(command)); });
        return;
    }
    command();
}

void DictionaryEditor::NoteWordsChanged() {
    m_wordsChanged = true;
    m_engine.ForceSearch();
}

void DictionaryEditor::Search() {
    WhenIdle([this] { SearchNow(); });
}

void DictionaryEditor::SearchNow() {
    EnsureLoaded();
    const std::string typed = ToWordBytes(m_search->text());
    if (!m_engine.DictionaryLoaded() || typed.empty())
        return;
    std::vector<std::string_view> found;
    if (!m_engine.ForEachWord([&](std::string_view word) {
            if (StartsWith(word, typed))
                found.push_back(word);
        }))
        return;
    m_words->setUpdatesEnabled(false);
    m_words->clear();
    // One sort at the end instead of one sorted insertion per word.
    m_words->setSortingEnabled(false);
    for (const std::string_view word : found)
        m_words->addItem(new WordItem(word));
    m_words->setSortingEnabled(true);
    m_words->sortItems();
    m_words->setUpdatesEnabled(true);
    if (m_words->count() == 1)
        m_words->setCurrentRow(0);
}

void DictionaryEditor::Add() {
    WhenIdle([this] { AddNow(); });
}

void DictionaryEditor::AddNow() {
    EnsureLoaded();
    if (!m_engine.DictionaryLoaded())
        return;
    const QString text = m_search->text();
    const std::string word = ToWordBytes(text);
    const auto length = static_cast<int>(word.size());
    // The list box's own exact search: a whole item, ignoring case.
    const bool listed = !m_words->findItems(text, Qt::MatchFixedString).isEmpty();
    if (length >= kShortestWord && length <= kLongestWord && !listed) {
        // A blank, an apostrophe or a digit would split the line into other words on the next load.
        if (!AllWordBytes(word)) {
            SetStatus(QStringLiteral("Letters only"));
            return;
        }
        if (!SaveWords(word)) {
            SetStatus(QStringLiteral("Word not added - save error"));
            return;
        }
        SetStatus(QStringLiteral("Added - %1").arg(text));
        // The file now holds the word and the store does not: read the file again.
        m_engine.Discard();
        m_engine.Load();
        NoteWordsChanged();
        m_words->addItem(new WordItem(word));
    } else if (listed && length >= 3 && length <= 6) {
        SetStatus(QStringLiteral("%1 - Already in dictionary").arg(text));
    } else {
        SetStatus(QStringLiteral("3 to 6 letter words only"));
    }
}

void DictionaryEditor::Remove() {
    WhenIdle([this] { RemoveNow(); });
}

void DictionaryEditor::RemoveNow() {
    EnsureLoaded();
    if (!m_engine.DictionaryLoaded())
        return;
    const QList<QListWidgetItem*> selected = m_words->selectedItems();
    if (selected.isEmpty()) {
        SetStatus(QStringLiteral("Select a word to remove"));
        return;
    }
    QListWidgetItem* item = selected.constFirst();
    const QString text = item->text();
    const std::string word = item->data(kWordBytesRole).toByteArray().toStdString();
    if (!m_engine.Remove(word)) {
        SetStatus(QStringLiteral("%1 - not in dictionary").arg(text));
        return;
    }
    NoteWordsChanged();
    if (!SaveWords(std::string())) {
        // The word stays blanked in memory; the next successful save writes the file without it.
        SetStatus(QStringLiteral("Word not removed - save error"));
        return;
    }
    SetStatus(QStringLiteral("Removed - %1").arg(text));
    // The search below refreshes the list, except when the search box is empty.
    delete item;
    SearchNow();
}

void DictionaryEditor::Save() {
    WhenIdle([this] { SaveNow(); });
}

void DictionaryEditor::SaveNow() {
    EnsureLoaded();
    if (!m_engine.DictionaryLoaded())
        return;
    SetStatus(SaveWords(std::string()) ? QStringLiteral("Dictionary saved")
                                       : QStringLiteral("Dictionary NOT saved"));
}

void DictionaryEditor::ChooseFile() {
    const QString old = m_path->text();
    QFileDialog files(this, QStringLiteral("Open"));
    files.setObjectName(QStringLiteral("chooseFileDialog"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setDefaultSuffix(QStringLiteral("dat"));
    files.setNameFilters({QStringLiteral("dat files(*.dat)"), QStringLiteral("txt files(*.txt)")});
    const QFileInfo current(old);
    if (current.dir().exists())
        files.setDirectory(current.dir());
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const QString chosen = files.selectedFiles().constFirst();

    m_settings.Dictionary = ToFileName(chosen);
    m_config.WriteString(kDictionaryKey.section, kDictionaryKey.key, m_settings.Dictionary);
    ShowPath(chosen);
    if (chosen != old) {
        NoteWordsChanged();
        // Released once the worker is idle, then the new file is read.
        WhenIdle([this] {
            m_engine.Discard();
            EnsureLoaded();
        });
    }
    m_words->clear();
    m_search->clear();
    SetStatus(QStringLiteral("Ready"));
}

bool DictionaryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && m_engine.DictionaryMissing()) {
        SetStatus(QStringLiteral("Dictionary missing"));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexmora

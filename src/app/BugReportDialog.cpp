#include "app/BugReportDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <string_view>

#include "app/ProgramInfo.h"
#include "files/ReplaceFile.h"

namespace vexmora {

namespace {

constexpr std::string_view kReportNamePrefix = "bug-report-";

// A path for the user to read; the file system is given the bytes themselves.
QString ShownPath(const std::string& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

QString NoFolderText() {
    return QStringLiteral("there is no folder for reports, as neither XDG_DATA_HOME nor HOME is set.");
}

// Writes a new file whole, or leaves nothing: every write, the sync and the close are checked
// (a full disk may only show at the sync or the close), and a failed file is removed.
bool WriteNewFile(const std::string& path, const QByteArray& bytes) {
    return ReplaceFile(path, [&](int fd) {
        return WriteAll(fd, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

}  // namespace

BugReportDialog::BugReportDialog(std::string origin, WindowId gameWindow, QImage gamePicture,
                                 std::string folder, QWidget* parent)
    : QDialog(parent),
      m_origin(std::move(origin)),
      m_gameWindow(gameWindow),
      m_gamePicture(std::move(gamePicture)),
      m_folder(std::move(folder)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QString::fromLatin1(kWindowClass));

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Please describe what went wrong: what you did, what you expected, and what "
                       "happened instead."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMinimumSize(360, 160);
    layout->addWidget(m_description);

    m_attachPicture = new QCheckBox(QStringLiteral("Attach a picture of the game window"), this);
    m_attachPicture->setObjectName(QStringLiteral("attachPicture"));
    m_attachPicture->setChecked(!m_gamePicture.isNull());
    m_attachPicture->setEnabled(!m_gamePicture.isNull());
    if (m_gamePicture.isNull())
        m_attachPicture->setToolTip(QStringLiteral("No game window was found."));
    layout->addWidget(m_attachPicture);

    auto* where =
        new QLabel(m_folder.empty() ? QStringLiteral("The report cannot be saved: %1").arg(NoFolderText())
                                    : QStringLiteral("The report is saved in %1").arg(ShownPath(m_folder)),
                   this);
    where->setObjectName(QStringLiteral("where"));
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* send = buttons->addButton(QStringLiteral("Save Report"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("send"));
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &BugReportDialog::Send);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString BugReportDialog::Description() const {
    return m_description->toPlainText();
}

void BugReportDialog::SetDescription(const QString& text) {
    m_description->setPlainText(text);
}

std::optional<std::string> BugReportDialog::Save() {
    const auto fail = [this](const QString& what) {
        m_status->setText(QStringLiteral("The report was not saved: %1 Your text is kept; free some space "
                                         "or fix the folder, then try again.")
                              .arg(what));
        return std::nullopt;
    };
    if (m_folder.empty())
        return fail(NoFolderText());
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (!std::filesystem::is_directory(m_folder, error))
        return fail(QStringLiteral("cannot create the folder %1.").arg(ShownPath(m_folder)));
    // Every report has a name of its own, so the clean-up of a killed save's temporary file that
    // a later save of the same file would do never comes: each save clears all reports' here.
    RemoveStaleTemporaryFiles(m_folder,
                              [](std::string_view name) { return name.starts_with(kReportNamePrefix); });
    const QDateTime now = QDateTime::currentDateTime();
    const std::string base = (std::filesystem::path(m_folder) / kReportNamePrefix).string() +
                             now.toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    // Two reports within one second get their own files.
    std::string stem = base;
    for (int n = 2; std::filesystem::exists(stem + ".txt", error); ++n)
        stem = base + "-" + std::to_string(n);

    std::string picturePath;
    if (m_attachPicture->isChecked() && !m_gamePicture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picturePath = stem + ".png";
        if (!m_gamePicture.save(&buffer, "PNG") || !WriteNewFile(picturePath, png))
            return fail(QStringLiteral("cannot write %1 (is the disk full?).").arg(ShownPath(picturePath)));
    }

    QString text;
    text += QStringLiteral("%1 bug report\n").arg(QString::fromLatin1(kProgramName));
    text += QStringLiteral("Version: %1\n").arg(QString::fromLatin1(kProgramTitle));
    text += QStringLiteral("Date: %1\n").arg(now.toString(Qt::ISODate));
    text += QStringLiteral("Asked from: %1\n").arg(QString::fromStdString(m_origin));
    text += QStringLiteral("Game window: %1\n")
                .arg(m_gameWindow == kNoWindow ? QStringLiteral("none")
                                               : QStringLiteral("0x%1").arg(m_gameWindow, 0, 16));
    text += QStringLiteral("Picture: %1\n\n")
                .arg(picturePath.empty()
                         ? QStringLiteral("none")
                         : QString::fromStdString(std::filesystem::path(picturePath).filename().string()));
    text += Description();
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');

    const std::string textPath = stem + ".txt";
    if (!WriteNewFile(textPath, text.toUtf8())) {
        // A picture without its report would only puzzle whoever finds it.
        if (!picturePath.empty())
            std::filesystem::remove(picturePath, error);
        return fail(QStringLiteral("cannot write %1 (is the disk full?).").arg(ShownPath(textPath)));
    }
    m_status->clear();
    return textPath;
}

void BugReportDialog::Send() {
    if (Description().trimmed().isEmpty()) {
        m_status->setText(QStringLiteral("Please write a few words about the problem first."));
        return;
    }
    if (const std::optional<std::string> path = Save()) {
        QMessageBox::information(
            this, QString::fromLatin1(kTitle),
            QStringLiteral("Thank you. Your report was saved as\n%1").arg(ShownPath(*path)));
        accept();
    }
}

}  // namespace vexmora

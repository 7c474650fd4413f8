// The bug report form on a disk that fills up while it saves: the file size limit of the process
// (RLIMIT_FSIZE) makes every write past it fail exactly as a full disk does.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "app/BugReportDialog.h"
#include "app/QuitOnSignals.h"
#include "app/SupportComponent.h"
#include "files/FileDescriptor.h"
#include "settings/Paths.h"
#include "support/TempFolder.h"

namespace vexmora {
namespace {

// Limits the size of every file this process writes, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Past the limit a write fails with EFBIG instead of killing the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool Set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

QImage GamePicture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    return picture;
}

// A folder's path as the file system takes it.
std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString StatusOf(const BugReportDialog& form) {
    return form.findChild<QLabel*>(QStringLiteral("status"))->text();
}

qint64 PngSize(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.size();
}

TEST(BugReportDialog, FullDiskSaysSoKeepsTheTextAndLeavesNoFile) {
    const QString description = QStringLiteral("The hint missed a word. ").repeated(40);
    const QImage picture = GamePicture();
    const struct {
        const char* name;
        bool withPicture;
        qint64 room;  // bytes a file may hold
    } kCases[] = {
        {"nothing fits", true, 0},
        {"the report does not fit", false, 100},
        {"the picture fits, the report does not", true, PngSize(picture)},
    };
    for (const auto& c : kCases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        BugReportDialog form("hlpmenu", 0x1234, c.withPicture ? picture : QImage(), Bytes(folder.path()));
        form.show();
        form.SetDescription(description);
        {
            FileSizeLimit limit(static_cast<rlim_t>(c.room));
            ASSERT_TRUE(limit.Set());
            EXPECT_FALSE(form.Save()) << c.name;
        }
        EXPECT_TRUE(form.isVisible()) << c.name;
        EXPECT_EQ(form.Description(), description) << c.name;
        const QString status = form.findChild<QLabel*>(QStringLiteral("status"))->text();
        EXPECT_TRUE(status.startsWith(QStringLiteral("The report was not saved"))) << status.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.name;

        // With room again the same form saves both files.
        const std::optional<std::string> saved = form.Save();
        ASSERT_TRUE(saved) << c.name;
        EXPECT_GT(std::filesystem::file_size(*saved), static_cast<std::uintmax_t>(description.size()))
            << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), c.withPicture ? 2 : 1);
    }
}

// Under the program's own signal handling (QuitOnSignals, as the program sets it up) a write past
// the file size limit fails like one to a full disk; left to SIGXFSZ it would end the program,
// and the text the user typed with it.
TEST(BugReportDialog, FileSizeLimitUnderTheProgramsSignals_IsAnOrdinaryFailedSave) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString description = QStringLiteral("The board was read wrong.");
    BugReportDialog form("hlpmenu", 0x1234, GamePicture(), Bytes(folder.path()));
    form.SetDescription(description);
    const QuitOnSignals programSignals;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool saved = form.Save().has_value();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(StatusOf(form).startsWith(QStringLiteral("The report was not saved")))
        << StatusOf(form).toStdString();
    EXPECT_EQ(form.Description(), description);
}

// What a report's save killed midway left (a hidden temporary file beside the report's name) is
// removed by a later save, since no later save writes that name again. Only the program's own
// report files go, and only those no save holds and that have not changed for a minute.
TEST(BugReportDialog, Save_RemovesWhatKilledSavesOfReportsLeft) {
    test::TempFolder folder;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    const struct {
        const char* name;
        bool stale;
    } kFiles[] = {
        {".bug-report-20260101-120000.png.a1B2c3", true},
        {".bug-report-20260101-120000-2.txt.ZZZZZZ", true},
        {".bug-report-20260101-120001.png.Locked", false},  // a save still writing it
        {".bug-report-20260101-120002.png.Fresh1", false},  // not stale yet
        {".notes.txt.a1B2c3", false},                       // not a report
        {"bug-report-20260101-120000.png.a1B2c3", false},   // not a temporary name
        {".bug-report-20260101-120000.png.a1B2c", false},
    };
    for (const auto& file : kFiles) {
        folder.Write(file.name, "half a picture");
        if (std::string_view(file.name).find("Fresh") == std::string_view::npos)
            std::filesystem::last_write_time(folder.File(file.name), old);
    }
    FileDescriptor locked(::open(folder.File(".bug-report-20260101-120001.png.Locked").c_str(), O_RDONLY));
    ASSERT_EQ(::flock(locked.Get(), LOCK_EX | LOCK_NB), 0);

    BugReportDialog form("hlpmenu", kNoWindow, QImage(), folder.Folder().string());
    form.SetDescription(QStringLiteral("Stale files."));
    ASSERT_TRUE(form.Save());
    for (const auto& file : kFiles)
        EXPECT_EQ(std::filesystem::exists(folder.File(file.name)), !file.stale) << file.name;
}

// Reports go to bug-reports in the user's data folder, whose path keeps the bytes the system
// gave, whatever their encoding; with no data folder there is no report folder either (not one
// in whatever folder the program was started from).
TEST(BugReportFolder, IsInTheUsersDataFolderByteForByte) {
    const struct {
        const char* name;
        std::string home, xdgDataHome, expected;
    } kCases[] = {
        {"XDG_DATA_HOME", "/home/u", "/data", "/data/vexmora/bug-reports"},
        {"HOME only", "/home/u", "", "/home/u/.local/share/vexmora/bug-reports"},
        {"not UTF-8", "/home/u", "/d\xe4ten", "/d\xe4ten/vexmora/bug-reports"},
        {"neither", "", "", ""},
        {"neither usable", "home", "data", ""},
    };
    for (const auto& c : kCases) {
        PathEnvironment environment;
        environment.home = c.home;
        environment.xdgDataHome = c.xdgDataHome;
        EXPECT_EQ(SupportComponent::DefaultReportFolder(environment), c.expected) << c.name;
    }
}

TEST(BugReportDialog, SavesIntoAFolderWhoseNameIsNotUtf8) {
    test::TempFolder parent;
    const std::string folder = parent.File("r\xe4ports");
    BugReportDialog form("hlpmenu", kNoWindow, QImage(), folder);
    form.SetDescription(QStringLiteral("Latin-1 folder."));
    const std::optional<std::string> saved = form.Save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::filesystem::path(*saved).parent_path().string(), folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(*saved));
}

TEST(BugReportDialog, WithoutAReportFolder_SaysSoAndWritesNothing) {
    test::TempFolder here;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(here.Folder());
    BugReportDialog form("hlpmenu", kNoWindow, QImage(), std::string());
    const QString description = QStringLiteral("Where did it go?");
    form.SetDescription(description);
    const bool saved = form.Save().has_value();
    std::filesystem::current_path(started);
    EXPECT_FALSE(saved);
    const QString where = form.findChild<QLabel*>(QStringLiteral("where"))->text();
    EXPECT_TRUE(where.contains(QStringLiteral("no folder for reports"))) << where.toStdString();
    EXPECT_TRUE(StatusOf(form).contains(QStringLiteral("no folder for reports")))
        << StatusOf(form).toStdString();
    EXPECT_EQ(form.Description(), description);
    EXPECT_TRUE(std::filesystem::is_empty(here.Folder()));
}

}  // namespace
}  // namespace vexmora
